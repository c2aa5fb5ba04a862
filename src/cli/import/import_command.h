// quorvane import: a drawing history downloaded or kept in a spreadsheet, into a game file.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cli/import/import_history.h"

struct ImportRequest {
    std::string source;  // a file, or "-" for standard input
    std::string game;    // GAME.dmg
    bool append = false;
    bool skipBad = false;
    bool dryRun = false;  // everything read, checked and reported; nothing written
    ImportOptions options;
};

// The exit status: 0 done, 1 refused (why on err). The report goes to out: counts and dates on
// one line, the columns taken on a second, and for a dry run the first and last drawing.
// Throws CommandError and the Failure of a file it names.
int RunImport(const ImportRequest& request, const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

extern const Command importCommand;
