/*
 * Checks the breakdown report at three levels: the computed counts, the screen and the printout.
 * The calculation tests feed drawings straight to ComputeBreakdown and read the figures by column.
 * The screen and print tests put a game into a TestApp, script the keys, run the report and then
 * read cells by row and column or the captured printer output. In those scripts the first two
 * Enters accept the offered record range, and what follows goes to the finished report.
 */
#include <gtest/gtest.h>

#include "analysis/breakdown.h"
#include "console/failure.h"
#include "drawing_sets.h"
#include "support/test_app.h"

using drawings::History;
using drawings::Lines;
using drawings::UseGame;

// Columns 0 to 4 are A, B, C, D and ALL. A percentage is taken over the numbers counted in that
// column, so ALL divides by three or four times the drawings, but the average of ALL is the sum of
// a whole drawing: 123 and 456 give 21 / 2 = 10.5. In the last case D averages (4 + 11) / 2 = 7.5,
// and 7 of 8 numbers are even, which is 87.5 percent.
TEST(Breakdown, CountsEvenOddAndAverages) {
    using Column = std::array<float, breakdownColumns>;
    const struct {
        const char* name;
        std::vector<std::string> drawings;
        bool hasD;
        std::array<std::int32_t, breakdownColumns> even;
        Column evenPercent, oddPercent, average;
    } cases[] = {
        {"one drawing 1-2-3-4",
         {"1234"},
         true,
         {0, 1, 0, 1, 2},
         {0, 100, 0, 100, 50},
         {100, 0, 100, 0, 50},
         {1, 2, 3, 4, 10}},
        {"three numbers: ALL over three positions",
         {"123", "456"},
         false,
         {1, 1, 1, 0, 3},
         {50, 50, 50, 0, 50},
         {50, 50, 50, 0, 50},
         {2.5f, 3.5f, 4.5f, 0, 10.5f}},
        {"three numbers, odd ALL",
         {"120"},
         false,
         {0, 1, 1, 0, 2},
         {0, 100, 100, 0, 200.0f / 3},
         {100, 0, 0, 0, 100.0f / 3},
         {1, 2, 0, 0, 3}},
        // D is counted from the first record on; a later three-number drawing's mark is odd and 11.
        {"D in the first record only",
         {"0004", "000"},
         true,
         {2, 2, 2, 1, 7},
         {100, 100, 100, 50, 87.5f},
         {0, 0, 0, 50, 12.5f},
         {0, 0, 0, 7.5f, 7.5f}},
    };
    for (const auto& c : cases) {
        // A game counts as having D by its first drawing, which is why "0004" followed by "000"
        // expects hasD to be true.
        const BreakdownStats stats = ComputeBreakdown(History(c.drawings));
        EXPECT_EQ(stats.hasPositionD, c.hasD) << c.name;
        for (int col = 0; col < breakdownColumns; ++col) {
            const BreakdownFigures f = MakeBreakdownFigures(stats, col);
            const auto i = static_cast<size_t>(col);
            EXPECT_EQ(f.even, c.even[i]) << c.name << " " << col;
            EXPECT_FLOAT_EQ(f.evenPercent, c.evenPercent[i]) << c.name << " " << col;
            EXPECT_FLOAT_EQ(f.oddPercent, c.oddPercent[i]) << c.name << " " << col;
            EXPECT_FLOAT_EQ(f.average, c.average[i]) << c.name << " " << col;
        }
    }
}

TEST(Breakdown, CountsPastSixteenBitsAndAveragesExactly) {
    // Sums of 36 million would lose units in a single-precision total.
    const BreakdownStats stats = ComputeBreakdown(History(std::vector<std::string>(999999, "9999")));
    // 999,999 drawings of four odd numbers make 3,999,996 odd numbers, and at 36 a drawing they
    // add up to 35,999,964.
    EXPECT_EQ(stats.odd[allColumn], 3999996);
    EXPECT_EQ(stats.valueSum[allColumn], 35999964);
    EXPECT_FLOAT_EQ(MakeBreakdownFigures(stats, allColumn).average, 36);
    EXPECT_FLOAT_EQ(MakeBreakdownFigures(stats, allColumn).oddPercent, 100);
}

