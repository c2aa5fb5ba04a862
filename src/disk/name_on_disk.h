// A name in a folder as it is on disk, found without regard to case, so OLD.DMG answers to
// "old.dmg". Below the file names of the program and the help viewer, which both look so.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// An exact match (of any kind of entry) wins, then a match without regard to case; a name that
// matches nothing comes back as given. The name is not checked.
std::string NameOnDisk(const std::filesystem::path& folder, std::string_view name);
