// BETS [7] MERGE: the tickets of two bet files, one after the other, in a new bet file.
#pragma once
#include <filesystem>
#include <string_view>

struct App;

// The whole records of first followed by those of second, as the bytes of one bet file. A
// name that matches no file is failure 53. Reads both before anything is written, so the
// result may go to either of them.
std::string MergedBets(const std::filesystem::path& folder, std::string_view first, std::string_view second);

// The command. The new file is written whole and put in place in one rename, and nothing is
// written when an input is missing; afterwards it is betFileName and currentFileName.
void MergeBetFiles(App& app);
