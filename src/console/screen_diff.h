// Which cells of the screen changed since it was last shown, as spans of a row.
#pragma once
#include <vector>

#include "console/screen.h"

struct ScreenSpan {
    int row;       // 1-based
    int firstCol;  // 1-based, inclusive
    int lastCol;
    bool operator==(const ScreenSpan&) const = default;
};

class ScreenDiff {
public:
    // The spans that differ from the screen taken last time, row by row, left to right; then
    // takes this screen as shown. The whole screen the first time and after Invalidate.
    // The list stays valid until the next call.
    const std::vector<ScreenSpan>& Update(const Screen& screen);
    // Makes the next Update return every row, as after the terminal lost its contents.
    void Invalidate() { everything = true; }
    const Screen& Shown() const { return shown; }

private:
    Screen shown;
    bool everything = true;
    std::vector<ScreenSpan> spans;
};
