/*
 * Covers leaving the program for a command shell and coming back. A shell is chosen from the
 * environment, then the account, then /bin/sh; it runs in the working folder while the program's
 * signal handling is put aside and later restored. Choosing and spawning are tested with real
 * files and processes. The menu tests use a fake terminal, whose result is set beforehand and
 * which records what it was handed.
 */
#include "files/command_shell.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "shell/dispatch.h"
#include "support/test_app.h"

namespace {
std::string Write(const TempFolder& folder, const char* name, const std::string& text, std::filesystem::perms perms) {
    std::filesystem::path path = folder.path / name;
    // The temporary stream closes the file at the end of this statement. A script still open for
    // writing could be refused when it is run.
    std::ofstream(path) << text;
    std::filesystem::permissions(path, perms);
    return path.string();
}

void Loop(App& app) { MainMenuLoop(app, DispatchTable()); }

volatile std::sig_atomic_t interrupted = 0;
void OnInterrupt(int) { interrupted = 1; }
}  // namespace

// A candidate is taken if its path is absolute and names an executable file; otherwise the next
// one is tried.
TEST(RunShell, ChoosesTheShell) {
    TempFolder folder;
    using std::filesystem::perms;
    const std::string runnable = Write(folder, "runnable", "#!/bin/sh\n", perms::owner_all);
    const std::string plain = Write(folder, "plain", "", perms::owner_read | perms::owner_write);
    // A folder has execute permission as well, so that bit alone must not qualify it as a shell.
    const std::string directory = folder.path.string();
    const std::string missing = (folder.path / "missing").string();
    const struct {
        const char* environment;
        const char* account;
        std::string chosen;
    } cases[] = {
        {runnable.c_str(), plain.c_str(), runnable},
        {"runnable", runnable.c_str(), runnable},  // a relative $SHELL is not taken
        {plain.c_str(), runnable.c_str(), runnable},
        {missing.c_str(), runnable.c_str(), runnable},
        {nullptr, runnable.c_str(), runnable},
        {directory.c_str(), directory.c_str(), "/bin/sh"},
        {"", nullptr, "/bin/sh"},
        {nullptr, nullptr, "/bin/sh"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseShell(c.environment, c.account), c.chosen)
            << (c.environment ? c.environment : "null") << " / " << (c.account ? c.account : "null");
}

TEST(RunShell, SpawnsInTheWorkingFolderAndRestoresTheSignals) {
    TempFolder tools, work;
    // The script writes to a relative name, so where.txt appears in the folder the shell was
    // really started in.
    const std::string shell =
        Write(tools, "fake-shell", "#!/bin/sh\npwd -P > where.txt\n", std::filesystem::perms::owner_all);
    struct sigaction mine {
    }, before{};
    mine.sa_handler = OnInterrupt;
    sigemptyset(&mine.sa_mask);
    // Keeps the handler found here in before, to be put back at the end so that other tests in the
    // process don't inherit this one.
    sigaction(SIGINT, &mine, &before);

    EXPECT_EQ(SpawnShell(shell, work.path), 0);
    std::ifstream in(work.path / "where.txt");
    std::string where;
    std::getline(in, where);
    // pwd -P prints the path with links resolved, so the expected path has to be resolved too.
    EXPECT_EQ(where, std::filesystem::canonical(work.path).string());

    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, &OnInterrupt) << "the program's handler is back";
    sigaction(SIGINT, &before, nullptr);

    // A failed start is returned as an errno value. A missing shell and a missing working folder
    // both give ENOENT.
    EXPECT_EQ(SpawnShell((tools.path / "missing").string(), work.path), ENOENT);
    EXPECT_EQ(SpawnShell(shell, work.path / "gone"), ENOENT);
}

TEST(RunShell, FromTheMenu) {
    {
        // The fake terminal never starts a shell; the screen is cleared and the menu comes back.
        TestApp t("u2");
        // 0 stands for a shell that started, as in SpawnShell, so no message and no tone may
        // follow.
        t.terminal.outsideResult = 0;
        EXPECT_FALSE(t.Run(Loop));
        EXPECT_EQ(t.terminal.outsideRuns, 1);
        EXPECT_EQ(t.Text(4, 33, 13), "[1] DIRECTORY");
        // The notice for the shell must not remain on the screen once the menu is back.
        EXPECT_EQ(t.TrimmedRow(1).find("TYPE EXIT"), std::string::npos);
        EXPECT_EQ(t.terminal.tones.size(), 0u);
    }
    {
        // A shell that cannot start: the trap's message, then the bar with GAMES.
        TestApp t("u2");
        // The same errno that SpawnShell returns for a missing shell; it must reach the user as
        // the usual failure message with its tone.
        t.terminal.outsideResult = ENOENT;
        EXPECT_FALSE(t.Run(Loop));
        EXPECT_NE(t.Row(24).find("FILE NOT FOUND... PRESS A KEY"), std::string::npos) << t.Row(24);
        EXPECT_EQ(t.terminal.tones.back(), errorTone);
    }
    {
        // What the terminal showed as it was handed over, and the screen left for the redraw.
        TestApp t;
        EXPECT_TRUE(t.Run(RunShell));
        EXPECT_EQ(t.terminal.outsideRuns, 1);
        EXPECT_EQ(t.terminal.outsideNotice, "TYPE EXIT TO RETURN TO QUORVANE ");
        std::string shownRow;
        // The notice has 32 characters including its last blank, so reading 33 columns also shows
        // that nothing stands right behind it.
        for (int col = 1; col <= 33; ++col) shownRow += static_cast<char>(t.terminal.shown.At(1, col).code);
        EXPECT_EQ(shownRow, "TYPE EXIT TO RETURN TO QUORVANE  ");
        EXPECT_EQ(t.terminal.shown.At(1, 1), (Cell{'T', 7, 0}));
        EXPECT_EQ(t.terminal.shown.At(12, 40), (Cell{' ', 7, 0}));
        // Two screens are compared here: the terminal was handed over in colours 7 on 0, while the
        // program's own screen is already blank in 15 on 1 for the redraw.
        EXPECT_EQ(t.At(1, 1), (Cell{' ', 15, 1}));
        EXPECT_EQ(t.At(25, 80), (Cell{' ', 15, 1}));
        EXPECT_EQ(t.console.GetScreen().border, 1);
    }
}
