/*
 * Checks how often each number was drawn just before and just after a target number in the same
 * position, and the screen and printout that show those counts. The counting tests cut a range out
 * of drawings written as text and compare the result with figures worked out by hand or with a
 * reference routine that handles one target at a time. The screen and print tests feed the report
 * a script of keys, then read back characters, colours, beeps and printer lines. Several tests
 * share one set of fifty drawings, so changing it moves the expected figures in all of those.
 */
#include <gtest/gtest.h>

#include <random>

#include "analysis/number_shadowing.h"
#include "analysis/reference_reports.h"
#include "console/failure.h"
#include "drawing_sets.h"
#include "support/test_app.h"

using drawings::Lines;
using drawings::Records;
using drawings::UseGame;

namespace {
// Records from..to (counted from 1) of the drawings.
PositionHistory History(const std::vector<std::string>& texts, std::int32_t from, std::int32_t to) {
    PositionHistory history;
    // Must name the same record as the start of the slice below, or every record number is off.
    // For from 40 and to 50 the slice skips 39 texts and takes 11. It needs from to be at least 1
    // and to to be no more than the number of texts.
    history.firstRecord = from;
    const auto records = Records(texts);
    AppendDrawings(history,
                   std::span(records).subspan(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1)));
    return history;
}

// Fifty drawings of 1111 with position A reading 3, 7, 2 in records 40, 41, 42.
std::vector<std::string> ThreeSevenTwo() {
    std::vector<std::string> texts(50, "1111");
    // Indexes run one below record numbers, so texts[39] is record 40. The other three positions
    // keep their 1, so a 7 occurs nowhere but in A.
    texts[39][0] = '3';
    texts[40][0] = '7';
    texts[41][0] = '2';
    return texts;
}

// Compared with a single counter, the total shows that no other neighbour was counted besides the
// expected one.
int Sum(const std::array<std::int32_t, 10>& counts) {
    int sum = 0;
    for (int c : counts) sum += c;
    return sum;
}
}  // namespace

TEST(NumberShadowing, CountsNeighboursInTheSamePosition) {
    const auto texts = ThreeSevenTwo();
    const struct {
        const char* name;
        // loadFrom is the first record loaded and first is where the range begins. Loading one
        // record more gives a target in the first record of the range something before it.
        std::int32_t loadFrom, first, last;
        int beforeThree, afterTwo, beforeTotal, afterTotal;
    } cases[] = {
        {"3, 7, 2 inside the range", 1, 1, 50, 1, 1, 1, 1},
        {"the record before the range counts as BEFORE", 40, 41, 50, 1, 1, 1, 1},
        {"without it loaded, nothing before", 41, 41, 50, 0, 1, 0, 1},
        {"target in the last record has no AFTER", 1, 1, 41, 1, 0, 1, 0},
        {"target in the only record", 40, 41, 41, 1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        const ShadowingStats stats = ComputeShadowing(History(texts, c.loadFrom, c.last), c.first);
        // The counters are indexed by position, then by neighbour: before[0][3] is how often a 3
        // stood in A one record before a 7 in A.
        const ShadowCounts& seven = stats.byTarget[7];
        EXPECT_EQ(seven.before[0][3], c.beforeThree) << c.name;
        EXPECT_EQ(seven.after[0][2], c.afterTwo) << c.name;
        EXPECT_EQ(Sum(seven.before[0]), c.beforeTotal) << c.name;
        EXPECT_EQ(Sum(seven.after[0]), c.afterTotal) << c.name;
        EXPECT_EQ(Sum(seven.before[1]), 0) << c.name;  // only the same position is compared
    }

    // Record 1 has no drawing before it; a repeat counts the target among its own shadows.
    const ShadowingStats fromOne = ComputeShadowing(History({"5000", "5000", "6000"}, 1, 3), 1);
    // 5 stands in A in records 1 and 2. Only record 2 has a drawing before it, a 5, so the BEFORE
    // total is 1.
    EXPECT_EQ(fromOne.byTarget[5].before[0][5], 1);
    EXPECT_EQ(Sum(fromOne.byTarget[5].before[0]), 1);
    EXPECT_EQ(fromOne.byTarget[5].after[0][6], 1);
    // D reads 0, 0, 0. Two of the three have a drawing before them and two have one after, hence 2
    // on each side.
    EXPECT_EQ(fromOne.byTarget[0].before[3][0], 2);
    EXPECT_EQ(fromOne.byTarget[0].after[3][0], 2);
}

TEST(NumberShadowing, MatchesTheCountPerTargetOnRandomGames) {
    // The fixed seed gives the same games on every run, so the round and target in a failure
    // message are enough to find the case again.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const int count = 1 + static_cast<int>(random() % 60);
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) {
            std::string t;
            // With only 0 to 3 drawn, repeats are frequent even in short games, while targets 4 to
            // 9 never occur.
            for (int p = 0; p < 4; ++p) t += static_cast<char>('0' + random() % 4);
            if (random() % 5 == 0) t[3] = noNumberMark;
            texts.push_back(t);
        }
        // The range is never empty: with count 10 and first 4, last is 4 plus a number from 0 to
        // 6.
        const std::int32_t first = 1 + static_cast<std::int32_t>(random() % static_cast<unsigned>(count));
        const std::int32_t last =
            first + static_cast<std::int32_t>(random() % static_cast<unsigned>(count - first + 1));
        // Loads the record before the range as well, since BEFORE for the first record needs it.
        // The max keeps a range that starts at record 1 from asking for record 0.
        const PositionHistory history = History(texts, std::max(1, first - 1), last);
        const ShadowingStats stats = ComputeShadowing(history, first);
        for (int target = 0; target <= 9; ++target) {
            const ShadowCounts expected = reference::Shadowing(history, first, target);
            EXPECT_EQ(stats.byTarget[static_cast<size_t>(target)].before, expected.before) << round << " " << target;
            EXPECT_EQ(stats.byTarget[static_cast<size_t>(target)].after, expected.after) << round << " " << target;
        }
    }
}

