// Frames, shadowed plates and blank areas, drawn in the console's current colours.
#pragma once
#include <string>
#include <string_view>

class Console;

// Double-line frame with its inside blanked.
void DrawFrame(Console& console, int leftCol, int rightCol, int topRow, int bottomRow);
// Blank plate with a black shadow left of it and below it; leaves colour 14 on 1 set.
void FillShadowed(Console& console, int topRow, int bottomRow, int leftCol, int width);
void ClearArea(Console& console, int leftCol, int width, int topRow, int bottomRow);
// The markers that blink on row 1 from column 35 while the program works or prints.
constexpr int markerCol = 35;
constexpr std::string_view workingMarker = " (WORKING)";
// The report frame's, one column further left.
constexpr std::string_view workingMarkerLeft = "(WORKING) ";
constexpr std::string_view printingMarker = "** PRINTING **";
// marker at column 35 of row (row 1, unless a dialogue keeps it lower), blinking in fg on 1:
// 30 is yellow, 31 white. Leaves 15 on 1 set.
void ShowWorking(Console& console, std::string_view marker = workingMarker, int fg = 30, int row = 1);
// Blanks row 1 from column 35 for 15 columns, where the working and printing markers blink;
// leaves 15 on 1 set.
void ClearMarker(Console& console);
// A row of count copies of a character (205 for the double rule, 196 for a single one).
inline std::string Repeat(int count, char code) { return std::string(count > 0 ? count : 0, code); }
// The double rule under the title row, columns 3-78.
inline const std::string doubleRule = Repeat(76, '\xCD');

struct TitleRow {
    std::string_view label;
    std::string_view name = {};  // a file name; none when empty
    int nameCol = 0;             // 0: right behind the label
    int nameLastCol = 78;
    bool wide = false;  // blanks all 80 columns rather than 3-78
};
// Row 1 of a screen in 15 on 1: blanked, the label at column 3 and the name in 14 on 1 as
// WriteFileName fits it up to nameLastCol. Leaves 15 on 1 set.
void DrawTitleRow(Console& console, const TitleRow& title);

// The values of a row that each have a column of their own, written left to right in the
// console's current colours (which may change between them): a value that overflows its
// template pushes the ones behind it right, one blank after it, rather than being written
// over, and nothing passes lastCol, so a row never wraps onto the next.
class ColumnWriter {
public:
    ColumnWriter(Console& console, int row, int lastCol = 80) : console(console), row(row), lastCol(lastCol) {}
    // At col, or one blank behind what was written last when that runs past col.
    void Put(int col, std::string_view text);
    // Right behind what was written last.
    void Append(std::string_view text);

private:
    void Write(int start, std::string_view text);
    Console& console;
    int row;
    int lastCol;
    int next = 0;  // the column behind the last text; 0 before the first
};

// text at col inside a box whose inside runs from firstCol to lastCol: a text too long for the
// room from col moves left, no further than firstCol, and is cut there, so it never runs over
// the frame.
void WriteInside(Console& console, int row, int col, int firstCol, int lastCol, std::string_view text);

// text cut to width with "»" (code 175) in its last place when it is longer, so the cut shows;
// "" for a width of 0 or less.
std::string CutWithMark(std::string text, int width);
// A file name as the screens show it: its UTF-8 through the code page (a character with no
// glyph as "?"), upper case, and cut to width with "»" in its last
// place when it is longer, so it never runs into the field behind it.
std::string FitFileName(std::string_view name, int width);
// Writes FitFileName(name, lastCol - col + 1) at row and col in the current colours.
void WriteFileName(Console& console, int row, int col, int lastCol, std::string_view name);
