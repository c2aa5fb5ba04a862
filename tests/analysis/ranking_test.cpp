/*
 * Checks the ranking report, which orders the forty pairs of a number and a position by how often
 * each was drawn. Counts come from ComputeRanking or are set by hand, RankEntries sorts and ranks
 * them, and the result is compared with fixed lists and with a reference walk. Equal counts share
 * a rank, and among them the order is by number from 1 to 9 with 0 last, then by position from A
 * to D. The remaining tests run the whole report with scripted keys and read the screen grid, the
 * printed lines and the failure of a printer.
 */
#include <gtest/gtest.h>

#include <random>

#include "analysis/ranking.h"
#include "analysis/reference_reports.h"
#include "console/failure.h"
#include "drawing_sets.h"
#include "support/test_app.h"

using drawings::History;
using drawings::Lines;
using drawings::UseGame;

namespace {
// Names entries by number and position letter, as in 1A 2B; from + count must stay within the
// forty entries.
std::string Names(const std::array<RankedEntry, rankedCount>& entries, size_t from, size_t count) {
    std::string names;
    for (size_t i = from; i < from + count; ++i)
        names += std::to_string(entries[i].value) + "ABCD"[entries[i].position] + " ";
    return names;
}
}  // namespace

TEST(Ranking, OneDrawingRanksItsFourNumbersFirst) {
    const auto entries = RankEntries(ComputeRanking(History({"1234"})));
    EXPECT_EQ(Names(entries, 0, 4), "1A 2B 3C 4D ");
    // All the undrawn pairs tie at no hits, so this is the plain tie order with the four drawn
    // pairs taken out: 1A is missing before 1B, and 2B between 2A and 2C.
    EXPECT_EQ(Names(entries, 4, 8), "1B 1C 1D 2A 2C 2D 3A 3B ");
    EXPECT_EQ(Names(entries, 34, 6), "9C 9D 0A 0B 0C 0D ");
    for (size_t i = 0; i < rankedCount; ++i) {
        EXPECT_EQ(entries[i].rank, i < 4 ? 1 : 2) << i;
        EXPECT_EQ(entries[i].hits, i < 4 ? 1 : 0) << i;
    }
}

TEST(Ranking, EqualCountsShareDenseRanks) {
    RankingStats stats;
    stats.hits[0][5] = stats.hits[2][5] = 9;  // 5A, 5C
    stats.hits[1][0] = 9;                     // 0B: 0 comes last among its equals
    stats.hits[3][1] = 4;                     // a level no one has (5 to 8) takes no rank
    stats.hits[0][2] = 1;
    const auto entries = RankEntries(stats);
    EXPECT_EQ(Names(entries, 0, 5), "5A 5C 0B 1D 2A ");
    // Ranks go up by one per distinct count, not by the number of entries above: three pairs with
    // 9 hits take rank 1, then 4 hits is rank 2, 1 hit is rank 3 and all the rest, with none,
    // share rank 4.
    const std::int32_t ranks[] = {1, 1, 1, 2, 3, 4, 4};
    for (size_t i = 0; i < std::size(ranks); ++i) EXPECT_EQ(entries[i].rank, ranks[i]) << i;
    EXPECT_EQ(entries.back().rank, 4);
}

TEST(Ranking, MatchesTheLevelByLevelWalk) {
    std::mt19937 random(3);
    for (int round = 0; round < 200; ++round) {
        RankingStats stats;
        // The spread runs from 1 to 12 and counts from 0 to spread - 1. A spread of 1 makes all
        // forty counts zero, one single tie, and small spreads give many ties, where the order is
        // easiest to get wrong.
        const unsigned spread = 1 + static_cast<unsigned>(round % 12);
        for (auto& position : stats.hits)
            for (auto& hits : position) hits = static_cast<std::int32_t>(random() % spread);
        const auto entries = RankEntries(stats);
        const auto expected = reference::RankByLevels(stats);
        // Must hold before the loop, which indexes the reference by the fixed count of entries.
        ASSERT_EQ(expected.size(), rankedCount);
        for (size_t i = 0; i < rankedCount; ++i) {
            EXPECT_EQ(entries[i].value, expected[i].value) << round << " " << i;
            EXPECT_EQ(entries[i].position, expected[i].position) << round << " " << i;
            EXPECT_EQ(entries[i].rank, expected[i].rank) << round << " " << i;
            EXPECT_EQ(entries[i].hits, expected[i].hits) << round << " " << i;
        }
    }
}

TEST(Ranking, ThreeNumberGameRanksDLast) {
    // Every number once in each of A to C.
    const auto stats = ComputeRanking(History({"123", "234", "345", "456", "567", "678", "789", "890", "901", "012"}));
    // The absent fourth number must not be counted as a drawn 0, so the whole of position D stays
    // at zero, its entry for 0 included.
    for (std::int32_t hits : stats.hits[3]) EXPECT_EQ(hits, 0);
    const auto entries = RankEntries(stats);
    // The thirty pairs of A to C have one hit each and fill the first places, leaving D's ten for
    // the end.
    EXPECT_EQ(Names(entries, 30, 10), "1D 2D 3D 4D 5D 6D 7D 8D 9D 0D ");
}

