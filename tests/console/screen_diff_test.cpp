/*
 * Checks which parts of a 25 by 80 screen must be sent again after a change. ScreenDiff remembers
 * the screen of the last Update and returns spans of one row each, with rows and columns counted
 * from 1. Without a remembered screen, all rows are due.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "console/screen_diff.h"

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenSpan and outside the unnamed one.
void PrintTo(const ScreenSpan& span, std::ostream* out) {
    *out << "row " << span.row << " cols " << span.firstCol << "-" << span.lastCol;
}

namespace {
// Copies the spans, so a result kept by a test does not depend on later updates.
std::vector<ScreenSpan> Spans(ScreenDiff& diff, const Screen& screen) {
    const auto& spans = diff.Update(screen);
    return {spans.begin(), spans.end()};
}
}  // namespace

TEST(ScreenDiff, FirstTimeAndAfterInvalidateEveryRow) {
    ScreenDiff diff;
    Screen screen;
    auto first = Spans(diff, screen);
    ASSERT_EQ(first.size(), 25u);
    EXPECT_EQ(first.front(), (ScreenSpan{1, 1, 80}));
    EXPECT_EQ(first.back(), (ScreenSpan{25, 1, 80}));
    EXPECT_TRUE(Spans(diff, screen).empty());
    diff.Invalidate();
    EXPECT_EQ(Spans(diff, screen).size(), 25u);
    EXPECT_TRUE(Spans(diff, screen).empty());
}

TEST(ScreenDiff, SendsOnlyTheChangedCells) {
    struct Change {
        int row, col;
        Cell cell;
    };
    const Cell letter{'X', 7, 0};
    const Cell blueBlank{' ', 7, 1};
    // Columns 10 and 14 have three unchanged cells between them and are joined; 10 and 15 have
    // four and are split. A span stops at the row's end even if the next row starts with a change.
    const struct {
        const char* name;
        std::vector<Change> changes;
        std::vector<ScreenSpan> spans;
    } cases[] = {
        {"one cell", {{3, 10, letter}}, {{3, 10, 10}}},
        {"colour only", {{3, 10, blueBlank}}, {{3, 10, 10}}},
        {"corners", {{1, 1, letter}, {25, 80, letter}}, {{1, 1, 1}, {25, 80, 80}}},
        {"short gap joined", {{5, 10, letter}, {5, 14, letter}}, {{5, 10, 14}}},
        {"long gap split", {{5, 10, letter}, {5, 15, letter}}, {{5, 10, 10}, {5, 15, 15}}},
        {"rows apart", {{7, 80, letter}, {8, 1, letter}}, {{7, 80, 80}, {8, 1, 1}}},
        {"same as shown", {{9, 9, Cell{}}}, {}},
    };
    for (const auto& c : cases) {
        ScreenDiff diff;
        Screen screen;
        // Uses up the first full update, so that the next one holds just the changes.
        diff.Update(screen);
        for (const auto& change : c.changes) screen.At(change.row, change.col) = change.cell;
        EXPECT_EQ(Spans(diff, screen), c.spans) << c.name;
        EXPECT_EQ(diff.Shown(), screen) << c.name;
        EXPECT_TRUE(Spans(diff, screen).empty()) << c.name;
    }
}
