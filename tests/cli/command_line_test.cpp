// What every command shares: the usage, --help and --version, the rules of the options, the
// checks of sizes and work files, and the built program.
#include "cli/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "cli/cli_fixture.h"
#include "records/record_file.h"
#include "support/run_command.h"
#include "support/test_app.h"

// Wrong usage ends with 2, and a file that cannot be used ends with a message naming it.
TEST(CommandLine, UsageAndExitStatuses) {
    TestApp app;
    app.WriteFile("pick.csv", download);
    // Each row gives only a part of the output to look for. The last row has an option but no
    // command, which is refused differently from a command that is unknown.
    const CliCase cases[] = {
        {{"--help"}, 0, "YYYY-MM-DD", ""},
        {{"--help"}, 0, "--column NAME", ""},
        {{"export", "x.dmg", "--help"}, 0, "usage: quorvane", ""},
        {{"--version"}, 0, "quorvane (Quorvane Daily) 1.0a, ", ""},
        {{"frob"}, 2, "", "quorvane: unknown command frob\nusage: quorvane\n"},
        {{"--append"}, 2, "", "no command given"},
    };
    ExpectCliCases(app, cases);

    // A pipe named like a game file fails at once, whichever command meets it.
    ASSERT_EQ(::mkfifo(app.PathOf("pipe.dmg").c_str(), 0600), 0);
    // The whole message is compared here, so neither usage text nor a second line may follow it.
    EXPECT_EQ(Cli(app, {"export", "pipe.dmg"}).err, "quorvane: pipe.dmg: Path/File Access Error\n");
    EXPECT_EQ(Cli(app, {"import", "pick.csv", "pipe.dmg"}).err, "quorvane: pipe.dmg: Path/File Access Error\n");
    // Raised with the file's path, the failure still names it as it was typed.
    EXPECT_EQ(Cli(app, {"export", "PIPE.DMG"}).err, "quorvane: PIPE.DMG: Path/File Access Error\n");
    // The file is found although the case differs and a folder stands before the name, and the
    // message repeats exactly what was typed.
    EXPECT_EQ(Cli(app, {"import", "pick.csv", "./Pipe.dmg"}).err, "quorvane: ./Pipe.dmg: Path/File Access Error\n");
}

