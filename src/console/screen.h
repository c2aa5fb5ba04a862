// The 25x80 text screen as the program sees it: a code page 437 code and colours per cell.
#pragma once
#include <array>
#include <cstdint>

struct Cell {
    std::uint8_t code = ' ';
    std::uint8_t fg = 7;  // 0-15, plus 16 when blinking
    std::uint8_t bg = 0;  // 0-7 (the design also asks for 15 on a few rows)
    bool operator==(const Cell&) const = default;
};

constexpr int screenRows = 25;
constexpr int screenCols = 80;
// Rows 1 to 24 are all the program draws: row 25 is never written, so a terminal of 80 x 24
// shows the whole screen.
constexpr int drawnRows = 24;

class Screen {
public:
    // 1-based row and column; callers check the bounds.
    Cell& At(int row, int col) { return cells[(row - 1) * screenCols + (col - 1)]; }
    const Cell& At(int row, int col) const { return cells[(row - 1) * screenCols + (col - 1)]; }
    bool operator==(const Screen&) const = default;

    int border = 0;  // overscan colour; terminals have none, kept for completeness

private:
    std::array<Cell, screenRows * screenCols> cells{};
};
