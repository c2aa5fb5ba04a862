// The man page renders without a single warning, both through the formatter and through man.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

#include "support/run_command.h"
#include "support/test_app.h"

namespace {
struct Rendered {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs command with standard error in a file of its own, so warnings are told from the page.
Rendered Render(const std::string& command) {
    TempFolder folder;
    const std::string errors = (folder.path / "errors").string();
    Rendered rendered;
    CommandOutput run = RunCommand(command + " 2>'" + errors + "'");
    rendered.out = run.out;
    rendered.status = ExitStatus(run.status);
    char buffer[4096];
    size_t n;
    if (FILE* file = std::fopen(errors.c_str(), "r")) {
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) rendered.err.append(buffer, n);
        std::fclose(file);
    }
    return rendered;
}
}  // namespace

TEST(ManPage, RendersWithoutWarnings) {
    const std::string page = std::string(QUORVANE_SOURCE_DIR) + "/man/quorvane.1";
    for (const std::string& command :
         {"groff -man -Tutf8 -ww '" + page + "'", "MANWIDTH=80 man --warnings=w -l '" + page + "'"}) {
        Rendered rendered = Render(command);
        EXPECT_EQ(rendered.status, 0) << command;
        EXPECT_EQ(rendered.err, "") << command;
    }
    // Through a pipe man gives plain text, so the sections can be looked for.
    Rendered plain = Render("MANWIDTH=80 man -l '" + page + "'");
    for (const char* part : {"SYNOPSIS", "MENUS", "KEYS", "COMMANDS", "EXIT STATUS", "FILES", "EXAMPLES"})
        EXPECT_NE(plain.out.find(part), std::string::npos) << part;
}