// Every command reads its options by the same rules, and --help and --version come from one table.
TEST(CommandLine, OneRuleSetForEveryCommand) {
    // None of the files named in the refused rows exists in this folder, so status 2 also shows
    // that the options are judged before any file is opened.
    TestApp app;
    const struct {
        std::vector<std::string> args;
        std::string_view err;
    } refused[] = {
        {{"import", "--dry-run", "pick.csv", "a.dmg", "--dry-run"}, "quorvane: --dry-run is given twice\n"},
        {{"export", "a.dmg", "-oa.csv", "--output=b.csv"}, "quorvane: -o is given twice\n"},
        {{"report", "pairs", "a.dmg", "--recent", "1", "--recent=2"}, "quorvane: --recent is given twice\n"},
        {{"check", "b.dmb", "a.dmg", "--summary", "--summary"}, "quorvane: --summary is given twice\n"},
        {{"simulate", "b.dmb", "--draws=5", "--draws", "6"}, "quorvane: --draws is given twice\n"},
        {{"--help", "--help"}, "quorvane: --help is given twice\n"},
        {{"report", "pairs", "a.dmg", "--append"}, "quorvane: --append belongs to import\n"},
        {{"import", "pick.csv", "a.dmg", "--target", "3"}, "quorvane: --target belongs to report and dashboard\n"},
        {{"check", "b.dmb", "a.dmg", "--draws", "5"}, "quorvane: --draws belongs to simulate\n"},
        {{"import", "pick.csv", "a.dmg", "--format", "csv"},
         "quorvane: --format belongs to report, search, check and simulate\n"},
        {{"report", "pairs", "a.dmg", "--rec", "1"}, "quorvane: unknown option --rec\n"},
        {{"import", "--dry", "pick.csv", "a.dmg"}, "quorvane: unknown option --dry\n"},
    };
    // Only the start of the error output is compared, which leaves room for text after the first
    // line.
    for (const auto& c : refused) {
        const CliRun run = Cli(app, c.args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(c.args);
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Here -h stands after the command and must give that command's own usage, without asking for
    // the files it would otherwise need.
    for (const char* command : {"import", "export", "report", "check", "simulate", "dashboard"}) {
        const CliRun help = Cli(app, {command, "-h"});
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_TRUE(help.out.starts_with("usage: quorvane " + std::string(command) + " ")) << help.out;
        EXPECT_TRUE(Contains(help.out, "Exit status: 0 done, 1 failed, 2 wrong usage.\n")) << command;
        // A command before --version changes nothing in the answer.
        EXPECT_EQ(Cli(app, {command, "--version"}).out, Cli(app, {"--version"}).out) << command;
    }
    // Options may come before the command's name, a value even when it reads like one.
    app.WriteFile("pick.csv", download);
    EXPECT_EQ(Cli(app, {"--column", "Winning Numbers", "import", "pick.csv", "a.dmg"}).status, 0);
    // The first "export" is the value of -o and the second is the command, so the CSV goes to a
    // file named export.
    EXPECT_EQ(Cli(app, {"-o", "export", "export", "a.dmg"}).status, 0);
    // The file must hold the same bytes that the command writes to standard output without -o.
    EXPECT_EQ(app.ReadFile("export"), Cli(app, {"export", "a.dmg"}).out);
}

TEST(CommandLine, SizesAreCheckedBeforeAnythingIsRead) {
    TestApp app;
    // 20 GB is far beyond 999999 records of 13 bytes, about 13 MB, and being sparse it costs no
    // room on the disk.
    WriteSparse(app, "huge.dmb", off_t{20} << 30);
    WriteSparse(app, "huge.dmg", off_t{20} << 30);
    // 300 MB is just enough to pass the import's own limit of 256 MB.
    WriteSparse(app, "huge.csv", off_t{300} << 20);
    app.WriteFile("pick.csv", download);
    // Nothing ever opens the other end of this pipe, so a command that opened it in the usual way
    // to read would wait for good.
    ASSERT_EQ(::mkfifo(app.PathOf("pipe.csv").c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"export", "huge.dmb"},
         "quorvane: huge.dmb: more than 999999 records, the most a record file holds; not read\n"},
        {{"import", "--append", "pick.csv", "huge.dmg"},
         "quorvane: huge.dmg: more than 999999 records, the most a record file holds; not read\n"},
        // Every command that reads a record file explains the limit alike.
        {{"report", "master-chart", "huge.dmg"},
         "quorvane: huge.dmg: more than 999999 records, the most a record file holds; not read\n"},
        {{"check", "huge.dmb", "huge.dmg"},
         "quorvane: huge.dmb: more than 999999 records, the most a record file holds; not read\n"},
        {{"simulate", "huge.dmb", "--draws", "1"},
         "quorvane: huge.dmb: more than 999999 records, the most a record file holds; not read\n"},
        {{"import", "huge.csv", "new.dmg"},
         "quorvane: huge.csv: larger than 256 MB, the most an import reads; nothing written\n"},
        // Neither waits for a writer nor reads without end.
        {{"import", "pipe.csv", "new.dmg"},
         "quorvane: pipe.csv: not a plain file (a pipe or a device); - reads standard input\n"},
        {{"import", "/dev/zero", "new.dmg"},
         "quorvane: /dev/zero: not a plain file (a pipe or a device); - reads standard input\n"},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        CliRun run = Cli(app, c.args);
        // The status is 1, not 2: the command line is right and the file is what is refused.
        EXPECT_EQ(run.status, 1) << c.args[1];
        EXPECT_EQ(run.err, c.err);
        // The message alone could also come after a full read; the time shows that the size was
        // looked at first.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.args[1];
    }
    EXPECT_FALSE(app.Exists("new.dmg"));
    // The refused append must leave the game file at its old length.
    EXPECT_EQ(std::filesystem::file_size(app.PathOf("huge.dmg")), std::uintmax_t{20} << 30);
}

TEST(CommandLine, WorkFilesAKilledCommandLeftGoBeforeAWrite) {
    TestApp app;
    app.WriteFile("pick.csv", download);
    // No process holds a lock on this one, which marks it as left over.
    app.WriteFile(".quorvane-stale1", "left by a kill");
    app.WriteFile(".quorvane-held01", "another program's");
    // A flock lock belongs to the open file, not to the process, so this second opening stands in
    // for another running program even though the command runs in the same process.
    int other = ::open(app.PathOf(".quorvane-held01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_EQ(Cli(app, {"import", "pick.csv", "pick.dmg"}).status, 0);
    // The import removes the unlocked work file and leaves the locked one. It also writes
    // pick.dmg.draws beside the game, so that name belongs in the set.
    EXPECT_EQ(FileNamesIn(app.folder.path),
              (std::set<std::string>{".quorvane-held01", "pick.csv", "pick.dmg", "pick.dmg.draws"}));
    // A second leftover, because the first is gone by now and the export has to clear up by
    // itself.
    app.WriteFile(".quorvane-stale2", "left by a kill");
    EXPECT_EQ(Cli(app, {"export", "pick.dmg", "-o", "pick-out.csv"}).status, 0);
    EXPECT_FALSE(app.Exists(".quorvane-stale2"));
    EXPECT_TRUE(app.Exists(".quorvane-held01"));
    ::close(other);
}

// Every command fails when its standard output cannot take what it says, as a script that tests
// the exit status of "import ... >/dev/null && check ..." relies on.
TEST(CommandLine, AFullStandardOutputFailsEveryCommand) {
    const char* binary = std::getenv("QUORVANE_BIN");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "QUORVANE_BIN is not set";
    TestApp app;
    app.WriteFile("pick.csv", download);
    // The game and the ticket hold the same three numbers, so the reports and checks below have
    // real data to write out.
    app.WriteRecords("game.dmg", {Drawing("12/19/26", '4', '0', '7')});
    app.WriteRecords("bets.dmb", {Drawing("", '4', '0', '7', noNumberMark)});
    // Where err is null, only the exit status is checked.
    const struct {
        const char* args;
        const char* err;
    } cases[] = {
        {"--help", "quorvane: standard output: the help could not be written\n"},
        {"--version", "quorvane: standard output: the version could not be written\n"},
        {"import --help", "quorvane: standard output: the help could not be written\n"},
        {"import pick.csv new.dmg", "quorvane: standard output: the import could not be written\n"},
        {"import --dry-run pick.csv dry.dmg", "quorvane: standard output: the import could not be written\n"},
        {"export game.dmg", "quorvane: standard output: the CSV could not be written\n"},
        {"report master-chart game.dmg", nullptr},
        {"check bets.dmb game.dmg", nullptr},
        {"simulate bets.dmb --draws 5", nullptr},
    };
    // The command changes into the test folder first, so the rows can use plain file names.
    const std::string in = "cd '" + app.folder.path.string() + "' && '" + binary + "' ";
    for (const auto& c : cases) {
        // The order of the redirections matters: standard error goes to the captured output first,
        // and only then does standard output go to /dev/full, where every write fails for lack of
        // space. The other way round, the messages would be lost too.
        CommandOutput run = RunCommand(in + c.args + " </dev/null 2>&1 >/dev/full");
        EXPECT_EQ(ExitStatus(run.status), 1) << c.args << ": " << run.out;
        if (c.err) {
            EXPECT_EQ(run.out, c.err) << c.args;
        }
    }
    // The import itself is done; only its summary is lost.
    EXPECT_EQ(app.ReadRecords("new.dmg").size(), 3u);
    // A dry run writes no game file, whether or not its summary could be printed.
    EXPECT_FALSE(app.Exists("dry.dmg"));
}

// Exports started at once to one new name: each is done, and the name holds one whole CSV.
TEST(CommandLine, ExportsToOneNewNameAllSucceed) {
    const char* binary = std::getenv("QUORVANE_BIN");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "QUORVANE_BIN is not set";
    TestApp app;
    // Must agree with the list 0 to 5 in the shell loop below.
    constexpr int copies = 6;
    std::set<std::string> csvs;
    for (int i = 0; i < copies; ++i) {
        const std::string name = "g" + std::to_string(i) + ".dmg";
        // Each game has a different number of drawings (200 to 205), so the six CSVs differ and a
        // mixture of two would match none of them.
        app.WriteRecords(name, std::vector<Record>(static_cast<size_t>(200 + i), Drawing("12/19/26", '4', '0', '7')));
        csvs.insert(Cli(app, {"export", name}).out);
    }
    const std::string in = "cd '" + app.folder.path.string() + "' && ";
    for (int round = 0; round < 5; ++round) {
        // Removed before each round, so that all six exports start out with a name that does not
        // exist yet.
        std::remove(app.PathOf("x.csv").c_str());
        // Each export runs in the background in its own subshell and then prints its exit status;
        // wait holds the shell until all six are done.
        CommandOutput run = RunCommand(in + "for i in 0 1 2 3 4 5; do ('" + binary +
                                       "' export g$i.dmg -o x.csv 2>&1; echo \"exit $?\") & done; wait");
        std::string exits = run.out;
        // Error messages are captured as well, so more than six lines means that an export
        // complained.
        EXPECT_EQ(std::count(exits.begin(), exits.end(), '\n'), copies) << exits;
        EXPECT_EQ(exits.find("exit 1"), std::string::npos) << exits;
        // Any of the six may finish last, so the file has to equal one of the CSVs but not a
        // particular one.
        EXPECT_TRUE(csvs.contains(app.ReadFile("x.csv")));
    }
    // The six games and x.csv make seven.
    EXPECT_EQ(FileNamesIn(app.folder.path).size(), copies + 1u);  // no work file left
}

// The built program takes the command line before the terminal: without one it still answers.
TEST(CommandLine, TheProgramAnswersWithoutATerminal) {
    const char* binary = std::getenv("QUORVANE_BIN");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "QUORVANE_BIN is not set";
    // Input comes from /dev/null and both output streams go into a pipe, so the program finds no
    // terminal on any of the three. The text is added to output, and the exit status is returned.
    auto run = [&](const std::string& args, std::string& output) {
        CommandOutput run = RunCommand("'" + std::string(binary) + "' " + args + " </dev/null 2>&1");
        output += run.out;
        return ExitStatus(run.status);
    };
    std::string output;
    EXPECT_EQ(run("--version", output), 0);
    EXPECT_TRUE(output.starts_with("quorvane (Quorvane Daily) 1.0a, ")) << output;
    // run adds to the string, so the version must be cleared before the next answer is compared
    // from its start.
    output.clear();
    // A command without its files is wrong usage, and it too has to be answered before a terminal
    // is needed.
    EXPECT_EQ(run("import", output), 2);
    EXPECT_TRUE(output.starts_with("quorvane: import needs SOURCE and GAME.dmg or BETS.dmb\nusage: quorvane\n"))
        << output;
}
