// File names typed or stored by the program: kept inside the working folder and matched
// against the folder without regard to case, so OLD.DMG answers to "old.dmg".
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "console/text.h"  // EqualsIgnoringCase, for matching names as these do

// False for a name that could leave the folder or is no plain name: empty, ".", "..",
// holding "/" or a control character (code below 32 or 127), or longer than 255 bytes.
bool IsPlainName(std::string_view name);
// Throws failure 64 where IsPlainName is false.
void CheckPlainName(std::string_view name);

// The name as it is on disk: an exact match wins, then a match without regard to case;
// a name that matches nothing comes back as given. Checks the name first.
std::string ResolveName(const std::filesystem::path& folder, std::string_view name);

// folder / ResolveName(folder, name).
std::filesystem::path FilePath(const std::filesystem::path& folder, std::string_view name);
