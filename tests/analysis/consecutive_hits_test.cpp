/*
 * Checks the count of numbers drawn again in the same position in the very next drawing, then its
 * screen, its keys and its printout. The count tests call CountConsecutiveHits directly. The
 * others run the report in a TestApp on the shared game list, whose last records hold the repeats
 * the expected values rest on. Keys meant for the finished table are scheduled a second later with
 * TypeAt, because the report drops what was typed before it.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "analysis/consecutive_hits.h"
#include "console/failure.h"
#include "drawing_sets.h"
#include "support/test_app.h"

using drawings::History;
using drawings::Lines;
using drawings::UseGame;

namespace {
using std::chrono::milliseconds;

// Records 9 to 14: 7 in A at 10, 11 and 12; 5 in C at 9 and 10; 4 in A at 13 and in B at 14.
const std::vector<std::string> game = {"1111", "2222", "3333", "4444", "5555", "6666", "8888",
                                       "9999", "5253", "7050", "7123", "7321", "4000", "0400"};
}  // namespace

// A repeat joins two neighbouring drawings, so three 7s in a row count 2 and a single drawing
// counts nothing. The total adds up the positions, and a number that moves from A to B is no
// repeat in either.
TEST(ConsecutiveHits, CountsRepeatsInTheSamePosition) {
    const struct {
        const char* name;
        std::vector<std::string> drawings;
        std::int32_t firstRecord;
        int position;  // 4: the total
        int number;    // index: 10 is the number 0
        std::int32_t count;
    } cases[] = {
        {"7 in A at 10 to 12", {game.begin() + 9, game.begin() + 13}, 10, 0, 7, 2},
        {"5 in A and C of two drawings", {"5253", "5050"}, 1, 0, 5, 1},
        {"5 in C as well", {"5253", "5050"}, 1, 2, 5, 1},
        {"5 twice in the total", {"5253", "5050"}, 1, 4, 5, 2},
        {"4 in A, then in B", {"4000", "0400"}, 1, 0, 4, 0},
        {"0 in D, index 10", {"1230", "4560", "7890"}, 1, 3, 10, 2},
        {"one drawing", {"7777"}, 1, 4, 7, 0},
        {"three numbers: no D", {"123", "123", "123"}, 1, 3, 3, 0},
        {"three numbers: total of A to C", {"123", "123", "123"}, 1, 4, 2, 2},
    };
    for (const auto& c : cases) {
        ConsecutiveCounts counts = CountConsecutiveHits(History(c.drawings, c.firstRecord));
        // The count arrays run from 1 to 9 and then 0, so the number 7 is at index 6 and the
        // number 0, written as 10, at index 9.
        const auto n = static_cast<size_t>(c.number - 1);
        const std::int32_t got = c.position == 4 ? counts.total[n] : counts.repeats[static_cast<size_t>(c.position)][n];
        EXPECT_EQ(got, c.count) << c.name;
    }
}

// 40,001 equal drawings have 40,000 neighbouring pairs, and four positions bring the total to
// 160,000.
TEST(ConsecutiveHits, CountsPastSixteenBits) {
    ConsecutiveCounts counts = CountConsecutiveHits(History(std::vector<std::string>(40001, "1111")));
    EXPECT_EQ(counts.repeats[0][0], 40000);
    EXPECT_EQ(counts.total[0], 160000);
}

// The range 9 to 13 leaves out record 14. Boxes start at columns 15, 28, 41, 54 and 67, each count
// stands in four columns from the fourth of its box, and number n is on row n + 5, with 0 last on
// row 15.
TEST(ConsecutiveHitsScreen, ShowsFiveBoxesOfCounts) {
    TestApp app("9{Enter}13{Enter}");
    UseGame(app, game);
    EXPECT_FALSE(app.Run(ConsecutiveHitsReport, "game.dmg"));
    EXPECT_EQ(app.TrimmedRow(1), "  CONSECUTIVE HITS: GAME.DMG" + std::string(28, ' ') + "RECORDS 9 TO 13");
    EXPECT_EQ(app.At(1, 21).fg, 14);
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(3, 15, 10), "\xC9" + std::string(8, '\xCD') + "\xBB");
    EXPECT_EQ(app.Text(5, 67, 10), "\xCC" + std::string(8, '\xCD') + "\xB9");
    EXPECT_EQ(app.At(17, 14).bg, 0);  // the shadow
    EXPECT_EQ(app.Text(4, 15, 10), "\xBA    A   \xBA");
    EXPECT_EQ(app.Text(4, 67, 10), "\xBA  TOTAL \xBA");
    EXPECT_EQ(app.At(4, 20).fg, 4);
    EXPECT_EQ(app.At(4, 33).fg, 0);
    EXPECT_EQ(app.At(4, 70).fg, 1);
    // 7: A twice (10-11, 11-12); 5: C once (9-10).
    EXPECT_EQ(app.Text(12, 10, 2), " 7");
    EXPECT_EQ(app.Text(12, 18, 4), "   2");
    EXPECT_EQ(app.Text(12, 31, 4), "   0");
    // The total of 7 equals its count in A, as no other position repeats it.
    EXPECT_EQ(app.Text(12, 70, 4), "   2");
    EXPECT_EQ(app.Text(10, 18, 4), "   0");
    // Column 44 is the field of C: records 9 and 10, 5253 and 7050, both have 5 there.
    EXPECT_EQ(app.Text(10, 44, 4), "   1");
    EXPECT_EQ(app.Text(10, 70, 4), "   1");
    EXPECT_EQ(app.Text(15, 10, 2), " 0");
    EXPECT_EQ(app.At(12, 21).fg, 15);
    EXPECT_EQ(app.At(12, 21).bg, 0);
    EXPECT_EQ(app.Text(22, 5, 73), "Number of times a number drawn in a game was drawn again in the next game");
    EXPECT_EQ(app.Text(21, 3, 1), "\xC9");
    EXPECT_EQ(app.TrimmedRow(24), "                         [P] = Print      [Esc] = EXIT");
    EXPECT_EQ(app.At(24, 27).fg, 4);
    EXPECT_EQ(app.Text(24, 44, 3), "Esc");
}

TEST(ConsecutiveHitsScreen, ThreeNumberGameLeavesTheDColumnEmpty) {
    TestApp app("{Enter}{Enter}");
    UseGame(app, {"123", "123", "456"});
    EXPECT_FALSE(app.Run(ConsecutiveHitsReport, "game.dmg"));
    EXPECT_EQ(app.Text(6, 18, 4), "   1");
    // The counts of D are 0 in a three-number game, yet the screen leaves the field blank; the
    // printout does show the 0.
    EXPECT_EQ(app.Text(6, 57, 4), "    ");
    EXPECT_EQ(app.Text(7, 70, 4), "   1");
}

TEST(ConsecutiveHitsScreen, WideCountsStayInsideTheirBoxes) {
    // 100,001 drawings of 1 1 1 1: 100,000 repeats a position and 400,000 in all overflow "####"
    // and move left inside their boxes, whose frames stay.
    TestApp app("{Enter}{Enter}");
    UseGame(app, std::vector<std::string>(100001, "1111"));
    EXPECT_FALSE(app.Run(ConsecutiveHitsReport, "game.dmg"));
    // Seven characters with the overflow mark fill columns 17 to 23. Begun at the field's own
    // column 18 they would end on the frame at column 24.
    EXPECT_EQ(app.Text(6, 15, 10), "\xBA %100000\xBA");
    EXPECT_EQ(app.Text(6, 67, 10), "\xBA %400000\xBA");
}

// Each case runs the report afresh: keys it does not know beep, p prints in either case and
// repeatedly without a beep, and Esc goes back to the range prompt.
TEST(ConsecutiveHitsScreen, KeysPrintBeepOrStartOver) {
    // Keys typed before the table is up are discarded, so these come later.
    const struct {
        const char* keys;
        int beeps;
        bool printed;
        bool prompt;
    } cases[] = {
        {"x{Left}", 2, false, false},
        {"p", 0, true, false},
        {"Pp", 0, true, false},
        {"{Esc}", 0, false, true},
    };
    for (const auto& c : cases) {
        TestApp app("{Enter}{Enter}");
        app.terminal.TypeAt(milliseconds(1000), c.keys);
        UseGame(app, game);
        EXPECT_FALSE(app.Run(ConsecutiveHitsReport, "game.dmg")) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        EXPECT_EQ(!app.printer.output.empty(), c.printed) << c.keys;
        // "First" at row 9, column 52 is a label of the record range panel, so finding it means
        // that the report has started over.
        EXPECT_EQ(app.Text(9, 52, 5) == "First", c.prompt) << c.keys;
        EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' ')) << c.keys;
    }

    // The same p as above, but typed ahead with the range: it must be dropped, so nothing is
    // printed.
    TestApp typedAhead("{Enter}{Enter}p");
    UseGame(typedAhead, game);
    EXPECT_FALSE(typedAhead.Run(ConsecutiveHitsReport, "game.dmg"));
    EXPECT_TRUE(typedAhead.printer.output.empty());

    // The first Esc returns to the range prompt and the second leaves the report. Here Run gives
    // true, while the runs that end with a table or a prompt still up give false.
    TestApp leave("{Enter}{Enter}");
    leave.terminal.TypeAt(milliseconds(1000), "{Esc}{Esc}");
    UseGame(leave, game);
    EXPECT_TRUE(leave.Run(ConsecutiveHitsReport, "game.dmg"));
}

TEST(ConsecutiveHitsPrint, PrintsTheTableAndAFormFeed) {
    TestApp app("9{Enter}13{Enter}");
    app.terminal.TypeAt(milliseconds(1000), "p");
    UseGame(app, game);
    EXPECT_FALSE(app.Run(ConsecutiveHitsReport, "game.dmg"));
    auto lines = Lines(app.printer.output);
    // Four heading lines, ten numbers and the form feed. Number n is at index n + 3, which puts 5
    // at 8, 7 at 10 and 0 at 13.
    ASSERT_EQ(lines.size(), 15u);
    const std::string rule(79, '-');
    EXPECT_EQ(lines[0], " CONSECUTIVE HITS: GAME.DMG                        RECORDS 9 TO 13 ");
    EXPECT_EQ(lines[1], rule);
    EXPECT_EQ(lines[2], " NMBR        A         B          C         D      TOTAL");
    EXPECT_EQ(lines[3], rule);
    EXPECT_EQ(lines[4], "   1:        0         0          0         0         0");
    EXPECT_EQ(lines[8], "   5:        0         0          1         0         1");
    EXPECT_EQ(lines[10], "   7:        2         0          0         0         2");
    EXPECT_EQ(lines[13].substr(0, 5), "   0:");
    EXPECT_EQ(lines[14], "\f");

    // Three numbers: D is printed all the same, as 0.
    auto three = ConsecutiveHitsPrintout(CountConsecutiveHits(History({"123", "123"})), "t.dmg", 1, 2);
    // 1 repeats once in A, and the printed row still has a 0 under D.
    EXPECT_EQ(three[4], "   1:        1         0          0         0         1");

    // A failing printer ends the report, and its number reaches the caller of Run.
    TestApp failing("{Enter}{Enter}");
    failing.terminal.TypeAt(milliseconds(1000), "p");
    failing.printer.failWith = 25;
    UseGame(failing, game);
    EXPECT_EQ(FailureOf([&] { failing.Run(ConsecutiveHitsReport, "game.dmg"); }), 25);
}