TEST(RankingScreen, FillsTheGridDownThenAcross) {
    TestApp app("{Enter}{Enter}");
    UseGame(app, {"1234"});
    EXPECT_FALSE(app.Run(RankingReport, "game.dmg"));
    EXPECT_EQ(app.TrimmedRow(1), "  RANKING REPORT: GAME.DMG" + std::string(31, ' ') + "RECORDS 1 TO 1");
    EXPECT_EQ(app.Text(2, 3, 76), "  NMBR  RANK  HITS   NMBR  RANK  HITS   NMBR  RANK  HITS   NMBR  RANK  HITS ");
    EXPECT_EQ(app.At(2, 78).bg, 7);
    // The forty entries fill four columns of ten rows, so row 3 shows entries 0, 10, 20 and 30,
    // and row 12 ends with the last one, 0D.
    EXPECT_EQ(app.TrimmedRow(3), "     1A     1      1    3A     2      0    6A     2      0    8C     2      0");
    EXPECT_EQ(app.TrimmedRow(12), "     2D     2      0    5D     2      0    8B     2      0    0D     2      0");
    EXPECT_EQ(app.At(3, 5).fg, 4);  // A
    EXPECT_EQ(app.At(4, 5).fg, 0);  // 2B
    EXPECT_EQ(app.At(3, 24).bg, 7);
    EXPECT_EQ(app.At(3, 22).bg, 1);  // between the entries
    EXPECT_EQ(app.Text(14, 5, 11), "EXPLANATION");
    EXPECT_EQ(app.Text(18, 5, 20), "right of the screen.");
    EXPECT_EQ(app.At(18, 5).fg, 7);
    EXPECT_EQ(app.Text(13, 3, 1), "\xC9");
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(24, 26, 29), "[P] = Print      [ESC] = EXIT");
    EXPECT_EQ(app.At(24, 44).fg, 4);
}

TEST(RankingScreen, WideCountsPushRightAndStopAtTheRowEnd) {
    // Every pair drawn 10,000 times: counts of six characters lengthen each entry by three, so
    // each ends where the next begins, the last of a row at column 80.
    std::vector<std::string> texts;
    // 100,000 drawings of one digit repeated four times, each digit in turn, so all forty pairs
    // reach 10,000 hits and tie at rank 1.
    for (int i = 0; i < 100000; ++i) texts.push_back(std::string(4, static_cast<char>('0' + i % 10)));
    TestApp app("{Enter}{Enter}x");
    UseGame(app, texts);
    EXPECT_FALSE(app.Run(RankingReport, "game.dmg"));
    EXPECT_EQ(app.terminal.Beeps(), 1);
    EXPECT_EQ(app.Text(1, 56, 25), "  RECORDS 1 TO 100000    ") << "nothing left of the range at column 60";
    // The leading % makes six characters of the count and 19 of the entry, columns 5 to 23; the
    // next one starts at 24, and the fourth runs from 62 to 80.
    EXPECT_EQ(app.Text(3, 5, 19), " 1A     1    %10000");
    EXPECT_EQ(app.Text(3, 24, 21), " 3C     1    %10000 6");
    EXPECT_EQ(app.Text(3, 62, 19), " 8C     1    %10000");
    // Writing up to column 80 could carry the cursor over to the next row, so its left edge is
    // checked to be blank.
    EXPECT_EQ(app.Text(4, 1, 5), "     ") << "nothing wrapped onto the next row";
    EXPECT_EQ(app.Text(12, 62, 19), " 0D     1    %10000");
    EXPECT_EQ(app.Text(13, 3, 3), "\xC9\xCD\xCD");
}

TEST(RankingPrint, PrintsTheFortyEntries) {
    TestApp app("{Enter}{Enter}p");
    UseGame(app, {"1234"});
    EXPECT_FALSE(app.Run(RankingReport, "game.dmg"));
    const auto lines = Lines(app.printer.output);
    // Four heading lines, forty entries, 15 blank lines that pad the page and the form feed make
    // 60.
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines.back(), "\f");
    const std::string rule(79, '-');
    EXPECT_EQ(lines[0], "RANKING REPORT: GAME.DMG" + std::string(30, ' ') + "RECORDS 1 TO 1 ");
    EXPECT_EQ(lines[1], rule);
    EXPECT_EQ(lines[2], "  NMBR  RANK  HITS");
    EXPECT_EQ(lines[3], rule);
    EXPECT_EQ(lines[4], "   1A     1     1");
    EXPECT_EQ(lines[8], "   1B     2     0");
    EXPECT_EQ(lines[43], "   0D     2     0");
    for (size_t i = 44; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], "") << i;
    // The entries stay and the keys come back.
    EXPECT_EQ(app.Text(3, 5, 16), " 1A     1      1");
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(24, 26, 29), "[P] = Print      [ESC] = EXIT");
}

TEST(RankingPrint, FailingPrinterAbandonsTheReport) {
    TestApp app("{Enter}{Enter}p");
    // Set before the run, so the p key meets a printer that fails; the failure must come out of
    // Run with its code intact instead of returning to the page.
    app.printer.failWith = 27;
    UseGame(app, {"1234"});
    EXPECT_EQ(FailureOf([&] { app.Run(RankingReport, "game.dmg"); }), 27);
}
