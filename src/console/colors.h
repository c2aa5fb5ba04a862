// The colour pairs the screens are drawn in, by name, so a screen says which of the house
// colours it means rather than two bare numbers.
#pragma once

struct ColorPair {
    int fg = 0;
    int bg = 0;
};

// The screens' own colours and the frames' lines.
constexpr ColorPair whiteOnBlue{15, 1};
// Plates, fields and the status line.
constexpr ColorPair blackOnGrey{0, 7};
// File names and notes on the screens.
constexpr ColorPair yellowOnBlue{14, 1};
// The keys of a legend on the status line and the red labels of a plate.
constexpr ColorPair redOnGrey{4, 7};
