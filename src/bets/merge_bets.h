// BETS [7] MERGE: the tickets of two bet files, one after the other, in a new bet file.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "disk/replace_file.h"

struct App;

// The whole records of first followed by those of second written as the bet file target (the
// names carry their extension and are resolved in folder). The target is locked before either
// input is read, so it may be one of them; a name that matches no file is failure 53 and more
// than maxRecordCount records failure 6, before anything is written. The result appears under
// its name only once it is complete.
void WriteMergedBets(const std::filesystem::path& folder, std::string_view first, std::string_view second,
                     std::string_view target, const ReplaceFault& fault = {});

// The command. The new file is written whole and put in place in one rename, and nothing is
// written when an input is missing; afterwards it is betFileName. Returns its name, nullopt when
// the user left.
std::optional<std::string> MergeBetFiles(App& app);
