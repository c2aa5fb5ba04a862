/*
 * Tests how often two further numbers are drawn together with a target number, from the bare
 * matrix to printout and screen. TallyDrawings goes over the drawings once, and ComputeTriples
 * takes the matrix for a given target from that tally, one row per second number and one column
 * per third. The screen tests type two Enters for the record range and a digit for the target,
 * then read the screen as it stands when the keys run out.
 */
#include <gtest/gtest.h>

#include "analysis/reference_reports.h"
#include "analysis/triples.h"
#include "drawing_sets.h"

using drawings::History;
using drawings::Lines;
using drawings::UseGame;

TEST(Triples, CountsEachDrawingOnceACell) {
    using Cells = std::vector<std::pair<int, int>>;  // (pair, third) cells holding 1
    // One 5 is taken out as the target, and each ordered couple of the numbers left marks a cell.
    // 5512 leaves 5, 1 and 2, hence six cells; 5133 leaves 1, 3 and 3, and (3, 3) is marked
    // because two 3s remain.
    const struct {
        std::vector<std::string> drawings;
        Cells ones;
    } cases[] = {
        {{"5127"}, {{1, 2}, {1, 7}, {2, 1}, {2, 7}, {7, 1}, {7, 2}}},
        {{"5133"}, {{1, 3}, {3, 1}, {3, 3}}},  // the two 3s count once in (1, 3)
        {{"5512"}, {{5, 1}, {5, 2}, {1, 5}, {1, 2}, {2, 5}, {2, 1}}},
        {{"1234"}, {}},
        {{"512"}, {{1, 2}, {2, 1}}},  // three numbers: D's mark counts nowhere shown
        {{"1250"}, {{1, 2}, {1, 0}, {2, 1}, {2, 0}, {0, 1}, {0, 2}}},
    };
    for (const auto& c : cases) {
        TriplesMatrix got = ComputeTriples(TallyDrawings(History(c.drawings)), 5);
        TriplesMatrix want;
        for (auto [j, x] : c.ones) want.counts[j][x] = 1;
        EXPECT_EQ(got.counts, want.counts) << c.drawings[0];
    }
    // Another target starts from nothing.
    const DrawingTally tally = TallyDrawings(History({"5127", "5133"}));
    // For target 3 the drawing 5133 leaves 5, 1 and 3, which marks [3][5]. Cell [1][2] holds 1 for
    // target 5, from 5127, and must be 0 here.
    EXPECT_EQ(ComputeTriples(tally, 3).counts[3][5], 1);
    EXPECT_EQ(ComputeTriples(tally, 3).counts[1][2], 0);
}

TEST(Triples, OnePassTallyAgreesWithTheRecordWalk) {
    for (std::uint64_t seed : {4u, 5u}) {
        for (bool three : {false, true}) {
            PositionHistory history = drawings::RandomHistory(3000, seed, three);
            const DrawingTally tally = TallyDrawings(history);
            for (int target = 0; target <= 9; ++target)
                EXPECT_EQ(ComputeTriples(tally, target).counts, reference::Triples(history, target).counts)
                    << seed << " " << three << " " << target;
        }
    }
}

TEST(Triples, PrintoutLineForLine) {
    TriplesMatrix matrix = ComputeTriples(TallyDrawings(History({"5127", "5127", "5133"})), 5);
    auto lines = TriplesPrintout(matrix, 4, 6);
    // Four heading lines, ten pair rows with pair 0 last, three empty lines and the form feed.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines.back(), "\f");
    EXPECT_EQ(lines[0], "TRIPLES REPORT: FIVES " + std::string(35, ' ') + "RECORDS 4 TO 6 ");
    EXPECT_EQ(lines[1], std::string(79, '-'));
    EXPECT_EQ(lines[2], "PAIR|   1    2    3    4    5    6    7    8    9    0");
    EXPECT_EQ(lines[3], std::string(79, '-'));
    EXPECT_EQ(lines[4], "5  1|   0    2    1    0    0    0    2    0    0    0  ");
    EXPECT_EQ(lines[13], "5  0|   0    0    0    0    0    0    0    0    0    0  ");
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[16], "");
}

