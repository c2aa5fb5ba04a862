#include "cli/reports/check_command.h"

#include <gtest/gtest.h>

#include "bets/check_bets.h"
#include "cli/cli_fixture.h"
#include "support/mini_json.h"

namespace {
Record Ticket(std::string_view numbers) {
    return Drawing("", numbers[0], numbers[1], numbers[2], numbers.size() > 3 ? numbers[3] : noNumberMark);
}

// Worked by hand. Against the six drawings, position by position:
//            1234  4321  1125  1215  2119  1239
//   1234       4     0     1     2     0     3    straight on 1, box on 2
//   123        3     0     1     2     0     3    straight on 1 and 6 (A to C)
//   112        1     1     3     1     1     1    straight on 3, box on 4 and 5 (three orders)
//   9999       0     0     0     0     1     1    nothing
// Match 0 to 4: 8, 9, 2, 4, 1; Total 16.
struct Table {
    Table() {
        app.WriteRecords("g.dmg", {Drawing("01/01/24", '1', '2', '3', '4'), Drawing("01/02/24", '4', '3', '2', '1'),
                                   Drawing("01/03/24", '1', '1', '2', '5'), Drawing("01/04/24", '1', '2', '1', '5'),
                                   Drawing("01/05/24", '2', '1', '1', '9'), Drawing("01/06/24", '1', '2', '3', '9')});
        app.WriteRecords("b.dmb", {Ticket("1234"), Ticket("123"), Ticket("112"), Ticket("9999")});
    }
    TestApp app;
};
}  // namespace

