// The picture of a wheel's shape: one group of small boxes per position, small and centred
// for up to 24 numbers, one row per position at the left edge for more.
#pragma once
#include <string_view>

#include "records/record.h"

struct App;

// A wheel has position D when its fourth shape character is a digit 1-9.
inline bool HasPositionD(const WheelShape& shape) { return shape.amountD > 0; }
inline int TotalAmount(const WheelShape& shape) {
    return shape.amountA + shape.amountB + shape.amountC + shape.amountD;
}
// Wheels above this many numbers get the large picture.
constexpr int smallPictureLimit = 24;

// Width and left column of the small picture: 3 x total + 3 columns, centred with halves to even.
int SmallPictureWidth(const WheelShape& shape);
int SmallPictureLeft(const WheelShape& shape);

// purpose "wheel" (top row 4, the indexes 1..k in the boxes) or "build" (top row 8, boxes
// empty). The large picture expects its rows already cleared. Returns the first column of the
// picture's boxes: the small picture's left column, or 3 for the large one.
int DrawWheelPicture(App& app, std::string_view purpose, const WheelShape& shape);
