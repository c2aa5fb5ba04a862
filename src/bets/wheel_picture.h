// The picture of a wheel's shape: one group of small boxes per position, small and centred
// for up to 24 numbers, one row per position at the left edge for more.
#pragma once
#include "records/record.h"

struct App;

// A wheel has position D when its fourth shape character is a digit 1-9.
inline bool HasPositionD(const WheelShape& shape) { return shape.amountD > 0; }
inline int TotalAmount(const WheelShape& shape) {
    return shape.amountA + shape.amountB + shape.amountC + shape.amountD;
}
// The amount of position 0 = A .. 3 = D.
inline int AmountOf(const WheelShape& shape, int position) {
    switch (position) {
        case 0: return shape.amountA;
        case 1: return shape.amountB;
        case 2: return shape.amountC;
        default: return shape.amountD;
    }
}
// The positions a wheel's lines fill: A-C, and D when it has one.
inline int PositionsOf(const WheelShape& shape) { return HasPositionD(shape) ? 4 : 3; }
// Wheels above this many numbers get the large picture.
constexpr int smallPictureLimit = 24;

// Width and left column of the small picture: 3 x total + 3 columns, centred with halves to even.
int SmallPictureWidth(const WheelShape& shape);
int SmallPictureLeft(const WheelShape& shape);

// formula: the picture the wheel's lines are typed against (top row 4, the indexes 1..k in the
// boxes); build: the one the chosen numbers go in (top row 8, boxes empty).
enum class PicturePurpose { formula, build };

// The large picture expects its rows already cleared. Returns the first column of the picture's
// boxes: the small picture's left column, or 3 for the large one.
int DrawWheelPicture(App& app, PicturePurpose purpose, const WheelShape& shape);
