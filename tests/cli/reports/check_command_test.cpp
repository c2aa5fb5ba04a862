/*
 * Checks four tickets against six drawings with known results and compares what check prints as
 * text, CSV and JSON, with and without a play to pay for. The Table fixture writes both files, and
 * the tests narrow the range or add options to get other listings from the same data. The simulate
 * tests reuse its tickets: they build the same drawings from the seed and expect the wins, totals
 * and match counts to agree with check and CountMatches. Expected sums come from the table worked
 * out above the fixture, so a change to its records changes the figures throughout.
 */
#include "cli/reports/check_command.h"

#include <gtest/gtest.h>

#include "bets/check_bets.h"
#include "cli/cli_fixture.h"
#include "support/mini_json.h"

namespace {
// Builds a bet record from its digits, with no date. Three characters leave the mark for no number
// in position D, which makes it a three-number ticket. At least three are required, as the first
// three are read without a look at the length; a character that is no digit goes in as it is,
// which is how the damaged ticket 12x is made.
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
    // The app is declared below but is built before this body runs, so its folder is ready to take
    // the files.
    Table() {
        app.WriteRecords("g.dmg", {Drawing("01/01/24", '1', '2', '3', '4'), Drawing("01/02/24", '4', '3', '2', '1'),
                                   Drawing("01/03/24", '1', '1', '2', '5'), Drawing("01/04/24", '1', '2', '1', '5'),
                                   Drawing("01/05/24", '2', '1', '1', '9'), Drawing("01/06/24", '1', '2', '3', '9')});
        app.WriteRecords("b.dmb", {Ticket("1234"), Ticket("123"), Ticket("112"), Ticket("9999")});
    }
    TestApp app;
};
}  // namespace

// Wins are listed by ticket and, within a ticket, by record; a ticket without one gets a single
// "no win" line. A box win needs the ticket's numbers in another order: 1234 has 24 orders, 112
// only 3. Total leaves out Match 0: 9 + 2 + 4 + 1 = 16, and with the 8 that is the 24 pairs of
// four tickets and six drawings.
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
    // Index is the number of positions matched, 0 to 4.
    EXPECT_EQ(counts.summary.byMatches, (std::array<std::int64_t, 5>{8, 9, 2, 4, 1}));

    // --since 01/04/2024 starts at record 4, and the listing keeps the numbers of the file instead
    // of counting from 1. Tickets 1 and 4 win nothing in records 4 to 6, so --wins-only drops them
    // from the list; they still count in the summary, where 3 + 9 makes the 12 pairs of four
    // tickets and three drawings.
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

    // Record 6 alone, 1239, matches the tickets in 3, 3, 1 and 1 positions: two under Match 1 and
    // two under Match 3. --summary leaves out the list of tickets but keeps the title with the
    // range.
    const CliRun summary = Cli(table.app, {"check", "b.dmb", "g.dmg", "--recent", "1", "--summary"});
    EXPECT_EQ(summary.out,
              "HISTORY CHECK: B.DMB AGAINST G.DMG, RECORDS 6 TO 6\n"
              "RESULTS OF HISTORY CHECK.  1 GAME RECORDS SEARCHED.\n"
              "     Match 0     Match 1     Match 2     Match 3     Match 4       Total\n"
              "           0           2           0           2           0           4\n");
}