// The five boxes are 10 columns wide and start at columns 15, 28, 41, 54 and 67, three columns
// apart. Labels stand to their left from column 3.
TEST(BreakdownScreen, ShowsTheColumnsInTheirBoxes) {
    TestApp app("{Enter}{Enter}");
    UseGame(app, {"1234"});
    EXPECT_FALSE(app.Run(BreakdownReport, "game.dmg"));
    EXPECT_EQ(app.TrimmedRow(1), "  BREAKDOWN REPORT GAME.DMG" + std::string(32, ' ') + "RECORDS 1 TO 1");
    // Column 20 is the first letter of the file name, after two blanks and the 17 characters of
    // "BREAKDOWN REPORT ".
    EXPECT_EQ(app.At(1, 20).fg, 14);
    // 61 characters stop one short of the right side of the ALL box, which ends at column 76.
    EXPECT_EQ(app.Text(4, 15, 61),
              "\xBA    A   \xBA   \xBA    B   \xBA   \xBA    C   \xBA   \xBA    D   \xBA   \xBA   ALL  ");
    EXPECT_EQ(app.At(4, 20).fg, 4);
    EXPECT_EQ(app.At(4, 71).fg, 1);
    EXPECT_EQ(app.Text(5, 15, 10), "\xCC" + std::string(8, '\xCD') + "\xB9");
    const char* rows[] = {
        "Even Nmbrs  \xBA      0 \xBA   \xBA      1 \xBA   \xBA      0 \xBA   \xBA      1 \xBA   \xBA      2 \xBA",
        "Even Pcntg  \xBA    0.0 \xBA   \xBA  100.0 \xBA   \xBA    0.0 \xBA   \xBA  100.0 \xBA   \xBA   50.0 \xBA",
        " Odd Nmbrs  \xBA      1 \xBA   \xBA      0 \xBA   \xBA      1 \xBA   \xBA      0 \xBA   \xBA      2 \xBA",
        " Odd Pcntg  \xBA  100.0 \xBA   \xBA    0.0 \xBA   \xBA  100.0 \xBA   \xBA    0.0 \xBA   \xBA   50.0 \xBA",
        "Avrg Value  \xBA    1.0 \xBA   \xBA    2.0 \xBA   \xBA    3.0 \xBA   \xBA    4.0 \xBA   \xBA   10.0 \xBA",
    };
    // 74 characters take in the 12 of the label and all five boxes, so a value that strayed into a
    // gap or over a frame would show up here.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(app.Text(6 + i, 3, 74), rows[i]) << i;
    // Column 22 is the last digit of A's five-column field, 15 on 0; column 17 lies in the same
    // box before the field and keeps the grey ground.
    EXPECT_EQ(app.At(6, 22).fg, 15);
    EXPECT_EQ(app.At(6, 22).bg, 0);
    EXPECT_EQ(app.At(6, 17).bg, 7);
    EXPECT_EQ(app.At(6, 3).fg, 14);
    EXPECT_EQ(app.Text(18, 5, 70), "EXPLANATION: Read across from left to right to find values by catagory");
    // Column 18 is the first letter after the heading "EXPLANATION:", checked for the colour of
    // the running text.
    EXPECT_EQ(app.At(18, 18).fg, 7);
    EXPECT_EQ(app.Text(20, 5, 20), "to the range of reco");
    // Columns 35 to 49 lie in the gap between the title and the record range and must be blank
    // once the results are up.
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(24, 26, 29), "[P] = Print      [ESC] = EXIT");
    // Columns 27 and 44 are the P and the E inside the brackets: the 29-character line starts at
    // column 26 and "[ESC]" stands 17 characters into it.
    EXPECT_EQ(app.At(24, 27).fg, 4);
    EXPECT_EQ(app.At(24, 44).fg, 4);
}