TEST(TriplesScreen, ShowsTheMatrixOfTheTarget) {
    TestApp app("{Enter}{Enter}5");
    UseGame(app, {"5127", "5127", "5133", "1234"});
    EXPECT_FALSE(app.Run(TriplesReport, "game.dmg"));
    EXPECT_EQ(app.TrimmedRow(1), "  TRIPLES REPORT: FIVES" + std::string(36, ' ') + "RECORDS 1 TO 4");
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(2, 3, 13), " PAIR     1  ");
    EXPECT_EQ(app.Text(2, 67, 12), "0      PAIR ");
    // Row of pair 1: labels 5 1 at the left, 1 5 at the right; cells end under the numbers.
    EXPECT_EQ(app.Row(3), "    5 1     0     2     1     0     0     0     2     0     0     0       1 5   ");
    EXPECT_EQ(app.Text(12, 4, 4), " 5 0");
    EXPECT_EQ(app.Text(12, 74, 4), " 0 5");
    EXPECT_EQ(app.At(3, 4).bg, 0);
    EXPECT_EQ(app.At(3, 13).fg, 14);
    EXPECT_EQ(app.At(3, 13).bg, 1);
    EXPECT_EQ(app.Text(17, 5, 13), "EXPLANATION: ");
    EXPECT_EQ(app.At(17, 18).fg, 7);
    EXPECT_EQ(app.Text(20, 3, 1), "\xCC");
    EXPECT_EQ(app.At(24, 59).fg, 4);  // P on the key line
}

TEST(TriplesScreen, KeysTargetsPrintAndEsc) {
    // P beeps and prints nothing until a target is typed, and again after Esc, which leads back to
    // the record range and an empty matrix. Target 5 shows a 1 in row 4 from 5127; for target 3 no
    // drawing holds both 2 and 3.
    const struct {
        const char* keys;
        long beeps;
        bool printed;
        const char* row4;  // pair 2's cells for 1..3
    } cases[] = {
        {"p", 1, false, "                  "},
        {"5{PgDn}", 1, false, "     1     0     0"},
        {"5p", 0, true, "     1     0     0"},
        {"53", 0, false, "     0     0     0"},  // the new target replaces every cell
        {"5{Esc}{Enter}{Enter}p", 1, false, "                  "},
    };
    for (const auto& c : cases) {
        TestApp app(std::string("{Enter}{Enter}") + c.keys);
        UseGame(app, {"5127", "5133"});
        EXPECT_FALSE(app.Run(TriplesReport, "game.dmg")) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        EXPECT_EQ(!app.printer.output.empty(), c.printed) << c.keys;
        EXPECT_EQ(app.Text(4, 8, 18), c.row4) << c.keys;
        if (c.printed) {
            EXPECT_EQ(Lines(app.printer.output).size(), 18u);
            EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
        }
    }
}

TEST(TriplesScreen, LongCountsStayLeftOfThePairLabels) {
    // 1,500 drawings of 5 1 2 3 overflow "###" in two cells of pair 1: the row is one write, so
    // the cells behind each move right and keep their three blanks.
    std::vector<std::string> texts(1500, "5123");
    texts.push_back("5100");
    TestApp app("{Enter}{Enter}5");
    UseGame(app, texts);
    EXPECT_FALSE(app.Run(TriplesReport, "game.dmg"));
    // A cell normally takes six columns, but %1500 makes it eight, so each overflow moves the rest
    // of the row two columns to the right.
    EXPECT_EQ(app.Text(3, 8, 30), "     0   %1500   %1500     0  ");
    EXPECT_EQ(app.Text(3, 74, 4), " 1 5");

    // Every cell of pair 1 overflowing: the row stops short of the pair labels.
    std::vector<std::string> wide;
    // A drawing 5 1 x x adds one to cell (1, x), so 1000 of each bring all ten cells of pair 1 to
    // 1000.
    for (char x = '0'; x <= '9'; ++x) wide.insert(wide.end(), 1000, std::string("51") + x + x);
    TestApp full("{Enter}{Enter}5");
    UseGame(full, wide);
    EXPECT_FALSE(full.Run(TriplesReport, "game.dmg"));
    EXPECT_EQ(full.Text(3, 11, 24), "%1000   %1000   %1000   ");
    // At eight columns a cell the counts start at columns 11, 19 and so on up to 67; a ninth would
    // start at 75, behind the labels at 74, so the row ends after eight.
    EXPECT_EQ(full.Text(3, 67, 7), "%1000  ");
    EXPECT_EQ(full.Text(3, 74, 4), " 1 5");

    // Short counts after long ones leave nothing of them behind.
    texts.push_back("7777");
    TestApp after("{Enter}{Enter}57");
    UseGame(after, texts);
    EXPECT_FALSE(after.Run(TriplesReport, "game.dmg"));
    std::string zeros;
    for (int x = 0; x < 10; ++x) zeros += "  0   ";
    // Ten cells of six columns and three blanks cover columns 11 to 73, right up to the labels,
    // including the columns that the shifted counts of target 5 had reached.
    EXPECT_EQ(after.Text(3, 11, 63), zeros + "   ");
    EXPECT_EQ(after.Text(3, 74, 4), " 1 7");
}
