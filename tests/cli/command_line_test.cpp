#include "cli/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "files/unprivileged.h"
#include "records/add_records.h"
#include "records/browse_records.h"
#include "records/record_file.h"
#include "support/run_command.h"
#include "support/test_app.h"

namespace {
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome Cli(const TestApp& app, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = RunCommandLine(args, app.folder.path, out, err);
    return {status, out.str(), err.str()};
}

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

const char* const download =
    "Draw Date,Draw Time,Winning Numbers\n"
    "12/19/2026,Evening,4-0-7\n"
    "12/19/2026,Midday,1-2-3\n"
    "01/05/2026,Evening,9-9-9\n";
}  // namespace

TEST(CommandLine, ImportWritesTheBytesTheAddScreenWrites) {
    TestApp typed(
        "1{Enter}5{Enter}26999{Enter}{Enter}"
        "121926123{Enter}{Enter}"
        "121926407{Enter}{Enter}{Esc}");
    typed.state.currentFileName = "typed.dmg";
    ASSERT_TRUE(typed.Run([](App& a) { AddRecords(a, FileKind::game, AddMode::add); }));

    TestApp app;
    app.WriteFile("pick.csv", download);
    Outcome run = Cli(app, {"import", "pick.csv", "pick.dmg"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "pick.dmg: 3 drawings read, 3 written, 0 skipped, 01/05/2026 to 12/19/2026\n"
              "columns: date Draw Date, draw Draw Time, numbers Winning Numbers\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(app.ReadFile("pick.dmg"), typed.ReadFile("typed.dmg"));
    EXPECT_EQ(app.ReadFile("pick.dmg").substr(0, 13), std::string("01/05/26999A\0", 13));
}

TEST(CommandLine, UsageAndExitStatuses) {
    TestApp app;
    app.WriteFile("pick.csv", download);
    app.WriteFile("full.dmg", std::string("12/31/26123A\0", 13));
    const struct {
        std::vector<std::string> args;
        int status;
        std::string_view out;  // a part of standard output
        std::string_view err;  // a part of standard error
    } cases[] = {
        {{"--help"}, 0, "YYYY-MM-DD", ""},
        {{"--help"}, 0, "--column NAME", ""},
        {{"export", "x.dmg", "--help"}, 0, "usage: quorvane", ""},
        {{"--version"}, 0, "quorvane (Quorvane Daily) 1.0a, ", ""},
        {{"frob"}, 2, "", "quorvane: unknown command frob\nusage: quorvane\n"},
        {{"import", "pick.csv"}, 2, "", "quorvane: import needs SOURCE and GAME.dmg\nusage:"},
        {{"import", "pick.csv", "a.dmg", "b.dmg"}, 2, "", "import takes SOURCE and GAME.dmg only"},
        {{"import", "--frob", "pick.csv", "a.dmg"}, 2, "", "quorvane: unknown option --frob\n"},
        {{"import", "pick.csv", "a.dmg", "-o", "x.csv"}, 2, "", "-o belongs to export"},
        {{"export", "full.dmg", "--append"}, 2, "", "--append belongs to import"},
        {{"export", "full.dmg", "--column", "Numbers"}, 2, "", "--column belongs to import"},
        {{"export", "full.dmg", "--dry-run"}, 2, "", "--dry-run belongs to import"},
        {{"import", "pick.csv", "a.dmg", "--draw"}, 2, "", "quorvane: --draw needs a name\n"},
        {{"import", "pick.csv", "a.dmg", "--draw=matinee"}, 1, "", "--draw \"matinee\" is not a draw name"},
        {{"export", "full.dmg", "-o"}, 2, "", "-o needs a file name"},
        {{"export", "full.dmg", "-o", ""}, 2, "", "quorvane: -o needs a file name\n"},
        {{"export", "full.dmg", "--output="}, 2, "", "quorvane: -o needs a file name\n"},
        {{"export", ""}, 2, "", "quorvane: a file name is empty\n"},
        {{"export"}, 2, "", "export needs FILE"},
        {{"--append"}, 2, "", "no command given"},
        {{"import", "missing.csv", "a.dmg"}, 1, "", "quorvane: missing.csv: File Not Found\n"},
        {{"import", ".", "a.dmg"}, 1, "", "quorvane: .: Path/File Access Error\n"},
        {{"import", "pick.csv", "pick.csv"}, 1, "", "quorvane: pick.csv: the name of a game file ends in .dmg\n"},
        {{"import", "pick.csv", "FULL.DMG"},
         1,
         "",
         "quorvane: FULL.DMG: holds 1 records already; --append adds to them\n"},
        {{"import", "full.dmg", "new.dmg"}, 1, "", "quorvane: full.dmg: no drawings in the file\n"},
        {{"export", "pick.csv"}, 1, "", "quorvane: pick.csv: not a game, bet or wheel file (.dmg, .dmb, .dmw)\n"},
        {{"export", "none.dmg"}, 1, "", "quorvane: none.dmg: File Not Found\n"},
        {{"export", "full.dmg", "-o", "other.dmb"}, 1, "", "other.dmb: will not write CSV over a game"},
        {{"export", "--", "full.dmg"}, 0, "1,12/31/26,1,2,3,\n", ""},
    };
    for (const auto& c : cases) {
        Outcome run = Cli(app, c.args);
        std::string args;
        for (const auto& arg : c.args) args += arg + " ";
        EXPECT_EQ(run.status, c.status) << args << run.err;
        EXPECT_TRUE(Contains(run.out, c.out)) << args << run.out;
        EXPECT_TRUE(Contains(run.err, c.err)) << args << run.err;
        if (c.status != 0) {
            EXPECT_EQ(run.out, "") << args;
        }
    }
    EXPECT_FALSE(app.Exists("a.dmg"));
    EXPECT_FALSE(app.Exists("new.dmg"));
    EXPECT_EQ(app.ReadFile("full.dmg"), std::string("12/31/26123A\0", 13));

    // A pipe named like a game file fails at once, whichever command meets it.
    ASSERT_EQ(::mkfifo(app.PathOf("pipe.dmg").c_str(), 0600), 0);
    EXPECT_EQ(Cli(app, {"export", "pipe.dmg"}).err, "quorvane: pipe.dmg: Path/File Access Error\n");
    EXPECT_EQ(Cli(app, {"import", "pick.csv", "pipe.dmg"}).err, "quorvane: pipe.dmg: Path/File Access Error\n");

    app.WriteFile("empty.csv", "");
    app.WriteFile("header.csv", "Draw Date,Winning Numbers\n");
    EXPECT_EQ(Cli(app, {"import", "empty.csv", "a.dmg"}).err, "quorvane: empty.csv: the file is empty\n");
    EXPECT_EQ(Cli(app, {"import", "header.csv", "a.dmg"}).err, "quorvane: header.csv: no drawings in the file\n");
}

TEST(CommandLine, ABadLineStopsTheImportUnlessSkipped) {
    TestApp app;
    std::string source = "Date,Numbers\n";
    for (int day = 1; day <= 28; ++day)
        source += "12/" + std::to_string(day) + "/2026," + (day % 2 ? "123" : "12x") + "\n";
    app.WriteFile("pick.csv", source);

    Outcome refused = Cli(app, {"import", "pick.csv", "pick.dmg"});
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

    Outcome skipped = Cli(app, {"import", "--skip-bad", "pick.csv", "pick.dmg"});
    EXPECT_EQ(skipped.status, 0) << skipped.err;
    EXPECT_EQ(skipped.out,
              "pick.dmg: 14 drawings read, 14 written, 14 skipped, 12/01/2026 to 12/27/2026\n"
              "columns: date Date, numbers Numbers\n");
    EXPECT_EQ(app.ReadRecords("pick.dmg").size(), 14u);

    app.WriteFile("bad.csv", "12/01/2026,12x\n");
    EXPECT_EQ(Cli(app, {"import", "--skip-bad", "bad.csv", "bad.dmg"}).err, "quorvane: bad.csv: no readable drawing\n");
}

TEST(CommandLine, AppendAddsOnlyTheNewDrawings) {
    TestApp app;
    app.WriteFile("week1.csv", "12/18/2026,Evening,1-1-1-1\n12/19/2026,Midday,2-2-2-2\n");
    ASSERT_EQ(Cli(app, {"import", "week1.csv", "pick.dmg"}).status, 0);
    const std::string week1 = app.ReadFile("pick.dmg");
    app.WriteFile("pick.dmg", week1 + "xy");  // a partial record stays behind the records

    // The next download, newest first, overlaps the file by its last drawing.
    app.WriteFile("week2.csv",
                  "Draw Date,Draw Time,Winning Numbers\n12/20/2026,Midday,4-4-4-4\n12/19/2026,Evening,3-3-3-3\n"
                  "12/19/2026,Midday,2-2-2-2\n12/18/2026,Evening,1-1-1-1\n");
    Outcome run = Cli(app, {"import", "week2.csv", "pick.dmg", "--append"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string columns = "columns: date Draw Date, draw Draw Time, numbers Winning Numbers\n";
    EXPECT_EQ(run.out, "pick.dmg: 4 drawings read, 2 written, 0 skipped, 12/19/2026 to 12/20/2026\n" + columns);
    EXPECT_EQ(app.ReadRecords("pick.dmg"),
              (std::vector<Record>{Drawing("12/18/26", '1', '1', '1', '1'), Drawing("12/19/26", '2', '2', '2', '2'),
                                   Drawing("12/19/26", '3', '3', '3', '3'), Drawing("12/20/26", '4', '4', '4', '4')}));
    const std::string after = app.ReadFile("pick.dmg");
    EXPECT_TRUE(after.ends_with("xy"));

    // Again: nothing is new and the file stays as it is.
    run = Cli(app, {"import", "--append", "week2.csv", "pick.dmg"});
    EXPECT_EQ(run.out, "pick.dmg: 4 drawings read, 0 written (none after its last record), 0 skipped\n" + columns);

    // Histories that disagree about the file's last day, and a three-number source.
    app.WriteFile("other.csv", "12/20/2026,Midday,5-5-5-5\n12/21/2026,Midday,6-6-6-6\n");
    run = Cli(app, {"import", "--append", "other.csv", "pick.dmg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quorvane: pick.dmg and other.csv disagree: its last drawing (12/20/2026, 4444) is not among the "
              "source's drawings of that day; nothing written\n");
    app.WriteFile("pick3.csv", "12/21/2026,Midday,5-5-5\n");
    run = Cli(app, {"import", "--append", "pick3.csv", "pick.dmg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quorvane: pick3.csv: a three-number history cannot go into the four-number game file pick.dmg\n");
    EXPECT_EQ(app.ReadFile("pick.dmg"), after);

    // A missing game file is simply made.
    EXPECT_EQ(Cli(app, {"import", "--append", "pick3.csv", "new.dmg"}).status, 0);
    EXPECT_EQ(app.ReadRecords("new.dmg"), (std::vector<Record>{Drawing("12/21/26", '5', '5', '5')}));
}

namespace {
// A state lottery's download as it comes: newest first, three drawings a day, the prize columns
// quoted; the 7/31 Night row doubled, as real downloads have it.
const char* const threeADay =
    "Date,Draw,DrawTime,Digit1,Digit2,Digit3,Winners,TotalPayout\n"
    "8/1/25,Night,11:34pm,7,9,0,\"1,048\",\"$76,295 \"\n"
    "8/1/25,Evening,6:59pm,6,4,8,\"1,767\",\"$171,499 \"\n"
    "8/1/25,Midday,12:29pm,7,6,3,\"1,596\",\"$147,641 \"\n"
    "7/31/25,Night,11:34pm,1,2,3,\"1,048\",\"$76,295 \"\n"
    "7/31/25,Night,11:34pm,1,2,3,\"1,048\",\"$76,295 \"\n"
    "7/31/25,Evening,6:59pm,4,4,4,\"1,767\",\"$171,499 \"\n";

const char* const wide =
    "Draw Date,Midday Daily #,Midday Daily Sum,Evening Daily #,Evening Daily Sum\n"
    "08/01/2025,407,11,123,6\n"
    "07/31/2025,555,15,,\n";
}  // namespace

TEST(CommandLine, ImportsEachShapeAndSaysWhatItTook) {
    TestApp app;
    app.WriteFile("pick3.csv", threeADay);
    app.WriteFile("wide.csv", wide);
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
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
        std::remove(app.PathOf("game.dmg").c_str());
        Outcome run = Cli(app, c.args);
        EXPECT_EQ(run.status, c.status) << c.args[1] << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[1];
        EXPECT_EQ(run.err, c.err) << c.args[1];
        if (c.records.empty())
            EXPECT_FALSE(app.Exists("game.dmg")) << c.args[1];
        else
            EXPECT_EQ(app.ReadRecords("game.dmg"), c.records) << c.args[1];
    }
}

TEST(CommandLine, ConflictingDrawingsStopTheImportUnlessSkipped) {
    TestApp app;
    app.WriteFile("pick.csv",
                  "Date,Draw,Numbers\n12/20/2026,Midday,555\n12/19/2026,Evening,407\n12/19/2026,Midday,111\n"
                  "12/19/2026,Evening,123\n12/18/2026,Evening,1x3\n");
    Outcome refused = Cli(app, {"import", "pick.csv", "pick.dmg"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "quorvane: pick.csv: 1 line cannot be read and 2 conflict, nothing written (--skip-bad drops them and "
              "writes the others)\n"
              "  line 6: \"1x3\" is not a drawing: 12/18/2026,Evening,1x3\n"
              "  lines 3 and 5: different drawings for one draw of 12/19/2026: Evening 407, Evening 123\n");
    EXPECT_FALSE(app.Exists("pick.dmg"));

    Outcome skipped = Cli(app, {"import", "--skip-bad", "pick.csv", "pick.dmg"});
    EXPECT_EQ(skipped.status, 0);
    EXPECT_EQ(skipped.out,
              "pick.dmg: 2 drawings read, 2 written, 3 skipped, 12/19/2026 to 12/20/2026\n"
              "columns: date Date, draw Draw, numbers Numbers\n");
    EXPECT_TRUE(skipped.err.starts_with("quorvane: pick.csv: skipped:\n  line 6: ")) << skipped.err;
    EXPECT_EQ(app.ReadRecords("pick.dmg"),
              (std::vector<Record>{Drawing("12/19/26", '1', '1', '1'), Drawing("12/20/26", '5', '5', '5')}));
}

// Each week's download of the same shape, newest first and overlapping the last, adds only its
// new drawings; the repeat inside the download changes nothing.
TEST(CommandLine, AppendTakesTheNextDownloadOfTheSameShape) {
    TestApp app;
    app.WriteFile("pick3.csv", threeADay);
    ASSERT_EQ(Cli(app, {"import", "pick3.csv", "pick3.dmg"}).status, 0);
    ASSERT_EQ(Cli(app, {"import", "--draw", "night", "pick3.csv", "night.dmg"}).status, 0);
    app.WriteFile("wide.csv", wide);
    ASSERT_EQ(Cli(app, {"import", "wide.csv", "wide.dmg", "--column", "Midday Daily #", "--column", "Evening Daily #"})
                  .status,
              0);

    app.WriteFile("later.csv",
                  "Date,Draw,DrawTime,Digit1,Digit2,Digit3,Winners,TotalPayout\n"
                  "8/2/25,Night,11:34pm,0,0,1,\"1,048\",\"$76,295 \"\n"
                  "8/2/25,Evening,6:59pm,0,0,2,\"1,767\",\"$171,499 \"\n"
                  "8/2/25,Midday,12:29pm,0,0,3,\"1,596\",\"$147,641 \"\n"
                  "8/1/25,Night,11:34pm,7,9,0,\"1,048\",\"$76,295 \"\n"
                  "8/1/25,Evening,6:59pm,6,4,8,\"1,767\",\"$171,499 \"\n"
                  "8/1/25,Evening,6:59pm,6,4,8,\"1,767\",\"$171,499 \"\n"
                  "8/1/25,Midday,12:29pm,7,6,3,\"1,596\",\"$147,641 \"\n");
    Outcome run = Cli(app, {"import", "--append", "later.csv", "pick3.dmg"});
    EXPECT_EQ(run.out,
              "pick3.dmg: 6 drawings read, 3 written, 0 skipped, 1 duplicate line dropped, 08/02/2025 to 08/02/2025\n"
              "columns: date Date, draw Draw + DrawTime, numbers Digit1-Digit3\n");
    const std::vector<Record> records = app.ReadRecords("pick3.dmg");
    ASSERT_EQ(records.size(), 8u);
    EXPECT_EQ(std::vector<Record>(records.begin() + 4, records.end()),
              (std::vector<Record>{Drawing("08/01/25", '7', '9', '0'), Drawing("08/02/25", '0', '0', '3'),
                                   Drawing("08/02/25", '0', '0', '2'), Drawing("08/02/25", '0', '0', '1')}));

    EXPECT_EQ(Cli(app, {"import", "--append", "--draw=Night", "later.csv", "night.dmg"}).status, 0);
    EXPECT_EQ(app.ReadRecords("night.dmg"),
              (std::vector<Record>{Drawing("07/31/25", '1', '2', '3'), Drawing("08/01/25", '7', '9', '0'),
                                   Drawing("08/02/25", '0', '0', '1')}));

    app.WriteFile("wide-later.csv",
                  "Draw Date,Midday Daily #,Midday Daily Sum,Evening Daily #,Evening Daily Sum\n"
                  "08/02/2025,999,27,000,0\n08/01/2025,407,11,123,6\n");
    EXPECT_EQ(Cli(app, {"import", "--append", "wide-later.csv", "wide.dmg", "--column", "Midday Daily #", "--column",
                        "Evening Daily #"})
                  .status,
              0);
    EXPECT_EQ(app.ReadRecords("wide.dmg"),
              (std::vector<Record>{Drawing("07/31/25", '5', '5', '5'), Drawing("08/01/25", '4', '0', '7'),
                                   Drawing("08/01/25", '1', '2', '3'), Drawing("08/02/25", '9', '9', '9'),
                                   Drawing("08/02/25", '0', '0', '0')}));
}

TEST(CommandLine, ExportThenImportGivesTheSameBytes) {
    TestApp app;
    const std::vector<std::vector<Record>> games = {
        {Drawing("12/31/99", '0', '1', '2'), Drawing("01/01/00", '4', '0', '7'), Drawing("01/01/00", '4', '0', '7'),
         Drawing("06/15/26", '9', '9', '9')},
        {Drawing("07/04/70", '1', '2', '3', '4'), Drawing("02/29/24", '0', '0', '0', '0')},
    };
    // A download's drawings, once in a game file, come back the same through an export.
    app.WriteFile("pick3.csv", threeADay);
    ASSERT_EQ(Cli(app, {"import", "pick3.csv", "pick3.dmg"}).status, 0);
    ASSERT_EQ(Cli(app, {"export", "pick3.dmg", "-o", "pick3-out.csv"}).status, 0);
    ASSERT_EQ(Cli(app, {"import", "pick3-out.csv", "again.dmg"}).status, 0);
    EXPECT_EQ(app.ReadFile("again.dmg"), app.ReadFile("pick3.dmg"));
    std::remove(app.PathOf("again.dmg").c_str());

    for (const auto& game : games) {
        app.WriteRecords("game.dmg", game);
        Outcome exported = Cli(app, {"export", "game.dmg", "-o", "game.csv"});
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.out, "");
        Outcome imported = Cli(app, {"import", "game.csv", "again.dmg"});
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(app.ReadFile("again.dmg"), app.ReadFile("game.dmg")) << app.ReadFile("game.csv");
        std::remove(app.PathOf("again.dmg").c_str());
    }
}

TEST(CommandLine, ExportsEachKindAsCsv) {
    TestApp app;
    Record bet = Drawing("", '1', '2', '3', ' ');
    Record wheel1 = Drawing("322z", '1', '1', '1');
    Record wheel2 = Drawing("322z", '3', '2', '1');
    app.WriteRecords("mine.dmb", {bet, Drawing("", '4', '5', '6', '7')});
    app.WriteRecords("w.dmw", {wheel1, wheel2});
    app.WriteRecords("odd.dmg", {Drawing("1,\"2\"", '1', '2', '3', '4')});
    app.WriteFile("odd.dmg", app.ReadFile("odd.dmg") + "partial");
    const struct {
        const char* file;
        std::string csv;
    } cases[] = {
        {"mine.dmb", "Record,Date,A,B,C,D\n1,,1,2,3,\n2,,4,5,6,7\n"},
        {"w.dmw", "Shape,Record,A,B,C,D\n322,1,1,1,1,\n322,2,3,2,1,\n"},
        {"odd.dmg", "Record,Date,A,B,C,D\n1,\"1,\"\"2\"\"\",1,2,3,4\n"},
    };
    for (const auto& c : cases) {
        Outcome run = Cli(app, {"export", c.file});
        EXPECT_EQ(run.status, 0) << c.file << run.err;
        EXPECT_EQ(run.out, c.csv) << c.file;
    }

    // Standard output that refuses the bytes is a failure, not a success.
    std::ostream broken(nullptr);
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine({"export", "mine.dmb"}, app.folder.path, broken, err), 1);
    EXPECT_EQ(err.str(), "quorvane: standard output: the CSV could not be written\n");
}

// A source that may not be read, and a game file that may not be written, which keeps its bytes.
TEST(CommandLine, PermissionsAreClearFailures) {
    std::optional<int> result = RunUnprivileged([] {
        TestApp app;
        app.WriteFile("locked.csv", download);
        app.WriteFile("open.csv", download);
        app.WriteFile("kept.dmg", std::string("01/01/26999A\0", 13));
        ::chmod(app.PathOf("locked.csv").c_str(), 0);
        ::chmod(app.PathOf("kept.dmg").c_str(), 0444);
        Outcome unreadable = Cli(app, {"import", "locked.csv", "new.dmg"});
        Outcome unwritable = Cli(app, {"import", "--append", "open.csv", "kept.dmg"});
        int failures = 0;
        if (unreadable.status != 1 || unreadable.err != "quorvane: locked.csv: Permission Denied\n") failures |= 1;
        if (unwritable.status != 1 || unwritable.err != "quorvane: kept.dmg: Permission Denied\n") failures |= 2;
        if (app.ReadFile("kept.dmg") != std::string("01/01/26999A\0", 13) || app.Exists("new.dmg")) failures |= 4;
        return failures;
    });
    if (!result) GTEST_SKIP() << "no unprivileged user to test permissions with";
    EXPECT_EQ(*result, 0);
}

// The built program takes the command line before the terminal: without one it still answers.
TEST(CommandLine, TheProgramAnswersWithoutATerminal) {
    const char* binary = std::getenv("QUORVANE_BIN");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "QUORVANE_BIN is not set";
    auto run = [&](const std::string& args, std::string& output) {
        CommandOutput run = RunCommand("'" + std::string(binary) + "' " + args + " </dev/null 2>&1");
        output += run.out;
        return ExitStatus(run.status);
    };
    std::string output;
    EXPECT_EQ(run("--version", output), 0);
    EXPECT_TRUE(output.starts_with("quorvane (Quorvane Daily) 1.0a, ")) << output;
    output.clear();
    EXPECT_EQ(run("import", output), 2);
    EXPECT_TRUE(output.starts_with("quorvane: import needs SOURCE and GAME.dmg\nusage: quorvane\n")) << output;
}

// The full-screen program prepared an insert; an import adds to the file meanwhile. The import
// is kept and the insert refused.
TEST(CommandLine, AnImportWhileTheProgramPreparesAChangeIsKept) {
    TestApp app;
    std::vector<Record> old = {Drawing("12/30/26", '1', '2', '3', '4'), Drawing("12/31/26", '4', '4', '4', '4')};
    app.WriteRecords("pick.dmg", old);
    app.WriteFile("next.csv", "Date,Numbers\n01/01/2027,5-5-5-5\n");
    app.state.currentFileName = "pick.dmg";
    app.Type("i1{Enter}3{Enter}7{Enter}5{Enter}9876");
    app.terminal.Meanwhile([&] { EXPECT_EQ(Cli(app, {"import", "--append", "next.csv", "pick.dmg"}).status, 0); });
    app.Type("{Enter}");
    std::string status;
    app.terminal.Meanwhile([&] { status = Status(app); });
    app.Type("x{Esc}");
    EXPECT_TRUE(app.Run([](App& a) { BrowseRecords(a, FileKind::game); }));
    EXPECT_EQ(status, "FILE CHANGED BY ANOTHER PROGRAM - NOTHING WRITTEN... PRESS A KEY");
    old.push_back(Drawing("01/01/27", '5', '5', '5', '5'));
    EXPECT_EQ(app.ReadRecords("pick.dmg"), old);
}

namespace {
// Sparse: bytes of zeros that take no room on the disk.
void WriteSparse(const TestApp& app, std::string_view name, off_t size) {
    app.WriteFile(name, "");
    ASSERT_EQ(::truncate(app.PathOf(name).c_str(), size), 0);
}

// count lines of the one drawing, a draw number before each: the same line twice without a draw
// time would be refused, a repeat or two drawings alike.
std::string Lines(std::string_view line, int count) {
    std::string text;
    text.reserve((line.size() + 8) * static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) text.append(std::to_string(i)).append(",").append(line);
    return text;
}
}  // namespace

TEST(CommandLine, AnImportStopsAtTheLargestRecordNumber) {
    TestApp app;
    app.WriteFile("many.csv", Lines("01/01/2000,123\n", maxRecordCount));
    Outcome run = Cli(app, {"import", "many.csv", "many.dmg"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::filesystem::file_size(app.PathOf("many.dmg")), std::uintmax_t{maxRecordCount} * recordSize);

    app.WriteFile("more.csv", Lines("01/01/2000,123\n", maxRecordCount + 1));
    run = Cli(app, {"import", "more.csv", "more.dmg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quorvane: more.dmg: would hold 1000000 records, more than the 999999 a game file holds; nothing "
              "written\n");
    EXPECT_FALSE(app.Exists("more.dmg"));

    // Appending: a file one record short of full takes one drawing more, not two.
    WriteSparse(app, "near.dmg", off_t{maxRecordCount - 2} * recordSize);
    app.WriteFile("near.dmg", app.ReadFile("near.dmg") + EncodedRecords({Drawing("12/31/26", '1', '2', '3', '4')}));
    const std::string near = app.ReadFile("near.dmg");
    app.WriteFile("two.csv", "12/31/2026,1-2-3-4\n01/01/2027,5-5-5-5\n01/02/2027,6-6-6-6\n");
    run = Cli(app, {"import", "--append", "two.csv", "near.dmg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("quorvane: near.dmg: would hold 1000000 records")) << run.err;
    EXPECT_EQ(app.ReadFile("near.dmg"), near);
    app.WriteFile("one.csv", "12/31/2026,1-2-3-4\n01/01/2027,5-5-5-5\n");
    EXPECT_EQ(Cli(app, {"import", "--append", "one.csv", "near.dmg"}).status, 0);
    EXPECT_EQ(std::filesystem::file_size(app.PathOf("near.dmg")), std::uintmax_t{maxRecordCount} * recordSize);
}

TEST(CommandLine, SizesAreCheckedBeforeAnythingIsRead) {
    TestApp app;
    WriteSparse(app, "huge.dmb", off_t{20} << 30);
    WriteSparse(app, "huge.dmg", off_t{20} << 30);
    WriteSparse(app, "huge.csv", off_t{300} << 20);
    app.WriteFile("pick.csv", download);
    ASSERT_EQ(::mkfifo(app.PathOf("pipe.csv").c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"export", "huge.dmb"},
         "quorvane: huge.dmb: more than 999999 records, the most a record file holds; not read\n"},
        {{"import", "--append", "pick.csv", "huge.dmg"},
         "quorvane: huge.dmg: more than 999999 records, the most a record file holds; not read\n"},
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
        Outcome run = Cli(app, c.args);
        EXPECT_EQ(run.status, 1) << c.args[1];
        EXPECT_EQ(run.err, c.err);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.args[1];
    }
    EXPECT_FALSE(app.Exists("new.dmg"));
    EXPECT_EQ(std::filesystem::file_size(app.PathOf("huge.dmg")), std::uintmax_t{20} << 30);
}

TEST(CommandLine, StandardInputIsReadWithTheSameBound) {
    const char* binary = std::getenv("QUORVANE_BIN");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "QUORVANE_BIN is not set";
    TestApp app;
    const std::string in = "cd '" + app.folder.path.string() + "' && ";
    CommandOutput run = RunCommand(in + "printf '01/01/2000,123\\n' | '" + binary + "' import - pick.dmg 2>&1");
    EXPECT_EQ(ExitStatus(run.status), 0) << run.out;
    EXPECT_EQ(run.out,
              "pick.dmg: 1 drawing read, 1 written, 0 skipped, 01/01/2000 to 01/01/2000\n"
              "columns: by the shape of each line (no header)\n");
    run = RunCommand(in + "head -c 300000000 /dev/zero | '" + binary + "' import - big.dmg 2>&1");
    EXPECT_EQ(ExitStatus(run.status), 1);
    EXPECT_EQ(run.out, "quorvane: -: larger than 256 MB, the most an import reads; nothing written\n");
    EXPECT_FALSE(app.Exists("big.dmg"));
}

TEST(CommandLine, WhatAFileSaysReachesTheTerminalEscaped) {
    TestApp app;
    using namespace std::string_literals;
    app.WriteFile("evil.csv",
                  "Date,Numbers\n"
                  "12/01/2026,\x1b"
                  "c\x07\n"                             // resets the terminal, rings
                  "12/02/2026,\x1b[2J\xff\xc3\xa9\\\n"  // clears the screen; bad and good UTF-8
                  "12/03/2026,\0\xc2\x9b"
                  "1m\n"s);  // a NUL and a C1 control
    Outcome run = Cli(app, {"import", "evil.csv", "evil.dmg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quorvane: evil.csv: 3 lines cannot be read, nothing written (--skip-bad writes the others)\n"
              "  line 2: \"\\x1bc\\x07\" is not a drawing: 12/01/2026,\\x1bc\\x07\n"
              "  line 3: \"\\x1b[2J\\xff\xc3\xa9\\\\\" is not a drawing: 12/02/2026,\\x1b[2J\\xff\xc3\xa9\\\\\n"
              "  line 4: \"\\x00\\xc2\\x9b1m\" is not a drawing: 12/03/2026,\\x00\\xc2\\x9b1m\n");
    // A name given on the command line is quoted the same way.
    EXPECT_EQ(Cli(app, {"import", "a\x1b[2Jb.csv", "x.dmg"}).err, "quorvane: a\\x1b[2Jb.csv: File Not Found\n");
}

TEST(CommandLine, WorkFilesAKilledCommandLeftGoBeforeAWrite) {
    TestApp app;
    app.WriteFile("pick.csv", download);
    app.WriteFile(".quorvane-stale1", "left by a kill");
    app.WriteFile(".quorvane-held01", "another program's");
    int other = ::open(app.PathOf(".quorvane-held01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_EQ(Cli(app, {"import", "pick.csv", "pick.dmg"}).status, 0);
    EXPECT_EQ(FileNamesIn(app.folder.path), (std::set<std::string>{".quorvane-held01", "pick.csv", "pick.dmg"}));
    app.WriteFile(".quorvane-stale2", "left by a kill");
    EXPECT_EQ(Cli(app, {"export", "pick.dmg", "-o", "pick-out.csv"}).status, 0);
    EXPECT_FALSE(app.Exists(".quorvane-stale2"));
    EXPECT_TRUE(app.Exists(".quorvane-held01"));
    ::close(other);
}
