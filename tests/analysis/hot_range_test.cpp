/*
 * Checks the hot range calculation, its screen and its printout. For each number the calculation
 * compares the average gap between hits with the drawings since the last hit, and the five numbers
 * where the two lie closest form a position's list. Calculation cases pass through LoadedHistory,
 * which writes a file and reads it back, and are held against hand-worked counts or a slower
 * reference. Screen and print cases run the whole report in a TestApp with scripted keys, then
 * inspect cells, beeps, status text and printer output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>

#include "analysis/hot_range.h"
#include "analysis/hot_range_reference.h"
#include "console/failure.h"
#include "drawing_sets.h"
#include "support/test_app.h"

using drawings::Lines;
using drawings::LoadedHistory;
using drawings::UseGame;

namespace {
// count drawings of 1 in A, with 3 at the given offsets.
std::vector<std::string> ThreesAt(size_t count, std::initializer_list<size_t> offsets) {
    // Offsets count from 0, so a 3 at offset 30 of 50 is record 31 and has 50 - 1 - 30 = 19
    // drawings after it.
    std::vector<std::string> texts(count, "1222");
    for (size_t at : offsets) texts[at] = "3222";
    return texts;
}

// In A: 9 and 0 never drawn (distance 0), 3 at 3, 1 and 4 at 4: equal distances in the order
// 1 to 9, then 0. B to D hold 2 only, so the numbers missing there come first.
const std::vector<std::string> ties = {"1222", "2222", "3222", "4222", "5222", "6222", "7222", "8222", "1222", "2222"};
}  // namespace

// The expected counts are hits, expectedGap and drawsSince. A number never drawn has no hits to
// divide by, so both other values are the length of the range: 0, 7, 7 in seven drawings. 40000
// exceeds 32767, the largest signed 16-bit value.
TEST(HotRange, CountsOfANumber) {
    const struct {
        const char* name;
        std::vector<std::string> drawings;
        int number;
        HotRangeCounts counts;
    } cases[] = {
        // 50 / 4 = 12.5, rounded to the even 12.
        {"50 drawings and 4 hits", ThreesAt(50, {0, 10, 20, 30}), 3, {4, 12, 19}},
        {"10 hits in 100, the last 10 before the end",
         ThreesAt(100, {0, 10, 20, 30, 40, 50, 60, 70, 80, 89}),
         3,
         {10, 10, 10}},
        {"drawn in the last drawing", ThreesAt(7, {6}), 3, {1, 7, 0}},
        {"never drawn", ThreesAt(7, {6}), 9, {0, 7, 7}},
        {"past 16 bits, drawn", ThreesAt(40000, {}), 1, {40000, 1, 0}},
        {"past 16 bits, never drawn", ThreesAt(40000, {}), 9, {0, 40000, 40000}},
    };
    for (const auto& c : cases) {
        const HotRange hot = ComputeHotRange(LoadedHistory(c.drawings));
        const HotRangeCounts& got = hot.counts[0][static_cast<size_t>(c.number - 1)];
        EXPECT_EQ(got.hits, c.counts.hits) << c.name;
        EXPECT_EQ(got.expectedGap, c.counts.expectedGap) << c.name;
        EXPECT_EQ(got.drawsSince, c.counts.drawsSince) << c.name;
    }
}

// The distance is the absolute difference of expectedGap and drawsSince. In ties the 1 in A has 2
// hits in 10, so 5 against 1 and distance 4; the 4 has 10 against 6, also 4, and number order puts
// 1 first. With 5555 throughout, 5 has 1 against 0 and falls behind the nine missing numbers.
TEST(HotRange, ListsByDistanceThenNumberOrder) {
    const struct {
        const char* name;
        std::vector<std::string> drawings;
        int position;
        std::vector<int> list;  // number indexes, 10 for 0
    } cases[] = {
        {"0 after 9, 1 before 4", ties, 0, {9, 10, 3, 1, 4}},
        {"numbers missing come first", std::vector<std::string>(10, "5555"), 2, {1, 2, 3, 4, 6}},
        // 3 at distance 0 in the first sweep, among the numbers never drawn; 1 (90 hits) at 1.
        {"10 hits in 100, the last 10 before the end",
         ThreesAt(100, {0, 10, 20, 30, 40, 50, 60, 70, 80, 89}),
         0,
         {2, 3, 4, 5, 6}},
        {"three-number game: no D list", {"123", "456", "789"}, 3, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputeHotRange(LoadedHistory(c.drawings)).lists[static_cast<size_t>(c.position)], c.list) << c.name;
}

// The fixed seed repeats the same 60 histories on each run, and the round in a failure message
// tells which one disagreed with the reference.
TEST(HotRange, OrderAgreesWithTheWideningTolerance) {
    std::mt19937 random(11);
    const std::string stored = "0123456789A0123456789x";
    for (int round = 0; round < 60; ++round) {
        std::vector<std::string> texts(1 + random() % 600);
        // Limits the draw to the first characters of stored: a spread of 2 leaves 0 and 1, so
        // eight numbers tie at distance 0; from 11 on the A can come up too.
        const size_t spread = 2 + random() % (stored.size() - 2);
        const bool threeNumbers = round % 4 == 0;
        for (auto& t : texts) {
            for (int p = 0; p < 3; ++p) t += stored[random() % spread];
            if (!threeNumbers) t += stored[random() % spread];
        }
        const PositionHistory history = LoadedHistory(texts, static_cast<std::int32_t>(1 + random() % texts.size()));
        const HotRange fast = ComputeHotRange(history), slow = ReferenceHotRange(history);
        for (size_t p = 0; p < positionCount; ++p) {
            EXPECT_EQ(fast.lists[p], slow.lists[p]) << round << " " << p;
            // Without a number in D at the first record the lists are still compared above, but
            // five distinct entries are not required.
            if (p == 3 && history.At(3, history.firstRecord) == noNumber) continue;
            EXPECT_EQ(std::set<int>(fast.lists[p].begin(), fast.lists[p].end()).size(), 5u) << round << " " << p;
            for (size_t n = 0; n < numberCount; ++n) {
                EXPECT_EQ(fast.counts[p][n].hits, slow.counts[p][n].hits) << round;
                EXPECT_EQ(fast.counts[p][n].expectedGap, slow.counts[p][n].expectedGap) << round;
                EXPECT_EQ(fast.counts[p][n].drawsSince, slow.counts[p][n].drawsSince) << round;
            }
        }
    }
}

// The two Enters accept the offered range. Run gives false when the keys run out with the report
// still open, as here, and true once Esc leaves at the range prompt.
TEST(HotRangeScreen, BoxesListsAndKeys) {
    TestApp app("{Enter}{Enter}");
    UseGame(app, ties);
    EXPECT_FALSE(app.Run(HotRangeReport, "game.dmg"));
    EXPECT_EQ(app.Text(1, 1, 22), "  HOT RANGE: GAME.DMG ");
    EXPECT_EQ(app.At(1, 14).fg, 14);
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(1, 57, 24), "RECORDS 1 TO 10 " + std::string(8, ' '));
    for (int left : {15, 28, 41, 54}) {
        EXPECT_EQ(app.Text(3, left, 10), "\xC9" + std::string(8, '\xCD') + "\xBB") << left;
        EXPECT_EQ(app.Text(5, left, 10), "\xCC" + std::string(8, '\xCD') + "\xB9") << left;
        EXPECT_EQ(app.Text(16, left, 10), "\xC8" + std::string(8, '\xCD') + "\xBC") << left;
        EXPECT_EQ(app.At(17, left).bg, 0) << left;  // the shadow
        EXPECT_EQ(app.At(10, left).bg, 7) << left;
    }
    EXPECT_EQ(app.Text(4, 20, 1), "A");
    EXPECT_EQ(app.At(4, 20).fg, 4);
    EXPECT_EQ(app.Text(4, 33, 1), "B");
    EXPECT_EQ(app.At(4, 33).fg, 0);
    EXPECT_EQ(app.Text(4, 59, 1), "D");

    // The places stand on rows 6 to 14, two apart. B and D hold 2 in all ten drawings, which gives
    // 1 against 0, so the list passes from 1 straight to 3.
    const char* expectedA[] = {" 9", " 0", " 3", " 1", " 4"};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(app.Text(4 + 2 * k, 19, 2), expectedA[k - 1]) << k;
        EXPECT_EQ(app.Text(4 + 2 * k, 32, 2), NumberLabel(k < 2 ? 1 : k + 1)) << k;  // 1, 3, 4, 5, 6
        EXPECT_EQ(app.Text(4 + 2 * k, 58, 2), NumberLabel(k < 2 ? 1 : k + 1)) << k;
    }
    EXPECT_EQ(app.At(6, 19).fg, 4);
    EXPECT_EQ(app.At(6, 19).bg, 7);
    EXPECT_EQ(app.At(6, 32).fg, 0);
    EXPECT_EQ(app.At(6, 45).fg, 4);

    EXPECT_EQ(app.Text(19, 3, 1), "\xC9");
    EXPECT_EQ(app.Text(20, 5, 24), "EXPLANATION: The Hot Ran");
    EXPECT_EQ(app.At(20, 5).fg, 15);
    EXPECT_EQ(app.At(20, 18).fg, 7);
    EXPECT_EQ(app.Text(22, 5, 30), "most-to-least probable order. ");
    EXPECT_EQ(app.Text(24, 42, 1), "P");
    EXPECT_EQ(app.At(24, 42).fg, 4);
    EXPECT_EQ(app.Text(24, 58, 3), "ESC");
    EXPECT_EQ(app.At(24, 58).fg, 4);
}

// Had the report read xyz, there would be five beeps; the two come from x and Left, which arrive
// later. Keys meant for the finished report are therefore scheduled with TypeAt.
TEST(HotRangeScreen, TypedAheadKeysAreDroppedThenOthersBeep) {
    TestApp app("{Enter}{Enter}xyz");
    app.terminal.TypeAt(std::chrono::milliseconds(5000), "x{Left}");
    UseGame(app, ties);
    EXPECT_FALSE(app.Run(HotRangeReport, "game.dmg"));
    EXPECT_EQ(app.terminal.Beeps(), 2);

    // Esc goes back to the range prompt; Esc there leaves.
    TestApp leave("{Enter}{Enter}");
    leave.terminal.TypeAt(std::chrono::milliseconds(5000), "{Esc}{Esc}");
    UseGame(leave, ties);
    EXPECT_TRUE(leave.Run(HotRangeReport, "game.dmg"));
    EXPECT_NE(Status(leave).find("Enter Lowest To Include."), std::string::npos) << "left at the range prompt";
}

// In C the 3 has 2 hits in 4 drawings, so 2 against 0, while the undrawn 1 has 4 against 4 and
// leads.
TEST(HotRangeScreen, ThreeNumberGameLeavesTheDBoxEmpty) {
    TestApp app("{Enter}{Enter}");
    app.terminal.TypeAt(std::chrono::milliseconds(5000), "p");
    UseGame(app, {"123", "456", "789", "123"});
    EXPECT_FALSE(app.Run(HotRangeReport, "game.dmg"));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(app.Text(4 + 2 * k, 58, 2), "  ") << k;
    EXPECT_EQ(app.Text(6, 45, 2), " 1");
    const auto lines = Lines(app.printer.output);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[4], "      2        1        1       ");
}

// Each printed row holds one place of the four lists. The form feed counts as a line because CR LF
// follows it.
TEST(HotRangePrint, PrintsTheFourListsThenTheKeyLineAgain) {
    TestApp app("{Enter}{Enter}");
    app.terminal.TypeAt(std::chrono::milliseconds(5000), "P");
    UseGame(app, ties);
    EXPECT_FALSE(app.Run(HotRangeReport, "game.dmg"));
    const std::string rule(79, '-');
    const std::vector<std::string> expected = {
        " HOT RANGE: GAME.DMG" + std::string(41, ' ') + "GAMES 1 TO 10 ",
        rule,
        "   POS A    POS B    POS C    POS D",
        rule,
        "      9        1        1        1",
        "      0        3        3        3",
        "      3        4        4        4",
        "      1        5        5        5",
        "      4        6        6        6",
        "     " + std::string(21, ' '),
        "\f",
    };
    EXPECT_EQ(Lines(app.printer.output), expected);
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.state.statusText, "Calculation Complete.  Press [P] To Print or [ESC] TO EXIT");
    EXPECT_EQ(app.At(24, 42).fg, 4);
}

// The printer's code must come out of Run unchanged.
TEST(HotRangePrint, FailingPrinterAbandonsTheReport) {
    TestApp app("{Enter}{Enter}");
    app.terminal.TypeAt(std::chrono::milliseconds(5000), "p");
    app.printer.failWith = 27;
    UseGame(app, ties);
    EXPECT_EQ(FailureOf([&] { app.Run(HotRangeReport, "game.dmg"); }), 27);
}