// The same wins played: straight pays 1234 on 1 (5000), 123 on 1 and 6 (2 x 500), 112 on 3
// (500); box pays 1234 twice at 24 ways (2 x 200), 123 twice at 6 (2 x 80), 112 three times at
// 3 (3 x 160); combo the half of each, the exact orders half the straight besides. Each of the
// four tickets is played on each of the six drawings: 24 plays.
TEST(CheckCommand, WhatThePlaysPaid) {
    Table table;
    // The line is the whole account of a play. Half the stake halves spent and won alike: 12 and
    // 520 for the box instead of 24 and 1040.
    const struct {
        std::vector<std::string> args;
        std::string line;
    } plays[] = {
        {{"--play", "straight"}, "PLAY straight, STAKE 1 A TICKET A DRAWING: SPENT 24  WON 6500  NET 6476\n"},
        {{"--play", "box"}, "PLAY box, STAKE 1 A TICKET A DRAWING: SPENT 24  WON 1040  NET 1016\n"},
        // 1234: 2600 + 100; 123: 2 x 290; 112: 330 + 2 x 80.
        {{"--play", "combo"}, "PLAY combo, STAKE 1 A TICKET A DRAWING: SPENT 24  WON 3770  NET 3746\n"},
        {{"--play", "box", "--stake", "0.50"}, "PLAY box, STAKE 0.5 A TICKET A DRAWING: SPENT 12  WON 520  NET 508\n"},
    };
    for (const auto& play : plays) {
        std::vector<std::string> args = {"check", "b.dmb", "g.dmg"};
        args.insert(args.end(), play.args.begin(), play.args.end());
        const CliRun run = Cli(table.app, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(Contains(run.out, play.line)) << run.out;
        // The account has to stand under the summary too, where no wins are listed.
        args.push_back("--summary");
        EXPECT_TRUE(Contains(Cli(table.app, args).out, play.line));
    }
    // A straight play lists only the exact orders; a box play pays its box for them too.
    const CliRun straight = Cli(table.app, {"check", "b.dmb", "g.dmg", "--play", "straight", "--wins-only"});
    // With a play the listing gains the PAID column. The 5000 and the 500 are the straight prizes
    // of a four-number and a three-number ticket at stake 1.
    EXPECT_TRUE(Contains(straight.out,
                         "TICKET  NUMBERS  WIN              PAID  RECORD  DATE\n"
                         "000001  1 2 3 4  straight         5000  000001  01/01/24\n"
                         "000002  1 2 3    straight          500  000001  01/01/24\n"))
        << straight.out;
    // Ticket 1 has its numbers in another order on record 2; a straight play pays nothing for
    // that, so the win is not listed.
    EXPECT_FALSE(Contains(straight.out, "box 24-way"));
    // Three-number wins are counted apart from four-number ones: 123 twice and 112 once make 3 x
    // 500 = 1500, and with 5000 for 1234 the play wins 6500.
    EXPECT_TRUE(Contains(straight.out,
                         "WINS                    COUNT          PAID\n"
                         "pick-3 straight             3          1500\n"
                         "pick-4 straight             1          5000\n"
                         "PLAY straight, STAKE 1 A TICKET A DRAWING: SPENT 24  WON 6500  NET 6476\n"))
        << straight.out;
    // On record 1 the ticket 1234 hits in exact order and is named straight, but the box play pays
    // it 200, the same as the other order on record 2.
    const CliRun box = Cli(table.app, {"check", "b.dmb", "g.dmg", "--play", "box", "--format", "csv"});
    EXPECT_TRUE(Contains(box.out,
                         "ticket,numbers,win,box_ways,paid,record,date\n"
                         "1,1234,straight,24,200,1,01/01/24\n"
                         "1,1234,box,24,200,2,01/02/24\n"))
        << box.out;
    // A ticket without a win keeps its row with win, paid, record and date empty. Its ways are 1,
    // as four equal numbers have one order.
    EXPECT_TRUE(Contains(box.out, "4,9999,,1,,,\n"));

    // A prize file replaces the table: what it leaves out pays nothing.
    table.app.WriteFile("half.csv", "play,payout\npick-3 straight,250\npick-4 box 24-way,100.50\n");
    // At stake 2 the combo puts 1 on the straight and 1 on the box, so prizes count once in full.
    // The file names no pick-4 straight, hence the 0 in the sum below.
    const CliRun file = Cli(table.app, {"check", "b.dmb", "g.dmg", "--play", "combo", "--prizes", "half.csv", "--stake",
                                        "2", "--format", "json", "--wins-only"});
    EXPECT_EQ(file.status, 0) << file.err;
    const JsonValue document = JsonReader::Read(file.out);
    // 1234: (0 + 100.5) + 100.5; 123: 2 x 250; 112: 250.
    EXPECT_EQ(document["won"].text, "951");
    // Four tickets on six drawings at 2 each.
    EXPECT_EQ(document["spent"].text, "48");
    // The first row is ticket 1 on record 1, the exact order: nothing for its straight half, 100.5
    // for its box half.
    EXPECT_EQ(document["rows"].items[0]["paid"].text, "100.5");

    table.app.WriteFile("bad.csv", "pick-3 straight,250\npick-3 straight,300\n");
    // Status 2 answers options that are wrong by themselves, such as a stake without a play;
    // status 1 answers a prize file that is missing or names a play twice.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } refusals[] = {
        {{"--play", "exacta"}, 2, "--play takes straight, box or combo, not \"exacta\""},
        {{"--stake", "2"}, 2, "--stake needs --play straight, box or combo"},
        {{"--play", "box", "--stake", "0"}, 2, "--stake takes an amount from 0.01 to 10000"},
        {{"--play", "box", "--prizes", "bad.csv"}, 1, "quorvane: bad.csv: line 2: pick-3 straight is given twice\n"},
        {{"--play", "box", "--prizes", "none.csv"}, 1, "quorvane: none.csv: File Not Found\n"},
    };
    for (const auto& r : refusals) {
        std::vector<std::string> args = {"check", "b.dmb", "g.dmg"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        const CliRun run = Cli(table.app, args);
        EXPECT_EQ(run.status, r.status);
        EXPECT_TRUE(Contains(run.err, r.err)) << run.err;
    }
}

// Separates the two ways of counting. A win needs all positions the ticket plays, while the
// summary counts positions that agree, win or not: 1234 has three on the first drawing and goes
// under Match 3 without a win.
TEST(CheckCommand, ThreeNumbersAgainstFour) {
    TestApp app;
    app.WriteRecords("three.dmg", {Drawing("01/01/24", '1', '2', '3'), Drawing("01/02/24", '3', '2', '1'),
                                   Drawing("01/03/24", '7', '7', '7')});
    // A four-number ticket never wins against a drawing without D; a three-number one plays A to C,
    // a ticket of three equal numbers has one order only, and a damaged one wins nothing.
    app.WriteRecords("b.dmb", {Ticket("1234"), Ticket("123"), Ticket("777"), Ticket("7777"), Ticket("12x")});
    const CliRun run = Cli(app, {"check", "b.dmb", "three.dmg", "--wins-only"});
    EXPECT_EQ(run.status, 0) << run.err;
    // --wins-only leaves out 1234, 7777 and 12x, which win nothing, yet the tickets keep their
    // numbers from the bet file: 123 is still 000002. The exact order of 777 is named straight and
    // no box stands beside it.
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

// The same wins for other programs: numbers without leading zeros or spaces, and no paid column as
// long as no play is given. box_ways belongs to the ticket, not to the win, so a straight row
// carries it too: 24 for 1234 on record 1.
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
    // The summary is one row under its heading, with the counts of tickets and drawings ahead of
    // the matches.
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
    // Two wins for 1234, two for 123 and three for 112. The test stops here on any other count, as
    // the checks below read the seventh row.
    ASSERT_EQ(rows.size(), 7u);
    // The last row is the last win of ticket 3: 112 against 2119, box on record 5.
    EXPECT_EQ(rows[6]["numbers"].text, "112");
    EXPECT_EQ(rows[6]["win"].text, "box");
    EXPECT_EQ(rows[6]["record"].text, "5");
    EXPECT_EQ(rows[6]["date"].text, "01/05/24");
}

// Wrong options give status 2, files that cannot serve give 1. The order of the two files matters:
// with the game first, its name is refused as that of a bet file. The simulate cases show that
// --draws is required and that range options are not for it, since it has no game file to take a
// range of.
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
        {{"simulate", "b.dmb", "--draws", "5", "--last", "2"},
         2,
         "--last belongs to report, search, check and dashboard"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli(table.app, c.args);
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args);
        EXPECT_TRUE(Contains(run.err, c.err)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // Asking for a missing bet file must not leave an empty one behind.
    EXPECT_FALSE(table.app.Exists("none.dmb"));
}

// simulate lists its wins as check does: every win against the same drawings is one that
// check finds in a game file of those drawings.
TEST(SimulateCommand, WinsAreTheWinsOfCheckOnTheSameDrawings) {
    Table table;
    // Count and seed have to be the same as in the simulate arguments below, or the two commands
    // would look at different drawings.
    const DrawingList drawings = MakeRandomDrawings(2000, 5);
    std::vector<Record> game;
    // A drawing is packed in one word, position A in the lowest byte and D in the highest. The
    // date is only there to fill the record; the comparison leaves that column out.
    for (std::uint32_t word : drawings)
        game.push_back(Drawing("01/01/24", static_cast<char>(word), static_cast<char>(word >> 8),
                               static_cast<char>(word >> 16), static_cast<char>(word >> 24)));
    table.app.WriteRecords("same.dmg", game);
    // The order counts: further down --wins-only is taken off the end, and the format and the last
    // option are replaced by their place from the end.
    const std::vector<std::string> play = {"--play", "combo", "--format", "csv", "--wins-only"};
    std::vector<std::string> simulate = {"simulate", "b.dmb", "--draws", "2000", "--seed", "5"};
    std::vector<std::string> check = {"check", "b.dmb", "same.dmg"};
    simulate.insert(simulate.end(), play.begin(), play.end());
    check.insert(check.end(), play.begin(), play.end());
    const auto simulated = CsvRows(Cli(table.app, simulate).out);
    const auto checked = CsvRows(Cli(table.app, check).out);
    // Guards against two empty lists agreeing; more than ten rows, heading included, make the
    // comparison mean something.
    ASSERT_GT(simulated.size(), 10u);
    ASSERT_EQ(simulated.size(), checked.size());
    EXPECT_EQ(simulated[0],
              (std::vector<std::string>{"ticket", "numbers", "win", "box_ways", "paid", "drawing", "drawn"}));
    // Starts at 1 because row 0 is the heading, and the two commands name their last two columns
    // differently.
    for (size_t r = 1; r < simulated.size(); ++r) {
        // Ticket, numbers, win, ways and paid alike; the drawing is the record.
        EXPECT_EQ(std::vector<std::string>(simulated[r].begin(), simulated[r].begin() + 6),
                  std::vector<std::string>(checked[r].begin(), checked[r].begin() + 6));
        // Drawings are numbered from 1 in the listing and from 0 in the list, so drawing 1 is
        // drawings[0].
        const std::uint32_t word = drawings[static_cast<size_t>(std::stoi(simulated[r][5]) - 1)];
        // The last column shows the drawn numbers from A to D, unpacked here in the same byte
        // order as for the game file.
        EXPECT_EQ(simulated[r][6], (std::string{static_cast<char>(word), static_cast<char>(word >> 8),
                                                static_cast<char>(word >> 16), static_cast<char>(word >> 24)}));
    }
    // Without --wins-only the wins by kind, with what they paid; the same totals as check's.
    simulate.pop_back();
    const CliRun kinds = Cli(table.app, simulate);
    EXPECT_TRUE(kinds.out.starts_with("kind,wins,paid\npick-3 straight,")) << kinds.out;
    // With --wins-only gone, the last argument of simulate is the format.
    simulate[simulate.size() - 1] = "json";
    // check still ends in --wins-only, which gives way to --summary; the format is the argument
    // before it.
    check[check.size() - 1] = "--summary";
    check[check.size() - 2] = "json";
    const JsonValue simulatedTotals = JsonReader::Read(Cli(table.app, simulate).out);
    const JsonValue checkedTotals = JsonReader::Read(Cli(table.app, check).out);
    // simulate has its totals at the top of the document, check --summary in the first and only
    // row read here.
    EXPECT_EQ(simulatedTotals["won"].text, checkedTotals["rows"].items[0]["won"].text);
    EXPECT_EQ(simulatedTotals["spent"].text, checkedTotals["rows"].items[0]["spent"].text);
}

// A seed fixes the whole output, not just the counts: two runs with 77 must agree to the last
// character. The counts are also worked out apart from the command, by CountMatches over the
// drawings made from the same seed.
TEST(SimulateCommand, TheSeedGivesTheDrawings) {
    Table table;
    const CliRun seeded = Cli(table.app, {"simulate", "b.dmb", "--draws", "500", "--seed", "77"});
    EXPECT_EQ(seeded.status, 0) << seeded.err;
    EXPECT_EQ(Cli(table.app, {"simulate", "b.dmb", "--draws", "500", "--seed", "77"}).out, seeded.out);
    const CheckCounts counts = CountMatches(table.app.ReadRecords("b.dmb"), MakeRandomDrawings(500, 77));
    std::string numbers;
    // Leaves a comma after the last count as well, which the total then follows in the expected
    // row.
    for (std::int64_t m : counts.summary.byMatches) numbers += testing::PrintToString(m) + ",";
    // Options joined to their values by an equals sign must give the same run as separate ones.
    const CliRun csv =
        Cli(table.app, {"simulate", "b.dmb", "--draws=500", "--seed=77", "--summary", "--format", "csv"});
    EXPECT_EQ(csv.out, "tickets,drawings,seed,match_0,match_1,match_2,match_3,match_4,total\n4,500,77," + numbers +
                           std::to_string(counts.summary.Total()) + "\n");
    EXPECT_TRUE(seeded.out.starts_with("DRAWING SIMULATION: B.DMB, SEED 77\nWINS ")) << seeded.out;
    EXPECT_TRUE(Contains(seeded.out, "\nRESULTS OF 500 SIMULATED DRAWINGS.   4 BET RECORDS SEARCHED.\n"));

    // Without a seed each run takes its own, and says which.
    const CliRun one = Cli(table.app, {"simulate", "b.dmb", "--draws", "500"});
    const CliRun two = Cli(table.app, {"simulate", "b.dmb", "--draws", "500"});
    // Compares the title lines alone, where the seed is named.
    EXPECT_NE(one.out.substr(0, one.out.find('\n')), two.out.substr(0, two.out.find('\n')));
    const std::string seedLine = one.out.substr(0, one.out.find('\n'));
    // The seed is the last word of the title: "DRAWING SIMULATION: B.DMB, SEED 77" gives "77".
    const std::string seed = seedLine.substr(seedLine.rfind(' ') + 1);
    // A run without a seed can be had again from its title: the seed given back yields the same
    // text throughout.
    EXPECT_EQ(Cli(table.app, {"simulate", "b.dmb", "--draws", "500", "--seed", seed}).out, one.out);
}
