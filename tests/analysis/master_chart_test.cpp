/*
 * Checks the master chart from its counts up to its screen pages and printout. ComputeMasterChart
 * gathers hits, drawings since the last hit and the shortest and longest gap for each number, per
 * position and in a summary of the four; MakeChartRow turns these into percentages, frequency and
 * a status, and HotColdOrder ranks the numbers by hits. The calculation cases build histories in
 * memory with History. The screen and print cases run the whole chart in a TestApp on a game file
 * with scripted keys and read back cells, beeps and printed lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/master_chart.h"
#include "console/failure.h"
#include "drawing_sets.h"
#include "support/test_app.h"

using drawings::History;
using drawings::Lines;
using drawings::UseGame;

namespace {
// Ten drawings with 7 in position A at records 3 and 4 only.
const std::vector<std::string> sevens = {"1345", "2345", "7345", "7345", "5345",
                                         "1345", "1345", "1345", "1345", "1345"};

}  // namespace

// The expected counts are hits, since, low and high. A gap is the number of drawings before a hit,
// back to the previous hit or the start of the range; the drawings after the last hit count as
// since and not as a gap. The status is OVER when since is above high, UNDER when it is below low
// and IN RANGE otherwise: 7 at records 3 and 4 of ten has gaps 2 and 0 and since 6, so OVER.
TEST(MasterChart, CountsHitsSinceAndGaps) {
    const std::vector<std::string> one = {"7350"};
    const std::vector<std::string> everyRecord = {"1234", "5234", "9234", "0234", "7234", "2234"};
    // 2 in A at offsets 3 and 9 of 11: gaps 3 and 5, one drawing since.
    const std::vector<std::string> under = {"8000", "8000", "8000", "2000", "8000", "8000",
                                            "8000", "8000", "8000", "2000", "8000"};
    const struct {
        const char* name;
        const std::vector<std::string>& drawings;
        int position;
        int number;  // index: 10 is the number 0
        ChartCounts counts;
        const char* status;
    } cases[] = {
        {"one record, drawn", one, 0, 7, {1, 0, 0, 0}, "IN RANGE"},
        {"one record, not drawn", one, 0, 1, {0, 1, 0, 0}, "    OVER"},
        {"one record, 0 in D", one, 3, 10, {1, 0, 0, 0}, "IN RANGE"},
        {"7 in records 3 and 4", sevens, 0, 7, {2, 6, 0, 2}, "    OVER"},
        {"1 at 1 and 6 to 10", sevens, 0, 1, {6, 0, 0, 4}, "IN RANGE"},
        {"never drawn", sevens, 0, 9, {0, 10, 0, 0}, "    OVER"},
        {"drawn in every record", everyRecord, 1, 2, {6, 0, 0, 0}, "IN RANGE"},
        {"0 in A once", everyRecord, 0, 10, {1, 2, 3, 3}, "   UNDER"},
        {"back sooner than ever", under, 0, 2, {2, 1, 3, 5}, "   UNDER"},
    };
    for (const auto& c : cases) {
        MasterChartStats stats = ComputeMasterChart(History(c.drawings));
        // The number index runs from 1 to 10 and the arrays from 0, hence the minus one, while
        // MakeChartRow takes the index as it is. The cast below relies on the pages A to D having
        // the values 0 to 3.
        const ChartCounts& got = stats.positions[static_cast<size_t>(c.position)][static_cast<size_t>(c.number - 1)];
        EXPECT_EQ(got.hits, c.counts.hits) << c.name;
        EXPECT_EQ(got.since, c.counts.since) << c.name;
        EXPECT_EQ(got.low, c.counts.low) << c.name;
        EXPECT_EQ(got.high, c.counts.high) << c.name;
        EXPECT_EQ(MakeChartRow(stats, static_cast<ChartPage>(c.position), c.number).status, c.status) << c.name;
    }
}

// Frequency is drawings per hit, 10 / 2 = 5 for the 7. The 9 was never drawn, and its frequency
// must be 0 instead of a division by zero.
TEST(MasterChart, RowsGivePercentagesAndFrequency) {
    MasterChartStats stats = ComputeMasterChart(History(sevens));
    ChartRow seven = MakeChartRow(stats, ChartPage::positionA, 7);
    EXPECT_EQ(seven.hits, 2);
    EXPECT_FLOAT_EQ(seven.hitPercent, 20);
    EXPECT_EQ(seven.misses, 8);
    EXPECT_FLOAT_EQ(seven.missPercent, 80);
    EXPECT_FLOAT_EQ(seven.frequency, 5);

    ChartRow never = MakeChartRow(stats, ChartPage::positionA, 9);
    EXPECT_EQ(never.hits, 0);
    EXPECT_FLOAT_EQ(never.hitPercent, 0);
    EXPECT_EQ(never.misses, 10);
    EXPECT_FLOAT_EQ(never.missPercent, 100);
    EXPECT_FLOAT_EQ(never.frequency, 0);
    EXPECT_EQ(never.since, 10);
}

// The summary adds the hits (2 + 2 + 1 + 2 = 7), takes the smallest since and low and the largest
// high. Its percentages are of 4 x 10 = 40 numbers drawn, so 7 hits are 17.5 and 33 are misses.
// Since 0 lies below low 1, which makes the status UNDER.
TEST(MasterChart, SummaryTakesTheExtremesOfTheFourPositions) {
    // The number 2: A at 4 and 10 (gaps 3, 5), B at 2 and 9 (1, 6), C at 6 (5), D at 3 and 5 (2, 1).
    MasterChartStats stats =
        ComputeMasterChart(History({"9999", "9299", "9992", "2999", "9992", "9929", "9999", "9999", "9299", "2999"}));
    const ChartCounts expected[] = {{2, 0, 3, 5}, {2, 1, 1, 6}, {1, 4, 5, 5}, {2, 5, 1, 2}};
    for (int p = 0; p < positionCount; ++p) {
        const ChartCounts& got = stats.positions[static_cast<size_t>(p)][1];
        EXPECT_EQ(got.hits, expected[p].hits) << p;
        EXPECT_EQ(got.since, expected[p].since) << p;
        EXPECT_EQ(got.low, expected[p].low) << p;
        EXPECT_EQ(got.high, expected[p].high) << p;
    }
    const ChartCounts& total = stats.summary[1];
    EXPECT_EQ(total.hits, 7);
    EXPECT_EQ(total.since, 0);
    EXPECT_EQ(total.low, 1);
    EXPECT_EQ(total.high, 6);
    ChartRow row = MakeChartRow(stats, ChartPage::summary, 2);
    EXPECT_FLOAT_EQ(row.hitPercent, 17.5);  // against four times the range
    EXPECT_EQ(row.misses, 33);
    EXPECT_FLOAT_EQ(row.missPercent, 82.5);
    EXPECT_FLOAT_EQ(row.frequency, 40.0f / 7);
    EXPECT_EQ(row.status, "   UNDER");
}

// D counts as never drawn: no hits, since equal to the five records and a low of 0, which pulls
// the summary's low to 0 for each number. The 1 has gaps 0 and 2 in A and 3 in C, so the summary's
// high is 3; its 3 hits are taken against 4 x 5 = 20.
TEST(MasterChart, ThreeNumberGameHasAnEmptyD) {
    MasterChartStats stats = ComputeMasterChart(History({"123", "456", "789", "101", "234"}));
    for (int n = 1; n <= numberCount; ++n) {
        const ChartCounts& d = stats.positions[3][static_cast<size_t>(n - 1)];
        EXPECT_EQ(d.hits, 0) << n;
        EXPECT_EQ(d.since, 5) << n;
        EXPECT_EQ(stats.summary[static_cast<size_t>(n - 1)].low, 0) << n;
    }
    // 1: A at records 1 and 4, C at record 4.
    const ChartCounts& one = stats.summary[0];
    EXPECT_EQ(one.hits, 3);
    EXPECT_EQ(one.since, 1);
    EXPECT_EQ(one.high, 3);
    ChartRow row = MakeChartRow(stats, ChartPage::summary, 1);
    EXPECT_FLOAT_EQ(row.hitPercent, 15);  // the summary counts four positions all the same
    EXPECT_EQ(row.misses, 17);
}

// 40000 passes the signed 16-bit limit and the summary's 4 x 40000 = 160000 the unsigned one as
// well.
TEST(MasterChart, CountsPastSixteenBits) {
    MasterChartStats stats = ComputeMasterChart(History(std::vector<std::string>(40000, "1111")));
    EXPECT_EQ(stats.positions[0][0].hits, 40000);
    EXPECT_EQ(stats.summary[0].hits, 160000);
    EXPECT_EQ(MakeChartRow(stats, ChartPage::summary, 1).misses, 0);
    EXPECT_EQ(stats.positions[0][1].since, 40000);

    auto lines = MasterChartPrintout(stats, "big.dmg", 1, 40000);
    EXPECT_EQ(lines[6].substr(0, 23), "   1   %40000   100.0  ");
    EXPECT_EQ(lines[83 + 6].substr(0, 24), "   1   %160000   100.0  ");
}

// Sorts by hits, highest first, and must be stable: with 3 hits each, 1, 5 and 0 come out as 1, 5,
// 10, ahead of the rest in their usual order.
TEST(MasterChart, HotColdOrderKeepsNumberOrderAmongEquals) {
    using Hits = std::array<int, numberCount>;  // by index: 1..9, then 0
    const struct {
        Hits hits;
        std::array<int, numberCount> order;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{3, 0, 0, 0, 3, 0, 0, 0, 0, 3}, {1, 5, 10, 2, 3, 4, 6, 7, 8, 9}},  // 0 last among its equals
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 70000}, {10, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const auto& c : cases) {
        MasterChartStats stats;
        // Hits go to position C and the summary alone. Position A keeps zeros, so its plain order
        // below shows that a page is ranked by its own counts.
        for (size_t n = 0; n < numberCount; ++n) stats.positions[2][n].hits = stats.summary[n].hits = c.hits[n];
        EXPECT_EQ(HotColdOrder(stats, ChartPage::positionC), c.order) << c.hits[0] << " " << c.hits[9];
        EXPECT_EQ(HotColdOrder(stats, ChartPage::summary), c.order);
        EXPECT_EQ(HotColdOrder(stats, ChartPage::positionA),
                  (std::array<int, numberCount>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    }
}

// Rows 5 to 14 hold the numbers 1 to 9, then 0, so the 7 is on row 11. Its row follows from 2 hits
// in 10 drawings with gaps 2 and 0 and six drawings since.
TEST(MasterChartScreen, PageShowsItsColumns) {
    TestApp app("{Enter}{Enter}");
    UseGame(app, sevens);
    EXPECT_FALSE(app.Run(MasterChart, "game.dmg"));

    EXPECT_EQ(app.Text(1, 3, 52), "GAME MASTER CHART: POSITION A (NORMAL ORDER)        ");
    EXPECT_EQ(app.At(1, 22).fg, 14);
    EXPECT_EQ(app.Text(1, 60, 16), "RECORDS 1 TO 10 ");
    EXPECT_EQ(app.Text(2, 3, 76), std::string(76, 'A'));
    EXPECT_EQ(app.At(2, 3).fg, 4);
    EXPECT_EQ(app.Text(4, 3, 10), " NMBR   HI");
    EXPECT_EQ(app.At(4, 3).bg, 7);
    EXPECT_EQ(app.Text(18, 3, 1), "\xC9");
    EXPECT_EQ(app.Text(23, 78, 1), "\xBC");
    EXPECT_EQ(app.Text(20, 5, 20), "SINCE HIT: Number of");
    EXPECT_EQ(app.At(20, 5).fg, 15);
    EXPECT_EQ(app.At(20, 16).fg, 7);

    EXPECT_EQ(app.TrimmedRow(11), "     7       2   20.0       8    80.0       5.0       6      0- 2        OVER");
    EXPECT_EQ(app.TrimmedRow(5), "     1       6   60.0       4    40.0       1.7       0      0- 4    IN RANGE");
    EXPECT_EQ(app.Text(14, 5, 2), " 0");
    EXPECT_EQ(app.At(11, 5).bg, 0);
    EXPECT_EQ(app.At(11, 11).fg, 14);
    EXPECT_EQ(app.At(11, 11).bg, 1);
    EXPECT_EQ(app.At(11, 70).bg, 0);
    EXPECT_EQ(app.At(24, 64).fg, 4);  // ESC in the key line
}

// Counts must restart at the first chosen record. The 2 was drawn at record 2, outside the range,
// so it shows no hits and since 8.
TEST(MasterChartScreen, CountsOnlyTheChosenRange) {
    // From record 3 the two 7s open the range: no leading gap, 8 drawings in all.
    TestApp app("3{Enter}{Enter}");
    UseGame(app, sevens);
    EXPECT_FALSE(app.Run(MasterChart, "game.dmg"));
    EXPECT_EQ(app.Text(1, 60, 16), "RECORDS 3 TO 10 ");
    EXPECT_EQ(app.TrimmedRow(11), "     7       2   25.0       6    75.0       4.0       6      0- 0        OVER");
    EXPECT_EQ(app.TrimmedRow(6), "     2       0    0.0       8   100.0       0.0       8      0- 0        OVER");
}

// Either case of a key works. O switches between the two orders, and picking a page returns to
// normal order, even when it is the page already shown. The second label tells the orders apart:
// in B all hits belong to 3, so hot/cold order puts 3 first and 1 second. Titles are compared with
// their trailing blanks, so leftovers of a longer title there would be noticed.
TEST(MasterChartScreen, KeysPickPagesAndOrders) {
    const struct {
        const char* keys;
        const char* title;
        char band;
        const char* secondLabel;
        long beeps;
    } cases[] = {
        {"", "POSITION A (NORMAL ORDER)        ", 'A', " 2", 0},
        {"o", "POSITION A (HOT/COLD ORDER)     ", 'A', " 7", 0},  // 1 has 6 hits, 7 two
        {"oo", "POSITION A (NORMAL ORDER)        ", 'A', " 2", 0},
        {"oa", "POSITION A (NORMAL ORDER)        ", 'A', " 2", 0},
        {"B", "POSITION B (NORMAL ORDER)       ", 'B', " 2", 0},
        {"bO", "POSITION B (HOT/COLD ORDER)      ", 'B', " 1", 0},
        {"c", "POSITION C (NORMAL ORDER)           ", 'C', " 2", 0},
        {"D", "POSITION D (NORMAL ORDER)            ", 'D', " 2", 0},
        {"do", "POSITION D (HOT/COLD ORDER)        ", 'D', " 1", 0},
        {"S", "SUMMARY (NORMAL ORDER)          ", ' ', " 2", 0},
        {"so", "SUMMARY (HOT/COLD ORDER)       ", ' ', " 3", 0},  // 1: 6, 3: 10, 4: 10, 5: 11
        {"{Left}x{Enter}", "POSITION A (NORMAL ORDER)        ", 'A', " 2", 3},
        {"so{Esc}", nullptr, 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        TestApp app(std::string("{Enter}{Enter}") + c.keys);
        UseGame(app, sevens);
        EXPECT_FALSE(app.Run(MasterChart, "game.dmg")) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        if (!c.title) {  // Esc leaves the chart for the range prompt
            EXPECT_EQ(app.TrimmedRow(1), "  GAME MASTER CHART: GAME.DMG") << c.keys;
            EXPECT_EQ(app.Text(9, 52, 5), "First") << c.keys;
            // The title is null in this case, and the checks below would build a std::string from
            // it.
            continue;
        }
        EXPECT_EQ(app.Text(1, 22, static_cast<int>(std::string(c.title).size())), c.title) << c.keys;
        EXPECT_EQ(app.Text(2, 4, 1), std::string(1, c.band)) << c.keys;
        EXPECT_EQ(app.Text(6, 5, 2), c.secondLabel) << c.keys;
    }
}

// Rows 5 to 8 are then 5, 3, 4 and 1, with 11, 10, 10 and 6 hits; 3 and 4 tie and stay in number
// order.
TEST(MasterChartScreen, SummaryOrderPutsMostHitsFirst) {
    // 5 is drawn once in A and ten times in D, 3 ten times in B, 4 ten times in C.
    TestApp app("{Enter}{Enter}so");
    UseGame(app, sevens);
    EXPECT_FALSE(app.Run(MasterChart, "game.dmg"));
    EXPECT_EQ(app.Text(5, 5, 2), " 5");
    EXPECT_EQ(app.Text(5, 11, 4), "  11");
    EXPECT_EQ(app.Text(7, 5, 2), " 4");
    EXPECT_EQ(app.Text(8, 5, 2), " 1");
    EXPECT_EQ(app.Text(2, 3, 12), "   summary  ");
    EXPECT_EQ(app.At(2, 6).fg, 1);
}

// The refused key beeps once and leaves position A on the screen.
TEST(MasterChartScreen, ThreeNumberGameRefusesD) {
    TestApp app("{Enter}{Enter}d");
    UseGame(app, {"123", "456", "789"});
    EXPECT_FALSE(app.Run(MasterChart, "game.dmg"));
    EXPECT_EQ(app.terminal.Beeps(), 1);
    EXPECT_EQ(app.Text(1, 22, 10), "POSITION A");
}

// A range field that overflows may move the status, but must not lose digits. The gap of 118 ends
// at column 67, so here the status still starts at column 70.
TEST(MasterChartScreen, OverflowingFieldsPushTheRestRight) {
    // One 3 at record 1 and one at record 120: a high gap of 118 overflows "##".
    std::vector<std::string> texts(150, "1111");
    texts[0] = texts[119] = "3111";
    TestApp app("{Enter}{Enter}");
    UseGame(app, texts);
    EXPECT_FALSE(app.Run(MasterChart, "game.dmg"));
    EXPECT_EQ(app.Text(7, 60, 8), "  0-%118");
    EXPECT_EQ(app.Text(7, 70, 8), "IN RANGE");

    // Gaps of four digits push the status to column 72, past the cleared area of old: the
    // next page must blank the row up to column 80.
    std::vector<std::string> wide(2500, "1111");
    // Offsets 1000 and 2200 give gaps of 1000 and 2200 - 1000 - 1 = 1199, both too wide for the
    // range field.
    wide[1000] = wide[2200] = "3111";
    TestApp paged("{Enter}{Enter}");
    UseGame(paged, wide);
    EXPECT_FALSE(paged.Run(MasterChart, "game.dmg"));
    EXPECT_EQ(paged.Text(7, 60, 11), "%1000-%1199");
    EXPECT_NE(paged.Text(7, 78, 2), "  ");
    // The same game with one more key: page B is drawn over the wide row of A, and columns 78 to
    // 80 must come out blank.
    TestApp next("{Enter}{Enter}b");
    UseGame(next, wide);
    EXPECT_FALSE(next.Run(MasterChart, "game.dmg"));
    EXPECT_EQ(next.Text(2, 3, 1), "B");
    EXPECT_EQ(next.Text(7, 78, 3), "   ");

    TestApp big("{Enter}{Enter}s");
    UseGame(big, std::vector<std::string>(30000, "1111"));
    EXPECT_FALSE(big.Run(MasterChart, "game.dmg"));
    // The hits take seven columns instead of four and move the percentage two to the right, yet
    // the row still ends at column 77 like an ordinary one.
    EXPECT_EQ(big.Text(5, 11, 14), "%120000 100.0 ");
    EXPECT_EQ(big.TrimmedRow(5).size(), 77u);
}

// The o before p selects hot/cold order, which the printout must ignore: each page starts with 1
// and ends with 0.
TEST(MasterChartPrint, PrintsEveryPageInNumberOrder) {
    TestApp app("{Enter}{Enter}op");
    UseGame(app, sevens);
    EXPECT_FALSE(app.Run(MasterChart, "game.dmg"));
    const auto lines = Lines(app.printer.output);
    // Two sheets: A to C on the first, then a form feed, so that D is not split over the two.
    ASSERT_EQ(lines.size(), 62u + 1 + 66);
    const std::string rule(79, '-');
    // Pages on a sheet start 18 lines apart: six heading lines, ten rows and two empty lines. The
    // summary starts 20 lines after D.
    const struct {
        size_t line;
        std::string heading;
    } pages[] = {
        {0, "MASTER CHART: POSITION A" + std::string(40, ' ')},
        {18, "MASTER CHART: POSITION B" + std::string(41, ' ')},
        {36, "MASTER CHART: POSITION C" + std::string(38, ' ')},
        {63, "MASTER CHART: POSITION D" + std::string(40, ' ')},
        {83, "MASTER CHART: SUMMARY" + std::string(39, ' ')},
    };
    for (const auto& page : pages) {
        EXPECT_EQ(lines[page.line], "GAME.DMG") << page.line;
        EXPECT_EQ(lines[page.line + 1], page.heading + "RECORDS 1 TO 10 ") << page.line;
        EXPECT_EQ(lines[page.line + 2], rule) << page.line;
        EXPECT_EQ(lines[page.line + 3], "               HITS           MISSES   FREQ OF   SINCE    LO-HI      RANGE");
        EXPECT_EQ(lines[page.line + 4], " NMBR   HITS     %    MISSES     %       HITS     HIT     RANGE      STATUS");
        EXPECT_EQ(lines[page.line + 5], rule) << page.line;
        EXPECT_EQ(lines[page.line + 6].substr(0, 4), "   1") << page.line;
        EXPECT_EQ(lines[page.line + 15].substr(0, 4), "   0") << page.line;
    }
    EXPECT_EQ(lines[12], "   7      2    20.0       8     80.0      5.0       6      0- 2        OVER");
    EXPECT_EQ(lines[16], "");
    EXPECT_EQ(lines[17], "");
    // The summary's 30 empty lines stop at the end of the sheet the form feed began.
    EXPECT_TRUE(std::all_of(lines.begin() + 99, lines.end() - 1, [](const std::string& l) { return l.empty(); }));
    // The form feed is the 66th line of the second sheet.
    EXPECT_EQ(lines.back(), "\f");
    EXPECT_TRUE(std::all_of(lines.begin() + 52, lines.begin() + 62, [](const std::string& l) { return l.empty(); }));
    EXPECT_EQ(lines[62], "\f");

    // Printing brings back Position A in normal order.
    EXPECT_EQ(app.Text(1, 22, 25), "POSITION A (NORMAL ORDER)");
    EXPECT_EQ(app.Text(6, 5, 2), " 2");
}

// The printer's code must leave Run as it was raised, without a return to the chart.
TEST(MasterChartPrint, FailingPrinterAbandonsTheChart) {
    TestApp app("{Enter}{Enter}p");
    app.printer.failWith = 27;
    UseGame(app, sevens);
    EXPECT_EQ(FailureOf([&] { app.Run(MasterChart, "game.dmg"); }), 27);
}

// The first Esc goes from the chart to the range prompt and the second leaves it, which is when
// Run gives true.
TEST(MasterChartScreen, EscAtTheRangePromptLeaves) {
    TestApp app("{Enter}{Enter}{Esc}{Esc}");
    UseGame(app, sevens);
    EXPECT_TRUE(app.Run(MasterChart, "game.dmg"));
    EXPECT_NE(Status(app).find("Enter Lowest To Include."), std::string::npos) << "left at the range prompt";
}
