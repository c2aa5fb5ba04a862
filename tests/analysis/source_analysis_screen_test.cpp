#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "analysis/source_analysis_screen.h"
#include "console/failure.h"
#include "drawing_sets.h"
#include "support/test_app.h"

using drawings::Lines;
using drawings::UseGame;

namespace {
using std::chrono::milliseconds;

// Ten drawings; record 10 is 1 2 3 4 and record 7 is 1 5 3 9, and no other two records agree
// in any position.
const std::vector<std::string> ten = {"0000", "2121", "3342", "4453", "5665", "6776", "1539", "7887", "8998", "1234"};
}  // namespace

TEST(SourceAnalysisScreen, SummaryPagesKeepTheClosingLineOffARow) {
    const struct {
        std::int32_t distances;
        std::vector<SummaryPage> pages;
    } cases[] = {
        {1, {{0, 1, true}}},
        {18, {{0, 18, true}}},
        {19, {{0, 19, false}, {19, 0, true}}},  // a full last page: the closing line on a page of its own
        {20, {{0, 19, false}, {19, 1, true}}},
        {40, {{0, 19, false}, {19, 19, false}, {38, 2, true}}},
    };
    for (const auto& c : cases) {
        auto pages = SummaryPages(c.distances);
        ASSERT_EQ(pages.size(), c.pages.size()) << c.distances;
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].first, c.pages[i].first) << c.distances << " page " << i;
            EXPECT_EQ(pages[i].count, c.pages[i].count) << c.distances << " page " << i;
            EXPECT_EQ(pages[i].closing, c.pages[i].closing) << c.distances << " page " << i;
        }
    }
}

TEST(SourceAnalysisScreen, PromptBoxRefusesValuesOutOfBounds) {
    // Ten records. Each case types into the box and ends waiting in the field named by its row.
    const struct {
        const char* keys;
        int beeps;
        int waitingRow;  // the field the blinking cursor is in
    } cases[] = {
        {"0{Enter}", 1, 12},
        {"11{Enter}", 1, 12},
        {"{Enter}", 1, 12},            // an empty number field is refused
        {"10{Enter}", 0, 13},          // nearest may be the whole file ...
        {"10{Enter}1{Enter}", 1, 13},  // ... but then no farthest fits
        {"3{Enter}2{Enter}", 1, 13},   // below the nearest
        {"3{Enter}8{Enter}", 1, 13},   // past the record count less the nearest
        {"3{Enter}7{Enter}", 0, 14},
        {"3{Enter}7{Enter}0{Enter}11{Enter}", 2, 14},
        {"3{Enter}7{Enter}4{Enter}3{Enter}", 1, 15},  // last below first
        {"3{Enter}7{Enter}4{Enter}4{Enter}", 0, 16},
        {"3{Enter}7{Enter}4{Enter}10{Enter}x", 1, 16}  // the one-letter field takes its letter at once,
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        UseGame(app, ten);
        EXPECT_FALSE(app.Run(SourceAnalysisReport, "game.dmg")) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        const int col = c.waitingRow == 16 ? 71 : 68;
        EXPECT_EQ(app.At(c.waitingRow, col).fg, 16) << c.keys << ": blinking cursor";
    }
}

