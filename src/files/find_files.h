// The directory search behind the pickers and the directory listing.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Wildcards as the user knows them: "*" any run of characters, "?" exactly one, letters
// without regard to case. "*.*" matches every name, also one without a dot.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The names in folder that match pattern, as they are on disk, sorted by name without regard
// to case; "." and ".." are never listed. Only the first maxEntries of that order are kept.
// regularOnly keeps regular files (after links) whose names the program can open, as the
// pickers offer; without it every entry is listed. An unreadable folder throws its failure.
std::vector<std::string> FindFiles(const std::filesystem::path& folder, std::string_view pattern, int maxEntries,
                                   bool regularOnly = false);