TEST(CheckCommand, WinsStraightAndBoxThenTheSummary) {
    Table table;
    const CliRun run = Cli(table.app, {"check", "b.dmb", "g.dmg"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "HISTORY CHECK: B.DMB AGAINST G.DMG, RECORDS 1 TO 6\n"
              "TICKET  NUMBERS  WIN         RECORD  DATE\n"
              "000001  1 2 3 4  straight    000001  01/01/24\n"
              "000001  1 2 3 4  box 24-way  000002  01/02/24\n"
              "000002  1 2 3    straight    000001  01/01/24\n"
              "000002  1 2 3    straight    000006  01/06/24\n"
              "000003  1 1 2    straight    000003  01/03/24\n"
              "000003  1 1 2    box 3-way   000004  01/04/24\n"
              "000003  1 1 2    box 3-way   000005  01/05/24\n"
              "000004  9 9 9 9  no win\n"
              "\n"
              "RESULTS OF HISTORY CHECK.  6 GAME RECORDS SEARCHED.\n"
              "     Match 0     Match 1     Match 2     Match 3     Match 4       Total\n"
              "           8           9           2           4           1          16\n");

    // The summary is the screen's own: the same counts through the same tables.
    const CheckCounts counts =
        CountMatches(table.app.ReadRecords("b.dmb"), LoadGameDrawings(table.app.folder.path, "g.dmg", 1, 6));
    EXPECT_EQ(counts.summary.byMatches, (std::array<std::int64_t, 5>{8, 9, 2, 4, 1}));

    const CliRun wins = Cli(table.app, {"check", "b.dmb", "g.dmg", "--since", "01/04/2024", "--wins-only"});
    EXPECT_EQ(wins.out,
              "HISTORY CHECK: B.DMB AGAINST G.DMG, RECORDS 4 TO 6\n"
              "TICKET  NUMBERS  WIN         RECORD  DATE\n"
              "000002  1 2 3    straight    000006  01/06/24\n"
              "000003  1 1 2    box 3-way   000004  01/04/24\n"
              "000003  1 1 2    box 3-way   000005  01/05/24\n"
              "\n"
              "RESULTS OF HISTORY CHECK.  3 GAME RECORDS SEARCHED.\n"
              "     Match 0     Match 1     Match 2     Match 3     Match 4       Total\n"
              "           3           5           2           2           0           9\n");

    const CliRun summary = Cli(table.app, {"check", "b.dmb", "g.dmg", "--recent", "1", "--summary"});
    EXPECT_EQ(summary.out,
              "HISTORY CHECK: B.DMB AGAINST G.DMG, RECORDS 6 TO 6\n"
              "RESULTS OF HISTORY CHECK.  1 GAME RECORDS SEARCHED.\n"
              "     Match 0     Match 1     Match 2     Match 3     Match 4       Total\n"
              "           0           2           0           2           0           4\n");
}

TEST(CheckCommand, ThreeNumbersAgainstFour) {
    TestApp app;
    app.WriteRecords("three.dmg", {Drawing("01/01/24", '1', '2', '3'), Drawing("01/02/24", '3', '2', '1'),
                                   Drawing("01/03/24", '7', '7', '7')});
    // A four-number ticket never wins against a drawing without D; a three-number one plays A to C,
    // a ticket of three equal numbers has one order only, and a damaged one wins nothing.
    app.WriteRecords("b.dmb", {Ticket("1234"), Ticket("123"), Ticket("777"), Ticket("7777"), Ticket("12x")});
    const CliRun run = Cli(app, {"check", "b.dmb", "three.dmg", "--wins-only"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(Contains(run.out,
                         "TICKET  NUMBERS  WIN         RECORD  DATE\n"
                         "000002  1 2 3    straight    000001  01/01/24\n"
                         "000002  1 2 3    box 6-way   000002  01/02/24\n"
                         "000003  7 7 7    straight    000003  01/03/24\n"
                         "\n"))
        << run.out;
    // 1234: 3, 1, 0 matches; 123: 3, 1, 0; 777: 0, 0, 3; 7777: 0, 0, 3 (its D never matches "A");
    // 12x: 2, 1, 0, as the history check counts it.
    EXPECT_TRUE(Contains(run.out, "           7           3           1           4           0           8\n"))
        << run.out;
}

TEST(CheckCommand, CsvAndJson) {
    Table table;
    const CliRun csv = Cli(table.app, {"check", "b.dmb", "g.dmg", "--last", "3", "--format", "csv"});
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out,
              "ticket,numbers,win,box_ways,record,date\n"
              "1,1234,straight,24,1,01/01/24\n"
              "1,1234,box,24,2,01/02/24\n"
              "2,123,straight,6,1,01/01/24\n"
              "3,112,straight,3,3,01/03/24\n"
              "4,9999,,1,,\n");
    const CliRun summary = Cli(table.app, {"check", "b.dmb", "g.dmg", "--summary", "--format", "csv"});
    EXPECT_EQ(summary.out,
              "tickets,drawings,match_0,match_1,match_2,match_3,match_4,total\n"
              "4,6,8,9,2,4,1,16\n");

    const CliRun json = Cli(table.app, {"check", "b.dmb", "g.dmg", "--wins-only", "--format", "json"});
    EXPECT_EQ(json.status, 0) << json.err;
    const JsonValue document = JsonReader::Read(json.out);
    EXPECT_EQ(document["bets"].text, "b.dmb");
    EXPECT_EQ(document["match_1"].text, "9");
    EXPECT_EQ(document["total"].text, "16");
    const auto& rows = document["rows"].items;
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[6]["numbers"].text, "112");
    EXPECT_EQ(rows[6]["win"].text, "box");
    EXPECT_EQ(rows[6]["record"].text, "5");
    EXPECT_EQ(rows[6]["date"].text, "01/05/24");
}

TEST(CheckCommand, Refusals) {
    Table table;
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"check", "b.dmb"}, 2, "quorvane: check needs BETS.dmb and GAME.dmg\n"},
        {{"check", "b.dmb", "g.dmg", "--summary", "--wins-only"}, 2, "--wins-only lists tickets, --summary none"},
        {{"check", "b.dmb", "g.dmg", "--format", "svg"}, 2, "--format takes text, csv or json, not \"svg\""},
        {{"check", "g.dmg", "b.dmb"}, 1, "quorvane: g.dmg: the name of a bet file ends in .dmb\n"},
        {{"check", "none.dmb", "g.dmg"}, 1, "quorvane: none.dmb: File Not Found\n"},
        {{"simulate", "b.dmb"}, 2, "simulate needs --draws N"},
        {{"simulate", "b.dmb", "--draws", "0"}, 2, "--draws takes a whole number from 1 to 999999"},
        {{"simulate", "b.dmb", "--draws", "5", "--seed", "-1"}, 2, "--seed takes a whole number from 0"},
        {{"simulate", "b.dmb", "--draws", "5", "--last", "2"}, 2, "--last belongs to report, check and dashboard"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli(table.app, c.args);
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
        EXPECT_TRUE(Contains(run.err, c.err)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(table.app.Exists("none.dmb"));
}

TEST(SimulateCommand, TheSeedGivesTheDrawings) {
    Table table;
    const CliRun seeded = Cli(table.app, {"simulate", "b.dmb", "--draws", "500", "--seed", "77"});
    EXPECT_EQ(seeded.status, 0) << seeded.err;
    EXPECT_EQ(Cli(table.app, {"simulate", "b.dmb", "--draws", "500", "--seed", "77"}).out, seeded.out);
    const CheckCounts counts = CountMatches(table.app.ReadRecords("b.dmb"), MakeRandomDrawings(500, 77));
    std::string numbers;
    for (std::int64_t m : counts.summary.byMatches) numbers += testing::PrintToString(m) + ",";
    const CliRun csv = Cli(table.app, {"simulate", "b.dmb", "--draws=500", "--seed=77", "--format", "csv"});
    EXPECT_EQ(csv.out, "tickets,drawings,seed,match_0,match_1,match_2,match_3,match_4,total\n4,500,77," + numbers +
                           std::to_string(counts.summary.Total()) + "\n");
    EXPECT_TRUE(Contains(seeded.out,
                         "DRAWING SIMULATION: B.DMB, SEED 77\n"
                         "RESULTS OF 500 SIMULATED DRAWINGS.   4 BET RECORDS SEARCHED.\n"));

    // Without a seed each run takes its own, and says which.
    const CliRun one = Cli(table.app, {"simulate", "b.dmb", "--draws", "500"});
    const CliRun two = Cli(table.app, {"simulate", "b.dmb", "--draws", "500"});
    EXPECT_NE(one.out.substr(0, one.out.find('\n')), two.out.substr(0, two.out.find('\n')));
    const std::string seedLine = one.out.substr(0, one.out.find('\n'));
    const std::string seed = seedLine.substr(seedLine.rfind(' ') + 1);
    EXPECT_EQ(Cli(table.app, {"simulate", "b.dmb", "--draws", "500", "--seed", seed}).out, one.out);
}
