/*
 * Draws the common pieces of a report screen. DrawReportTitle has to come before the labels and
 * runs of values, since it clears rows 3 to 23 where they stand.
 */
#include "analysis/report_screen.h"

#include "analysis/position_history.h"
#include "analysis/report_range.h"
#include "console/console.h"
#include "ui/app.h"
#include "ui/frames.h"

std::string NumberLabel(int numberIndex) { return " " + std::to_string(numberIndex == 10 ? 0 : numberIndex); }

void DrawNumberColumn(Console& console, int row, int col) {
    for (int n = 1; n <= numberCount; ++n) console.WriteLineAt(row + n - 1, col, NumberLabel(n));
}

void DrawReportTitle(App& app, const std::string& gameFile, std::string_view title, int nameColumn) {
    Console& console = app.console;
    TitleRow row{.label = title, .wide = true};
    if (nameColumn != noFileName) {
        row.name = gameFile;
        row.nameCol = nameColumn;
        // A 12-character title from column 3 puts the name at column 15, so the name must end by
        // column 34.
        const int col = nameColumn == nameBehindTitle ? 3 + static_cast<int>(title.size()) : nameColumn;
        // The name ends before the working marker at column 35, or behind it before the
        // widest record range ("RECORDS 999999 TO 999999" from column 56).
        row.nameLastCol = col < markerCol ? markerCol - 1 : widestRangeCol - 1;
    }
    DrawTitleRow(console, row);
    console.WriteAt(2, 3, doubleRule);
    ClearArea(console, 1, screenCols, 3, 23);
}

void WriteRun(Console& console, int row, int col, int lastCol, std::string_view text) {
    // A start further past lastCol would make the width negative, which as size_t is a huge
    // length.
    if (col > lastCol) return;
    std::string line(text.substr(0, static_cast<size_t>(lastCol - col + 1)));
    // Pads a short text: from column 12 to 20, always 9 characters are written.
    line.resize(static_cast<size_t>(lastCol - col + 1), ' ');
    console.WriteAt(row, col, line);
}
