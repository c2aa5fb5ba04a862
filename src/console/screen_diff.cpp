#include "console/screen_diff.h"

#include <cstring>

namespace {
// Rewriting a few unchanged cells costs less than starting another span (a cursor move).
constexpr int joinGap = 3;
}  // namespace

const std::vector<ScreenSpan>& ScreenDiff::Update(const Screen& screen) {
    spans.clear();
    if (everything) {
        for (int row = 1; row <= screenRows; ++row) spans.push_back({row, 1, screenCols});
        shown = screen;
        everything = false;
        return spans;
    }
    for (int row = 1; row <= screenRows; ++row) {
        // Most rows are unchanged between two presents; a row's cells lie side by side.
        static_assert(sizeof(Cell) == 3);
        if (std::memcmp(&shown.At(row, 1), &screen.At(row, 1), sizeof(Cell) * screenCols) == 0) continue;
        int first = 0;
        int last = 0;
        for (int col = 1; col <= screenCols; ++col) {
            Cell& old = shown.At(row, col);
            const Cell& now = screen.At(row, col);
            if (old == now) continue;
            old = now;
            if (first != 0 && col - last - 1 > joinGap) {
                spans.push_back({row, first, last});
                first = 0;
            }
            if (first == 0) first = col;
            last = col;
        }
        if (first != 0) spans.push_back({row, first, last});
    }
    shown.border = screen.border;
    return spans;
}