TEST(NumberShadowingScreen, ShowsTheChosenTarget) {
    // 41 is typed as the first record, the bare Enter accepts the last one offered, which is 50,
    // and 7 picks the target.
    TestApp app("41{Enter}{Enter}7");
    UseGame(app, ThreeSevenTwo());
    EXPECT_FALSE(app.Run(NumberShadowingReport, "game.dmg"));

    EXPECT_EQ(app.Text(1, 3, 24), "NUMBER SHADOWING: SEVENS");
    // The heading starts at column 3 and "NUMBER SHADOWING: " is 18 long, so column 21 is the
    // first letter of the target's name.
    EXPECT_EQ(app.At(1, 21).fg, 14);
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(1, 57, 24), "RECORDS 41 TO 50        ");
    // Each number has a cell five columns wide from column 15 on, with its digit in the middle: 1
    // at column 17, 2 at 22, and 0 in the last cell.
    EXPECT_EQ(app.Text(3, 17, 6), "1    2");
    EXPECT_EQ(app.At(3, 17).fg, 14);
    EXPECT_EQ(app.Text(4, 7, 1), "A");
    EXPECT_EQ(app.At(4, 7).fg, 4);
    EXPECT_EQ(app.Text(13, 5, 6), "BEFORE");
    // The frame around the rows of A runs from its upper left corner here to its lower right
    // corner at row 7, column 78.
    EXPECT_EQ(app.Text(4, 12, 1), "\xC9");
    EXPECT_EQ(app.Text(7, 78, 1), "\xBC");
    // The drawing before the range (record 40) is the 3 before the 7.
    EXPECT_EQ(app.Text(5, 15, 50), "  0    0    1    0    0    0    0    0    0    0  ");
    EXPECT_EQ(app.Text(6, 15, 50), "  0    1    0    0    0    0    0    0    0    0  ");
    // Positions lie four rows apart, so row 9 is BEFORE for B, where no 7 was drawn.
    EXPECT_EQ(app.Text(9, 15, 15), "  0    0    0  ");
    EXPECT_EQ(app.At(5, 17).bg, 7);
    EXPECT_EQ(app.Text(22, 8, 40), "Select number to shadow from line below.");
    EXPECT_EQ(app.Text(24, 8, 64), "[1]  [2]  [3]  [4]  [5]  [6]  [7]  [8]  [9]  [0]  [P]rint  [Esc]");
    // Columns 54 and 68 are the 0 inside [0] and the E inside [Esc]: the key to press stands out
    // in colour.
    EXPECT_EQ(app.At(24, 54).fg, 4);
    EXPECT_EQ(app.At(24, 68).fg, 4);
}

TEST(NumberShadowingScreen, KeysBeforeAndBetweenTargets) {
    const struct {
        const char* keys;
        int beeps;
        const char* name;  // at row 1, column 21
    } cases[] = {
        {"p", 1, "GAME.DMG"},  // nothing to print before a target
        {"x{Left}", 2, "GAME.DMG"},
        {"70", 0, "ZEROS "},
        {"7{Esc}{Enter}{Enter}p", 1, "GAME.DMG"},  // a new range forgets the target
    };
    for (const auto& c : cases) {
        TestApp app(std::string("{Enter}{Enter}") + c.keys);
        UseGame(app, ThreeSevenTwo());
        EXPECT_FALSE(app.Run(NumberShadowingReport, "game.dmg")) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        // The blank after ZEROS matters: it shows that the last letter of SEVENS, on screen just
        // before, was wiped.
        EXPECT_EQ(app.Text(1, 21, static_cast<int>(std::string(c.name).size())), c.name) << c.keys;
        EXPECT_TRUE(app.printer.output.empty()) << c.keys;
    }
}

TEST(NumberShadowingScreen, ThreeNumberGameLeavesDEmpty) {
    TestApp app("{Enter}{Enter}2");
    UseGame(app, {"123", "234", "321"});
    EXPECT_FALSE(app.Run(NumberShadowingReport, "game.dmg"));
    EXPECT_EQ(app.Text(5, 15, 10), "  1    0  ");  // 1 before the 2 in A
    // Rows 17 and 18 are BEFORE and AFTER for D. Without a fourth number they stay blank instead
    // of showing zeros.
    EXPECT_EQ(app.Text(17, 15, 50), std::string(50, ' '));
    EXPECT_EQ(app.Text(18, 15, 50), std::string(50, ' '));
}