TEST(SourceAnalysisScreen, BoxShowsItsFieldsAndAcceptedValues) {
    TestApp app("3{Enter}7{Enter}4{Enter}");
    UseGame(app, ten);
    EXPECT_FALSE(app.Run(SourceAnalysisReport, "game.dmg"));
    EXPECT_EQ(app.TrimmedRow(1), "SOURCE ANALYSIS: GAME.DMG");
    EXPECT_EQ(app.At(1, 18).fg, 14);
    EXPECT_EQ(app.Row(2), std::string(80, '\xCD'));
    EXPECT_EQ(app.Text(10, 49, 25), "\xC9[Source Analysis]\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(app.Text(12, 51, 21), "Nearest Back        3");
    EXPECT_EQ(app.Text(13, 51, 21), "Farthest Back       7");
    EXPECT_EQ(app.Text(14, 51, 21), "First Record        4");
    EXPECT_EQ(app.Text(15, 51, 21), "Last Record      ....");
    EXPECT_EQ(app.Text(16, 51, 14), "Summary/Detail");
    EXPECT_EQ(app.At(12, 71).bg, 7);
    EXPECT_EQ(app.TrimmedRow(24), "           10 Records On File.  Enter Number Of Last Record To Scan");
    EXPECT_EQ(app.At(24, 1).bg, 7);
    EXPECT_EQ(app.At(19, 49).bg, 0);  // the shadow
}

TEST(SourceAnalysisScreen, EscRestartsTheBoxOrLeaves) {
    TestApp later("3{Enter}7{Enter}{Esc}");
    UseGame(later, ten);
    EXPECT_FALSE(later.Run(SourceAnalysisReport, "game.dmg"));
    EXPECT_EQ(later.Text(12, 68, 4), "....");
    EXPECT_EQ(later.Text(13, 68, 4), "    ");  // the box without its answers
    EXPECT_EQ(later.At(12, 68).fg, 16);
    EXPECT_EQ(later.TrimmedRow(24), "               Enter Nearest Record Back To Include As A Source");

    TestApp mode("3{Enter}7{Enter}4{Enter}10{Enter}{Esc}");
    UseGame(mode, ten);
    EXPECT_FALSE(mode.Run(SourceAnalysisReport, "game.dmg"));
    EXPECT_EQ(mode.At(12, 68).fg, 16);

    TestApp first("3{Enter}7{Enter}{Esc}{Esc}");
    UseGame(first, ten);
    EXPECT_TRUE(first.Run(SourceAnalysisReport, "game.dmg"));
    for (int row : {1, 2, 3, 24}) {
        EXPECT_EQ(first.Row(row), std::string(80, ' ')) << row;
        EXPECT_EQ(first.At(row, 40).bg, 1) << row;
    }
}

TEST(SourceAnalysisScreen, SummaryShowsBothTablesAndTheClosingLine) {
    // Distance 3 only, over records 4 to 10; record 10 against 7 agrees in two positions.
    TestApp app("3{Enter}3{Enter}4{Enter}10{Enter}s");
    UseGame(app, ten);
    EXPECT_FALSE(app.Run(SourceAnalysisReport, "game.dmg"));
    EXPECT_EQ(app.Text(1, 1, 31), "SOURCE ANALYSIS (SUMMARY)      ");
    EXPECT_EQ(app.Text(1, 33, 13), "LAST 3 GAMES ");
    EXPECT_EQ(app.Text(1, 62, 19), "RECORDS 4 - 10     ");
    EXPECT_EQ(app.At(1, 33).fg, 14);
    EXPECT_EQ(app.Row(2), "   MOST-TO-LEAST PRODUCTIVE SOURCE    |       NUMERIC ORDER BY GAMES BACK       ");
    EXPECT_EQ(app.At(2, 4).fg, 1);
    EXPECT_EQ(app.TrimmedRow(3), "GAMES    TOTAL      AVG        % OF   |   GAMES    TOTAL      AVG        % OF");
    EXPECT_EQ(app.TrimmedRow(5), "    3        2      0.286     100.00          3        2      0.286     100.00");
    EXPECT_EQ(app.At(5, 2).fg, 15);
    EXPECT_EQ(app.At(5, 2).bg, 0);
    EXPECT_EQ(app.At(5, 44).bg, 7);
    EXPECT_EQ(app.TrimmedRow(6), "");
    EXPECT_EQ(app.TrimmedRow(23), "        Average for combined games back =  0.286 hits per record scanned");
    EXPECT_EQ(app.At(23, 4).bg, 0);
    EXPECT_EQ(app.TrimmedRow(24), "          [Enter] = Continue     [P] = Print Summary     [Esc] = EXIT");
    EXPECT_EQ(app.Text(24, 12, 5), "Enter");
    EXPECT_EQ(app.At(24, 12).fg, 4);
    EXPECT_EQ(app.Text(24, 59, 3), "Esc");
    EXPECT_EQ(app.At(24, 35).fg, 4);

    // The scanned range reaches the printout too.
    TestApp printed("3{Enter}3{Enter}4{Enter}10{Enter}sp");
    UseGame(printed, ten);
    EXPECT_FALSE(printed.Run(SourceAnalysisReport, "game.dmg"));
    EXPECT_NE(printed.printer.output.find("RECORDS 4 - 10 "), std::string::npos) << printed.printer.output;
}

TEST(SourceAnalysisScreen, SummaryPagesTurnOnEnterAndComeRound) {
    // Twenty distances: 19 rows, then one with the closing line, then the first page again.
    const std::vector<std::string> texts(30, "1234");
    const struct {
        const char* keys;
        const char* row5;
        bool closing;
    } cases[] = {
        {"", "    1", false},         {"{Enter}", "   20", true}, {"{Enter}{Enter}", "    1", false},
        {"{Enter}p", "    1", false},  // after printing, the first page
        {"x{Left}", "    1", false},
    };
    for (const auto& c : cases) {
        TestApp app(std::string("1{Enter}20{Enter}21{Enter}30{Enter}s") + c.keys);
        UseGame(app, texts);
        EXPECT_FALSE(app.Run(SourceAnalysisReport, "game.dmg")) << c.keys;
        EXPECT_EQ(app.Text(5, 1, 5), c.row5) << c.keys;
        EXPECT_EQ(app.Text(23, 9, 7) == "Average", c.closing) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.keys[0] == 'x' ? 2 : 0) << c.keys;
        if (!c.closing) {
            EXPECT_EQ(app.Text(23, 1, 5), "   19") << c.keys;
        }
    }
}

