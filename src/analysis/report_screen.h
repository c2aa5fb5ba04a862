// The drawing pieces of a report screen: the title row and the number labels, and runs of
// values that never run into what stands behind them.
#pragma once
#include <string>
#include <string_view>

class Console;
struct App;

// " 1" to " 9"; index 10 gives " 0".
std::string NumberLabel(int numberIndex);
// The ten labels on rows row to row + 9 at col, each with a line end, in the current colours.
void DrawNumberColumn(Console& console, int row, int col);

// Where DrawReportTitle puts the game file name.
constexpr int nameBehindTitle = 0;
constexpr int noFileName = -1;
// Row 1 with the title at column 3 and the upper-cased game file name in 14 at nameColumn
// (or directly behind the title), the double rule on row 2, rows 3 to 23 cleared in 15 on 1.
void DrawReportTitle(App& app, const std::string& gameFile, std::string_view title, int nameColumn);

// A run of values written in one write from col (FormatNumbers), in the current colours: cut at
// lastCol rather than running into what stands behind it, and blanks up to lastCol, so nothing
// of a longer earlier row is left.
void WriteRun(Console& console, int row, int col, int lastCol, std::string_view text);
