/*
 * Draws a wheel's shape on the console as framed boxes, in one of two layouts. DrawWheelPicture
 * picks the layout by the total amount, has DrawSmall or DrawLarge draw it, then sets white on
 * blue again and returns the column where the boxes begin. Both layouts set a position's colour
 * before DrawBoxes, which writes in the current one.
 */
#include "bets/wheel_picture.h"

#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "ui/app.h"
#include "ui/frames.h"

namespace {
// One byte each, as the column arithmetic below counts a byte as a column.
constexpr char topLeft = '\xC9', horizontal = '\xCD', topRight = '\xBB', vertical = '\xBA', bottomLeft = '\xC8',
               bottomRight = '\xBC';

int ColorOf(int position) { return position % 2 == 0 ? 4 : 0; }  // A and C red, B and D black

// k small boxes side by side from col on rows top..top + 2.
void DrawBoxes(Console& console, int top, int col, int k) {
    std::string upper, middle, lower;
    for (int i = 0; i < k; ++i) {
        upper += {topLeft, horizontal, topRight};
        middle += {vertical, ' ', vertical};
        lower += {bottomLeft, horizontal, bottomRight};
    }
    console.WriteAt(top, col, upper);
    console.WriteAt(top + 1, col, middle);
    console.WriteAt(top + 2, col, lower);
}

void DrawSmall(App& app, bool wheel, const WheelShape& shape, int left) {
    Console& console = app.console;
    const int t = wheel ? 4 : 8;
    console.SetColor(blackOnGrey);
    // Six rows: three for the lettered frames and three for the boxes under them.
    FillShadowed(console, t, t + 5, left, SmallPictureWidth(shape));
    int g = left;
    for (int p = 0; p < PositionsOf(shape); ++p) {
        const int k = AmountOf(shape, p);
        // The frame needs k of at least 1; a position without numbers takes no columns, not even a
        // gap.
        if (k <= 0) continue;
        // Three columns a box, so the frame is as wide as its row of boxes: k = 2 gives 6 columns,
        // with the letter at offset 2.
        const int width = 3 * k;
        console.SetColor(ColorOf(p), 7);
        console.WriteAt(t, g, topLeft + Repeat(width - 2, horizontal) + topRight);
        console.WriteAt(t + 1, g, std::string(1, vertical));
        console.WriteAt(t + 1, g + width - 1, std::string(1, vertical));
        console.WriteAt(t + 1, g + (width - 1) / 2, std::string(1, "ABCD"[p]));
        console.WriteAt(t + 2, g, bottomLeft + Repeat(width - 2, horizontal) + bottomRight);
        DrawBoxes(console, t + 3, g, k);
        if (wheel)
            for (int i = 1; i <= k; ++i) console.WriteAt(t + 4, g + 3 * (i - 1) + 1, std::to_string(i));
        g += width + 1;
    }
}

void DrawLarge(App& app, bool wheel, const WheelShape& shape) {
    Console& console = app.console;
    for (int p = 0; p < PositionsOf(shape); ++p) {
        const int k = AmountOf(shape, p);
        const int top = 4 + 3 * p;
        console.SetColor(ColorOf(p), 7);
        // The extra first box holds the letter, so index 1 goes in column 7.
        DrawBoxes(console, top, 3, k + 1);
        console.WriteAt(top + 1, 4, std::string(1, "ABCD"[p]));
        if (wheel)
            for (int i = 1; i <= k; ++i) console.WriteAt(top + 1, 4 + 3 * i, std::to_string(i));
    }
}
}  // namespace

// Three columns a number and the three gaps between four groups: a total of 10 takes 33 columns.
// Three groups leave one column over.
int SmallPictureWidth(const WheelShape& shape) { return 3 * TotalAmount(shape) + 3; }

int SmallPictureLeft(const WheelShape& shape) {
    // 80.0 keeps the half for rounding: a total of 9 gives 25.5 and column 26, a total of 11 gives
    // 22.5 and column 22.
    return static_cast<int>(RoundHalfEven((80.0 - SmallPictureWidth(shape) + 1) / 2));
}

int DrawWheelPicture(App& app, PicturePurpose purpose, const WheelShape& shape) {
    const bool wheel = purpose == PicturePurpose::formula;
    // At the limit of 24 the small picture is 75 columns wide and starts in column 3.
    if (TotalAmount(shape) > smallPictureLimit) {
        DrawLarge(app, wheel, shape);
        app.console.SetColor(whiteOnBlue);
        return 3;
    }
    const int left = SmallPictureLeft(shape);
    DrawSmall(app, wheel, shape, left);
    app.console.SetColor(whiteOnBlue);
    return left;
}