TEST(SourceAnalysisScreen, EscFromTheSummaryAsksAgain) {
    TestApp app("3{Enter}3{Enter}4{Enter}10{Enter}s{Esc}");
    UseGame(app, ten);
    EXPECT_FALSE(app.Run(SourceAnalysisReport, "game.dmg"));
    EXPECT_EQ(app.TrimmedRow(1), "SOURCE ANALYSIS: GAME.DMG");
    EXPECT_EQ(app.At(12, 68).fg, 16);
}

TEST(SourceAnalysisScreen, DetailedListingPausesPageByPage) {
    // Records 2 to 10, one to six back: 1 + 2 + 3 + 4 + 5 + 6 rows fill rows 4 to 24, so record
    // 7's last row is the first of the second page.
    const std::string keys = "1{Enter}6{Enter}2{Enter}10{Enter}d";
    TestApp app(keys);
    UseGame(app, ten);
    EXPECT_FALSE(app.Run(SourceAnalysisReport, "game.dmg"));
    EXPECT_EQ(app.TrimmedRow(2), " GAME       GAME     GAME #     GAME      HIT     GAME BACK    RUNNING    GAME");
    EXPECT_EQ(app.At(2, 1).bg, 7);
    EXPECT_EQ(app.Text(1, 33, 18), "LAST 1 TO 6 GAMES ");
    // Record 2 against 1, then record 3 against 2 and 1.
    EXPECT_EQ(app.TrimmedRow(4), "    2          1         1         0     0.000          0       0.000        1");
    EXPECT_EQ(app.At(4, 2).fg, 15);
    EXPECT_EQ(app.At(4, 2).bg, 0);
    EXPECT_EQ(app.At(4, 13).bg, 7);
    EXPECT_EQ(app.At(4, 23).fg, 7);
    EXPECT_EQ(app.At(4, 23).bg, 0);
    EXPECT_EQ(app.Text(5, 1, 26), "    3          1         2");
    EXPECT_EQ(app.At(5, 2).bg, 7);  // in the colours the row before left
    EXPECT_EQ(app.Text(6, 1, 26), "               2         1");
    EXPECT_EQ(app.Text(23, 1, 26), "               5         2");
    EXPECT_EQ(app.TrimmedRow(24), "                 Press A Key To Continue       [Esc] = SUMMARY");
    EXPECT_EQ(app.Text(24, 49, 3), "Esc");
    EXPECT_EQ(app.At(24, 49).fg, 4);

    TestApp next(keys);
    next.terminal.TypeAt(milliseconds(5000), " ");
    UseGame(next, ten);
    EXPECT_FALSE(next.Run(SourceAnalysisReport, "game.dmg"));
    EXPECT_EQ(next.Text(4, 1, 26), "    7          6         1");  // the record's number again
    EXPECT_EQ(next.At(4, 2).bg, 0);
    EXPECT_EQ(next.Text(5, 1, 26), "    8          1         7");
    // Record 10 against 7, three back: two positions agree.
    EXPECT_EQ(next.TrimmedRow(19), "               3         7         2     0.222          2       0.222        3");
    EXPECT_EQ(next.TrimmedRow(23), "");
}