// The trailing x is a key the report does not take, so it must beep once and leave the table
// standing.
TEST(BreakdownScreen, ThreeNumberGameLeavesDEmpty) {
    TestApp app("{Enter}{Enter}x");
    UseGame(app, {"123", "456"});
    EXPECT_FALSE(app.Run(BreakdownReport, "game.dmg"));
    EXPECT_EQ(app.terminal.Beeps(), 1);
    // Columns 55 to 62 are the inside of the D box, which stays blank on all five rows instead of
    // showing zeros.
    for (int row = 6; row <= 10; ++row) EXPECT_EQ(app.Text(row, 55, 8), std::string(8, ' ')) << row;
    EXPECT_EQ(app.Text(7, 70, 5), " 50.0");
    EXPECT_EQ(app.Text(10, 70, 5), " 10.5");
}

TEST(BreakdownScreen, WideCountsStayInsideTheirBox) {
    TestApp app("{Enter}{Enter}");
    UseGame(app, std::vector<std::string>(30000, "2222"));
    EXPECT_FALSE(app.Run(BreakdownReport, "game.dmg"));
    EXPECT_EQ(app.Text(6, 18, 5), "30000");
    // 30,000 drawings of four even numbers make 120,000, too wide for the five-column field at 70
    // to 74. With the overflow mark it takes seven characters, so it has to start at 69; from 70
    // its last digit would fall on the frame at column 76.
    EXPECT_EQ(app.Text(6, 67, 10), "\xBA %120000\xBA");
    EXPECT_EQ(app.Text(8, 67, 10), "\xBA      0 \xBA");
    EXPECT_EQ(app.Text(7, 67, 10), "\xBA  100.0 \xBA");
}

// The p is typed ahead together with the range and still prints, unlike in the consecutive hits
// report, which discards such keys.
TEST(BreakdownPrint, PrintsTheFiveLines) {
    TestApp app("{Enter}{Enter}p");
    UseGame(app, {"1234"});
    EXPECT_FALSE(app.Run(BreakdownReport, "game.dmg"));
    const auto lines = Lines(app.printer.output);
    // Nine lines of report, blank lines up to the 63rd and the form feed as an entry of its own.
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_EQ(lines.back(), "\f");
    const std::string rule(79, '-');
    EXPECT_EQ(lines[0], "BREAKDOWN REPORT: GAME.DMG" + std::string(28, ' ') + "RECORDS 1 TO 1 ");
    EXPECT_EQ(lines[1], rule);
    EXPECT_EQ(lines[2], "POSITIONS        A              B              C              D            ALL");
    EXPECT_EQ(lines[3], rule);
    EXPECT_EQ(lines[4], "EVEN NMBRS       0              1              0              1              2");
    EXPECT_EQ(lines[5], "EVEN PCNTG     0.0          100.0            0.0          100.0           50.0");
    EXPECT_EQ(lines[6], "ODD NMBRS        1              0              1              0              2");
    EXPECT_EQ(lines[7], "ODD PCNTG    100.0            0.0          100.0            0.0           50.0");
    EXPECT_EQ(lines[8], "AVG VALUE      1.0            2.0            3.0            4.0           10.0");
    // The bound i + 1 leaves out the last entry, the form feed.
    for (size_t i = 9; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], "") << i;
    // The results come back after printing.
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(24, 26, 29), "[P] = Print      [ESC] = EXIT");

    // A three-number game prints D as zeros.
    const auto three = BreakdownPrintout(ComputeBreakdown(History({"123"})), "g.dmg", 1, 1);
    // Values are right-aligned and end 15 characters apart from index 17 on, so D ends at index 62
    // and its five-character field starts at 58.
    EXPECT_EQ(three[4].substr(58, 5), "    0");
    EXPECT_EQ(three[8].substr(58, 5), "  0.0");
}

// The printer's failure number must come out of Run unchanged; the report does not swallow it.
TEST(BreakdownPrint, FailingPrinterAbandonsTheReport) {
    TestApp app("{Enter}{Enter}p");
    app.printer.failWith = 27;
    UseGame(app, {"1234"});
    EXPECT_EQ(FailureOf([&] { app.Run(BreakdownReport, "game.dmg"); }), 27);
}
