/*
 * Draws the boxes, markers and title row that screens share, and fits text into the columns it is
 * given. The drawing functions work straight on the console and several change its colour, so a
 * caller sets its own again after FillShadowed, the marker functions or DrawTitleRow. The text
 * functions cut by bytes, one byte to a cell, which is why file names pass through the code page
 * before they are measured.
 */
#include "ui/frames.h"

#include <algorithm>

#include "console/console.h"
#include "console/cp437.h"
#include "console/text.h"

void DrawFrame(Console& console, int leftCol, int rightCol, int topRow, int bottomRow) {
    console.WriteLineAt(topRow, leftCol, "\xC9");
    console.WriteLineAt(topRow, rightCol, "\xBB");
    console.WriteLineAt(bottomRow, leftCol, "\xC8");
    console.WriteLineAt(bottomRow, rightCol, "\xBC");
    for (int r = topRow + 1; r < bottomRow; ++r) {
        console.WriteLineAt(r, leftCol, "\xBA");
        console.WriteLineAt(r, rightCol, "\xBA");
    }
    // The rule and the blanks fill the columns between the corners: for columns 5 to 77 that is 71
    // characters from column 6.
    std::string rule = Repeat(rightCol - leftCol - 1, '\xCD');
    console.WriteLineAt(topRow, leftCol + 1, rule);
    console.WriteAt(bottomRow, leftCol + 1, rule);
    std::string blanks = Repeat(rightCol - leftCol - 1, ' ');
    for (int r = topRow + 1; r < bottomRow; ++r) console.WriteLineAt(r, leftCol + 1, blanks);
}

// The shadow lies one column left and one row down, so leftCol - 1 and bottomRow + 1 must be on
// the screen. A plate at rows 10 to 14, columns 30 to 49 gets its shadow in column 29 from row 11
// and in row 15, columns 29 to 48.
void FillShadowed(Console& console, int topRow, int bottomRow, int leftCol, int width) {
    std::string blanks = Repeat(width, ' ');
    for (int r = topRow; r <= bottomRow; ++r) console.WriteLineAt(r, leftCol, blanks);
    console.SetColor(0, 0);
    console.WriteLineAt(bottomRow + 1, leftCol - 1, blanks);
    for (int r = topRow + 1; r <= bottomRow; ++r) console.WriteLineAt(r, leftCol - 1, " ");
    console.SetColor(yellowOnBlue);
}

void ClearArea(Console& console, int leftCol, int width, int topRow, int bottomRow) {
    std::string blanks = Repeat(width, ' ');
    for (int r = topRow; r <= bottomRow; ++r) console.WriteLineAt(r, leftCol, blanks);
}

void ShowWorking(Console& console, std::string_view marker, int fg, int row) {
    console.SetColor(fg, 1);
    console.WriteAt(row, markerCol, marker);
    console.SetColor(whiteOnBlue);
}

void ClearMarker(Console& console) {
    console.SetColor(whiteOnBlue);
    // Fifteen columns cover the longest marker, the 14 characters of the printing one. A marker
    // shown on a lower row is not reached from here.
    console.WriteAt(1, markerCol, std::string(15, ' '));
}

void ColumnWriter::Put(int col, std::string_view text) {
    // A text that ends just before col needs no shift, and the two then touch without a blank. If
    // the last text ended at column 16, a value meant for column 15 goes to 17 as a blank and to
    // 18 as text.
    if (next <= col) return Write(col, text);
    // The blank too, over whatever a shorter value left there.
    Write(next, " " + std::string(text));
}

void ColumnWriter::Append(std::string_view text) { Write(next > 0 ? next : 1, text); }

void ColumnWriter::Write(int start, std::string_view text) {
    if (start > lastCol) {
        // next still moves when nothing is written, so everything put after it is dropped as well.
        // This return also keeps the length below from going negative.
        next = start;
        return;
    }
    // With lastCol 80, five characters at column 78 are cut to three and next becomes 81.
    text = text.substr(0, static_cast<size_t>(lastCol - start + 1));
    console.WriteAt(row, start, text);
    next = start + static_cast<int>(text.size());
}

void WriteInside(Console& console, int row, int col, int firstCol, int lastCol, std::string_view text) {
    text = text.substr(0, static_cast<size_t>(std::max(0, lastCol - firstCol + 1)));
    // In a box of columns 7 to 76, 20 characters meant for column 70 start at 57; a text cut to
    // all 70 columns starts at 7.
    console.WriteAt(row, std::min(col, lastCol + 1 - static_cast<int>(text.size())), text);
}

std::string CutWithMark(std::string text, int width) {
    // Without this test a width of 0 would make width - 1 negative, and so a huge size in the
    // resize.
    if (width <= 0) return {};
    if (static_cast<int>(text.size()) > width) {
        text.resize(static_cast<size_t>(width - 1));
        text += '\xAF';  // »
    }
    return text;
}

// Conversion comes before the cut, so that width counts cells and no multi-byte character is
// split.
std::string FitFileName(std::string_view name, int width) { return CutWithMark(UpperCase(Utf8ToCp437(name)), width); }

void WriteFileName(Console& console, int row, int col, int lastCol, std::string_view name) {
    std::string shown = FitFileName(name, lastCol - col + 1);
    if (!shown.empty()) console.WriteAt(row, col, shown);
}

void DrawTitleRow(Console& console, const TitleRow& title) {
    console.SetColor(whiteOnBlue);
    if (title.wide)
        console.WriteAt(1, 1, std::string(80, ' '));
    else
        console.WriteAt(1, 3, std::string(76, ' '));
    console.WriteAt(1, 3, title.label);
    // A label of 6 characters puts the name at column 9.
    const int nameCol = title.nameCol == 0 ? 3 + static_cast<int>(title.label.size()) : title.nameCol;
    console.SetColor(yellowOnBlue);
    WriteFileName(console, 1, nameCol, title.nameLastCol, title.name);
    console.SetColor(whiteOnBlue);
}