TEST(SourceAnalysisScreen, DetailedListingEndsInTheSummaryOrRunsAgain) {
    const struct {
        const char* pauseKey;  // at the first pause
        const char* endKey;    // after the last record
        bool summary;
        int firstRow4;
    } cases[] = {
        {"{Esc}", nullptr, true, 0},  // Esc in a pause: a silent scan and the summary
        {" ", "{Esc}", true, 0},      // the summary of the listing just made
        {" ", "x", false, 2},         // the listing from its first record again
    };
    for (const auto& c : cases) {
        TestApp app("1{Enter}5{Enter}2{Enter}10{Enter}d");
        app.terminal.TypeAt(milliseconds(5000), c.pauseKey);
        if (c.endKey) app.terminal.TypeAt(milliseconds(6000), c.endKey);
        UseGame(app, ten);
        EXPECT_FALSE(app.Run(SourceAnalysisReport, "game.dmg")) << c.pauseKey;
        if (c.summary) {
            EXPECT_EQ(app.Text(1, 1, 25), "SOURCE ANALYSIS (SUMMARY)") << c.pauseKey;
            // Distance 3 holds the only match; the others follow in order.
            EXPECT_EQ(app.Text(5, 1, 10), "    3     ") << c.pauseKey;
            EXPECT_EQ(app.Text(6, 1, 5), "    1") << c.pauseKey;
            EXPECT_EQ(app.Text(1, 33, 18), "LAST 1 TO 5 GAMES ") << c.pauseKey;
        } else {
            EXPECT_EQ(app.Text(4, 1, 5), "    2") << c.pauseKey;
            EXPECT_EQ(app.Text(2, 1, 5), " GAME") << c.pauseKey;
        }
    }
}

TEST(SourceAnalysisScreen, PrintsTheSummary) {
    TestApp app("3{Enter}3{Enter}4{Enter}10{Enter}sp");
    UseGame(app, ten);
    EXPECT_FALSE(app.Run(SourceAnalysisReport, "game.dmg"));
    auto lines = Lines(app.printer.output);
    ASSERT_EQ(lines.size(), 67u);  // empty lines to the end of the page, and its form feed
    EXPECT_EQ(lines[0], "SOURCE ANALYSIS SUMMARY: GAME.DMG     LAST 3 GAMES     RECORDS 4 - 10 ");
    EXPECT_EQ(lines[6], "   3        2      0.286     100.00          3        2      0.286     100.00");
    EXPECT_EQ(lines[9], "        Average for combined games back =  0.286 hits per record scanned   ");
    EXPECT_EQ(app.TrimmedRow(24), "          [Enter] = Continue     [P] = Print Summary     [Esc] = EXIT");

    TestApp failing("3{Enter}3{Enter}4{Enter}10{Enter}sp");
    failing.printer.failWith = 25;
    UseGame(failing, ten);
    EXPECT_EQ(FailureOf([&] { failing.Run(SourceAnalysisReport, "game.dmg"); }), 25);
}

TEST(SourceAnalysisScreen, LongRangeIsCutAtTheRowsEnd) {
    // Four-digit record numbers make the range one blank longer than row 1 holds. A full field
    // needs no Enter.
    TestApp app("1{Enter}1{Enter}10001200{Enter}");
    UseGame(app, std::vector<std::string>(1200, "1234"));
    EXPECT_FALSE(app.Run(SourceAnalysisReport, "game.dmg"));
    EXPECT_EQ(app.terminal.Beeps(), 0);
    EXPECT_EQ(app.Text(1, 62, 19), "RECORDS 1000 - 1200");
    EXPECT_EQ(app.Row(2).substr(0, 5), "   MO");
    EXPECT_EQ(app.TrimmedRow(5), "    1      804      4.000     100.00          1      804      4.000     100.00");
}

TEST(SourceAnalysisScreen, FilesPastSixteenBitsWork) {
    // 40,000 records; one distance over 9,000 scanned records totals 35,996 matches.
    TestApp app("1{Enter}1{Enter}1{Enter}9000{Enter}");
    UseGame(app, std::vector<std::string>(40000, "1234"));
    EXPECT_FALSE(app.Run(SourceAnalysisReport, "game.dmg"));
    EXPECT_EQ(app.terminal.Beeps(), 0);
    EXPECT_EQ(app.TrimmedRow(5), "    1     %35996    4.000     100.00          1     %35996    4.000     100.00");
}
