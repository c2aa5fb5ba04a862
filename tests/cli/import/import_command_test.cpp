/*
 * Runs the import command on small sources and checks its exit status, its exact output and error
 * text, and the game file it leaves. Most cases call the command inside the test process through
 * Cli. The last test starts the real program in a shell, since it needs a pipe on standard input.
 * Refused imports are also checked for leaving no new file and no changed bytes.
 */
#include "cli/import/import_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdlib>
#include <sstream>

#include "cli/cli_fixture.h"
#include "files/unprivileged.h"
#include "records/add_records.h"
#include "records/record_file.h"
#include "support/run_command.h"
#include "support/test_app.h"

// The same three drawings go in twice, once typed on the add screen and once imported, and the two
// files must match byte for byte. They are typed oldest first, the order in which the import
// writes them.
TEST(ImportCommand, WritesTheBytesTheAddScreenWrites) {
    TestApp typed(
        "1{Enter}5{Enter}26999{Enter}{Enter}"
        "121926123{Enter}{Enter}"
        "121926407{Enter}{Enter}{Esc}");
    ASSERT_TRUE(typed.Run([](App& a) { AddRecords(a, FileKind::game, AddMode::add, "typed.dmg"); }));

    TestApp app;
    app.WriteFile("pick.csv", download);
    CliRun run = Cli(app, {"import", "pick.csv", "pick.dmg"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "pick.dmg: 3 drawings read, 3 written, 0 skipped, 01/05/2026 to 12/19/2026\n"
              "columns: date Draw Date, draw Draw Time, numbers Winning Numbers\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(app.ReadFile("pick.dmg"), typed.ReadFile("typed.dmg"));
    // A record is 13 bytes here: eight for the date, three digits, an A and a NUL. The length has
    // to be given, or the string would end before the NUL.
    EXPECT_EQ(app.ReadFile("pick.dmg").substr(0, 13), std::string("01/05/26999A\0", 13));
}

// Status 2 marks a command line that is wrong in itself and comes with a usage message; status 1
// marks a well-formed import that could not be done.
TEST(ImportCommand, UsageAndFailures) {
    TestApp app;
    app.WriteFile("pick.csv", download);
    // This one-record file serves twice: as a target that is refused because it holds records, and
    // as a source in which no drawings are found. Asking for FULL.DMG must find it despite the
    // case of the name.
    app.WriteFile("full.dmg", std::string("12/31/26123A\0", 13));
    app.WriteFile("empty.csv", "");
    app.WriteFile("header.csv", "Draw Date,Winning Numbers\n");
    const CliCase cases[] = {
        {{"import", "pick.csv"}, 2, "", "quorvane: import needs SOURCE and GAME.dmg or BETS.dmb\nusage:"},
        {{"import", "pick.csv", "a.dmg", "b.dmg"}, 2, "", "import takes SOURCE and GAME.dmg or BETS.dmb only"},
        {{"import", "--frob", "pick.csv", "a.dmg"}, 2, "", "quorvane: unknown option --frob\n"},
        {{"import", "pick.csv", "a.dmg", "-o", "x.csv"}, 2, "", "-o belongs to export and dashboard"},
        {{"import", "pick.csv", "a.dmg", "--draw"}, 2, "", "quorvane: --draw needs a name\n"},
        {{"import", "pick.csv", "a.dmg", "--draw=matinee"}, 1, "", "--draw \"matinee\" is not a draw name"},
        {{"import", "missing.csv", "a.dmg"}, 1, "", "quorvane: missing.csv: File Not Found\n"},
        {{"import", ".", "a.dmg"}, 1, "", "quorvane: .: Path/File Access Error\n"},
        {{"import", "pick.csv", "pick.csv"},
         1,
         "",
         "quorvane: pick.csv: the name of a game file ends in .dmg, of a bet file in .dmb\n"},
        {{"import", "pick.csv", "FULL.DMG"},
         1,
         "",
         "quorvane: FULL.DMG: holds 1 records already; --append adds to them\n"},
        {{"import", "full.dmg", "new.dmg"}, 1, "", "quorvane: full.dmg: no drawings in the file\n"},
    };
    ExpectCliCases(app, cases);
    // An empty file and one with just a header both lack drawings but get different messages.
    EXPECT_EQ(Cli(app, {"import", "empty.csv", "a.dmg"}).err, "quorvane: empty.csv: the file is empty\n");
    EXPECT_EQ(Cli(app, {"import", "header.csv", "a.dmg"}).err, "quorvane: header.csv: no drawings in the file\n");
    // The refused cases above aimed at these names, so one check after all of them shows that none
    // left a file.
    EXPECT_FALSE(app.Exists("a.dmg"));
    EXPECT_FALSE(app.Exists("new.dmg"));
    EXPECT_EQ(app.ReadFile("full.dmg"), std::string("12/31/26123A\0", 13));
}

TEST(ImportCommand, ReadsEachShapeAndSaysWhatItTook) {
    TestApp app;
    app.WriteFile("pick3.csv", threeADay);
    app.WriteFile("wide.csv", wide);
    // pick3.csv gives 5 drawings and 1 dropped duplicate. With --draw Evening it gives 2 and
    // leaves out 4, again 6 in all: other draws are left out before duplicates are looked for, so
    // the repeated line counts among the 4. In wide.csv two days of two columns make 3 drawings
    // and 1 empty cell.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
        // An empty list means that game.dmg must not exist, as after a refusal or a dry run.
        std::vector<Record> records;  // of game.dmg afterwards
    } cases[] = {
        {{"import", "pick3.csv", "game.dmg"},
         0,
         "game.dmg: 5 drawings read, 5 written, 0 skipped, 1 duplicate line dropped, 07/31/2025 to 08/01/2025\n"
         "columns: date Date, draw Draw + DrawTime, numbers Digit1-Digit3\n",
         "",
         {Drawing("07/31/25", '4', '4', '4'), Drawing("07/31/25", '1', '2', '3'), Drawing("08/01/25", '7', '6', '3'),
          Drawing("08/01/25", '6', '4', '8'), Drawing("08/01/25", '7', '9', '0')}},
        {{"import", "--draw", "Evening", "pick3.csv", "game.dmg"},
         0,
         "game.dmg: 2 drawings read, 2 written, 0 skipped, 4 drawings of other draws left out, 07/31/2025 to "
         "08/01/2025\ncolumns: date Date, draw Draw + DrawTime, numbers Digit1-Digit3\n",
         "",
         {Drawing("07/31/25", '4', '4', '4'), Drawing("08/01/25", '6', '4', '8')}},
        {{"import", "wide.csv", "game.dmg"},
         1,
         "",
         "quorvane: wide.csv: nothing written: 2 columns hold drawings; choose with --column NAME (repeatable, in "
         "the order of the day):\n  Midday Daily #\n  Evening Daily #\n",
         {}},
        {{"import", "wide.csv", "game.dmg", "--column", "Midday Daily #", "--column=evening daily #"},
         0,
         "game.dmg: 3 drawings read, 3 written, 0 skipped, 1 empty cell (no drawing that day), 07/31/2025 to "
         "08/01/2025\ncolumns: date Draw Date, numbers Midday Daily # then Evening Daily #\n",
         "",
         {Drawing("07/31/25", '5', '5', '5'), Drawing("08/01/25", '4', '0', '7'), Drawing("08/01/25", '1', '2', '3')}},
        {{"import", "--dry-run", "pick3.csv", "game.dmg"},
         0,
         "game.dmg: dry run, nothing written: 5 drawings read, 5 to write, 0 skipped, 1 duplicate line dropped, "
         "07/31/2025 to 08/01/2025\ncolumns: date Date, draw Draw + DrawTime, numbers Digit1-Digit3\n"
         "first to write: 07/31/2025 Evening 6:59pm 444 (line 7)\n"
         "last to write: 08/01/2025 Night 11:34pm 790 (line 2)\n",
         "",
         {}},
    };
    for (const auto& c : cases) {
        // Each case must start without a game file, because an import without --append refuses one
        // that already holds records.
        std::remove(app.PathOf("game.dmg").c_str());
        CliRun run = Cli(app, c.args);
        EXPECT_EQ(run.status, c.status) << c.args[1] << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[1];
        EXPECT_EQ(run.err, c.err) << c.args[1];
        if (c.records.empty())
            EXPECT_FALSE(app.Exists("game.dmg")) << c.args[1];
        else
            EXPECT_EQ(app.ReadRecords("game.dmg"), c.records) << c.args[1];
    }
}

TEST(ImportCommand, ABadLineStopsTheImportUnlessSkipped) {
    TestApp app;
    std::string source = "Date,Numbers\n";
    for (int day = 1; day <= 28; ++day)
        source += "12/" + std::to_string(day) + "/2026," + (day % 2 ? "123" : "12x") + "\n";
    app.WriteFile("pick.csv", source);

    CliRun refused = Cli(app, {"import", "pick.csv", "pick.dmg"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(app.Exists("pick.dmg"));
    std::istringstream lines(refused.err);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "quorvane: pick.csv: 14 lines cannot be read, nothing written (--skip-bad writes the others)");
    std::getline(lines, line);
    EXPECT_EQ(line, "  line 3: \"12x\" is not a drawing: 12/2/2026,12x");
    for (int i = 0; i < 9; ++i) std::getline(lines, line);
    EXPECT_EQ(line, "  line 21: \"12x\" is not a drawing: 12/20/2026,12x");  // the tenth
    std::getline(lines, line);
    EXPECT_EQ(line, "  and 4 more");

    CliRun skipped = Cli(app, {"import", "--skip-bad", "pick.csv", "pick.dmg"});
    EXPECT_EQ(skipped.status, 0) << skipped.err;
    // The last date is 12/27, because 12/28 is an even day and was skipped.
    EXPECT_EQ(skipped.out,
              "pick.dmg: 14 drawings read, 14 written, 14 skipped, 12/01/2026 to 12/27/2026\n"
              "columns: date Date, numbers Numbers\n");
    EXPECT_EQ(app.ReadRecords("pick.dmg").size(), 14u);

    // Skipping the bad lines leaves nothing here, which is a failure and not an empty game file.
    app.WriteFile("bad.csv", "12/01/2026,12x\n");
    EXPECT_EQ(Cli(app, {"import", "--skip-bad", "bad.csv", "bad.dmg"}).err, "quorvane: bad.csv: no readable drawing\n");
}

TEST(ImportCommand, ConflictingDrawingsStopTheImportUnlessSkipped) {
    TestApp app;
    app.WriteFile("pick.csv",
                  "Date,Draw,Numbers\n12/20/2026,Midday,555\n12/19/2026,Evening,407\n12/19/2026,Midday,111\n"
                  "12/19/2026,Evening,123\n12/18/2026,Evening,1x3\n");
    CliRun refused = Cli(app, {"import", "pick.csv", "pick.dmg"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "quorvane: pick.csv: 1 line cannot be read and 2 conflict, nothing written (--skip-bad drops them and "
              "writes the others)\n"
              "  line 6: \"1x3\" is not a drawing: 12/18/2026,Evening,1x3\n"
              "  lines 3 and 5: different drawings for one draw of 12/19/2026: Evening 407, Evening 123\n");
    EXPECT_FALSE(app.Exists("pick.dmg"));

    // Skipping drops both sides of the conflict as well as the bad line, 3 in all. Midday 111 of
    // the same day stays, since the conflict is confined to one draw.
    CliRun skipped = Cli(app, {"import", "--skip-bad", "pick.csv", "pick.dmg"});
    EXPECT_EQ(skipped.status, 0);
    EXPECT_EQ(skipped.out,
              "pick.dmg: 2 drawings read, 2 written, 3 skipped, 12/19/2026 to 12/20/2026\n"
              "columns: date Date, draw Draw, numbers Numbers\n");
    // The import succeeds, yet the skipped lines are still listed on the error stream, so the loss
    // is not silent.
    EXPECT_TRUE(skipped.err.starts_with("quorvane: pick.csv: skipped:\n  line 6: ")) << skipped.err;
    EXPECT_EQ(app.ReadRecords("pick.dmg"),
              (std::vector<Record>{Drawing("12/19/26", '1', '1', '1'), Drawing("12/20/26", '5', '5', '5')}));
}

TEST(ImportCommand, WhatAFileSaysReachesTheTerminalEscaped) {
    TestApp app;
    using namespace std::string_literals;
    // The literals are split after \x1b and \x9b because a hex escape takes in every hex digit
    // that follows: \x1bc would be one escape. The s suffix keeps the text beyond the NUL, where a
    // plain C string would end.
    app.WriteFile("evil.csv",
                  "Date,Numbers\n"
                  "12/01/2026,\x1b"
                  "c\x07\n"                             // resets the terminal, rings
                  "12/02/2026,\x1b[2J\xff\xc3\xa9\\\n"  // clears the screen; bad and good UTF-8
                  "12/03/2026,\0\xc2\x9b"
                  "1m\n"s);  // a NUL and a C1 control
    CliRun run = Cli(app, {"import", "evil.csv", "evil.dmg"});
    EXPECT_EQ(run.status, 1);
    // Control bytes and bad UTF-8 come out as \x codes, while the well-formed \xc3\xa9 passes
    // unchanged. \xc2\x9b is well-formed too but is a control character, so it is escaped. A
    // backslash is doubled, so a code written in the file itself cannot be mistaken for an escaped
    // byte.
    EXPECT_EQ(run.err,
              "quorvane: evil.csv: 3 lines cannot be read, nothing written (--skip-bad writes the others)\n"
              "  line 2: \"\\x1bc\\x07\" is not a drawing: 12/01/2026,\\x1bc\\x07\n"
              "  line 3: \"\\x1b[2J\\xff\xc3\xa9\\\\\" is not a drawing: 12/02/2026,\\x1b[2J\\xff\xc3\xa9\\\\\n"
              "  line 4: \"\\x00\\xc2\\x9b1m\" is not a drawing: 12/03/2026,\\x00\\xc2\\x9b1m\n");
    // A name given on the command line is quoted the same way.
    EXPECT_EQ(Cli(app, {"import", "a\x1b[2Jb.csv", "x.dmg"}).err, "quorvane: a\\x1b[2Jb.csv: File Not Found\n");
}

// A source that may not be read, and a game file that may not be written, which keeps its bytes.
TEST(ImportCommand, PermissionsAreClearFailures) {
    // The superuser is not held back by permission bits, so the body has to run as another user.
    // It reports through a single number: 1 for the unreadable source, 2 for the unwritable game
    // file, 4 for changed or unexpected files.
    std::optional<int> result = RunUnprivileged([] {
        TestApp app;
        app.WriteFile("locked.csv", download);
        app.WriteFile("open.csv", download);
        app.WriteFile("kept.dmg", std::string("01/01/26999A\0", 13));
        ::chmod(app.PathOf("locked.csv").c_str(), 0);
        ::chmod(app.PathOf("kept.dmg").c_str(), 0444);
        CliRun unreadable = Cli(app, {"import", "locked.csv", "new.dmg"});
        // --append is needed here: without it the import would be refused because kept.dmg holds a
        // record, and its permissions would not be tested.
        CliRun unwritable = Cli(app, {"import", "--append", "open.csv", "kept.dmg"});
        int failures = 0;
        if (unreadable.status != 1 || unreadable.err != "quorvane: locked.csv: Permission Denied\n") failures |= 1;
        if (unwritable.status != 1 || unwritable.err != "quorvane: kept.dmg: Permission Denied\n") failures |= 2;
        if (app.ReadFile("kept.dmg") != std::string("01/01/26999A\0", 13) || app.Exists("new.dmg")) failures |= 4;
        return failures;
    });
    if (!result) GTEST_SKIP() << "no unprivileged user to test permissions with";
    EXPECT_EQ(*result, 0);
}

// Pipes data into the program named by QUORVANE_BIN and skips the test when that is unset or
// empty.
TEST(ImportCommand, StandardInputIsReadWithTheSameBound) {
    const char* binary = std::getenv("QUORVANE_BIN");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "QUORVANE_BIN is not set";
    TestApp app;
    const std::string in = "cd '" + app.folder.path.string() + "' && ";
    // The shell gives the status of the last command in a pipe, which is the program's. 2>&1 joins
    // the error text to the output, so run.out also shows whether anything unexpected was printed.
    CommandOutput run = RunCommand(in + "printf '01/01/2000,123\\n' | '" + binary + "' import - pick.dmg 2>&1");
    EXPECT_EQ(ExitStatus(run.status), 0) << run.out;
    EXPECT_EQ(run.out,
              "pick.dmg: 1 drawing read, 1 written, 0 skipped, 01/01/2000 to 01/01/2000\n"
              "columns: by the shape of each line (no header)\n");
    // 300000000 bytes are more than 256 MB even when a megabyte counts as 1048576 bytes, which
    // makes 268435456. A pipe has no size to ask for beforehand, so the bound has to hold while
    // reading.
    run = RunCommand(in + "head -c 300000000 /dev/zero | '" + binary + "' import - big.dmg 2>&1");
    EXPECT_EQ(ExitStatus(run.status), 1);
    EXPECT_EQ(run.out, "quorvane: -: larger than 256 MB, the most an import reads; nothing written\n");
    EXPECT_FALSE(app.Exists("big.dmg"));
}