TEST(NumberShadowingScreen, LongRowsStopAtTheFrameAndLeaveNothingBehind) {
    // A alternates each number with 7 a thousand times: every BEFORE count of 7 overflows "###".
    std::vector<std::string> texts;
    // Makes 20000 drawings. Where v is 7, that 7 follows the 7000 after 6 and is itself followed
    // by another 7000, so 7 precedes 7 twice in each pass.
    for (int i = 0; i < 1000; ++i)
        for (char v = '0'; v <= '9'; ++v) texts.insert(texts.end(), {std::string(1, v) + "000", "7000"});
    TestApp app("{Enter}{Enter}7");
    UseGame(app, texts);
    EXPECT_FALSE(app.Run(NumberShadowingReport, "game.dmg"));
    // A count of four digits gets a % in front and widens its cell from five columns to seven.
    // Nine such cells fill columns 15 to 77 exactly, so the tenth, for 0, has no room before the
    // frame.
    EXPECT_EQ(app.Text(5, 15, 63),
              "%1000  %1000  %1000  %1000  %1000  %1000  %2000  %1000  %1000  ");  // 7 also follows 7
    EXPECT_EQ(app.Text(5, 78, 1), "\xBA");
    EXPECT_EQ(app.Text(6, 12, 1), "\xBA");
    EXPECT_EQ(app.Text(7, 12, 67), "\xC8" + std::string(65, '\xCD') + "\xBC") << "nothing wrapped onto the frame row";

    // Then 1, preceded only by 7: the shorter row blanks what the longer one left.
    TestApp next("{Enter}{Enter}71");
    UseGame(next, texts);
    EXPECT_FALSE(next.Run(NumberShadowingReport, "game.dmg"));
    // Nine cells of five and one of seven take 52 columns. The 11 left over, up to column 77,
    // still held counts of 7 and must be blanked.
    EXPECT_EQ(next.Text(5, 15, 63), "  0    0    0    0    0    0  %1000    0    0    0  " + std::string(11, ' '));
    EXPECT_EQ(next.At(5, 77).bg, 7);
    EXPECT_EQ(next.Text(5, 78, 1), "\xBA");
}

TEST(NumberShadowingPrint, PrintsTheTargetLastShown) {
    TestApp app("41{Enter}{Enter}70p");
    UseGame(app, ThreeSevenTwo());
    EXPECT_FALSE(app.Run(NumberShadowingReport, "game.dmg"));
    const auto lines = Lines(app.printer.output);
    // Four heading lines, then a title, two rows and a blank for each of A, B and C, the same
    // without the blank for D, and the form feed: 4 + 12 + 3 + 1.
    ASSERT_EQ(lines.size(), 20u);
    const std::string rule(79, '-');
    const std::string zeros = "  0    0    0    0    0    0    0    0    0    0  ";
    // The printout spells the name ZEROES where the screen has ZEROS.
    EXPECT_EQ(lines[0], "NUMBER SHADOWING : GAME.DMG : ZEROES" + std::string(21, ' ') + "RECORDS 41 TO 50 ");
    EXPECT_EQ(lines[1], rule);
    EXPECT_EQ(lines[2], "              1    2    3    4    5    6    7    8    9    0");
    EXPECT_EQ(lines[3], rule);
    EXPECT_EQ(lines[4], "POSITION A");
    EXPECT_EQ(lines[5], " BEFORE     " + zeros);
    EXPECT_EQ(lines[6], "  AFTER     " + zeros);
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[16], "POSITION D");
    EXPECT_EQ(lines[18], "  AFTER     " + zeros);
    EXPECT_EQ(lines[19], "\f");
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    // The line of keys is back on screen once printing is done.
    EXPECT_EQ(app.Text(24, 8, 3), "[1]");

    // 7 itself: the 3 of record 40 before it, the 2 after.
    auto seven =
        ShadowingPrintout(ComputeShadowing(History(ThreeSevenTwo(), 40, 50), 41).byTarget[7], 7, "game.dmg", 41, 50);
    EXPECT_EQ(seven[0].substr(0, 36), "NUMBER SHADOWING : GAME.DMG : SEVENS");
    EXPECT_EQ(seven[5], " BEFORE       0    0    1    0    0    0    0    0    0    0  ");
    EXPECT_EQ(seven[6], "  AFTER       0    1    0    0    0    0    0    0    0    0  ");
}

TEST(NumberShadowingPrint, FailingPrinterAbandonsTheReport) {
    TestApp app("{Enter}{Enter}7p");
    // The printer's own failure number has to come out of Run unchanged.
    app.printer.failWith = 27;
    UseGame(app, ThreeSevenTwo());
    EXPECT_EQ(FailureOf([&] { app.Run(NumberShadowingReport, "game.dmg"); }), 27);
}
