// The frame every report shares: the title row, the record-range prompt, the drawings of the
// range read into one array per position, the number labels and the key line.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"

class Console;
struct App;

// The value of one stored position character: 0 to 9, or noNumber for the three-number mark.
// One byte, so a long range costs four bytes a drawing.
using PositionValue = std::int8_t;
constexpr PositionValue noNumber = 11;

// The reports walk the numbers 1, 2, ..., 9, 0 as indexes 1 to 10; index 10 stands for 0.
constexpr int numberCount = 10;
constexpr int positionCount = 4;  // A, B, C, D

// "0"-"9" give their digit, "A" gives noNumber, anything else reads as 0.
PositionValue ReadPositionValue(char stored);
// The index (1 to 10) a value counts under, or 0 for noNumber.
inline int NumberIndexOf(PositionValue value) { return value == 0 ? 10 : (value >= 1 && value <= 9 ? value : 0); }

// A drawing as one number below drawingCodeCount, for tables over every drawing there can be:
// the digits of A, B, C, D in base 11, where 0 to 9 stand for themselves and anything else
// (noNumber) for 10.
constexpr int drawingCodeBase = 11;
constexpr int drawingCodeCount = drawingCodeBase * drawingCodeBase * drawingCodeBase * drawingCodeBase;
inline int DrawingCode(PositionValue a, PositionValue b, PositionValue c, PositionValue d) {
    auto digit = [](PositionValue value) { return value >= 0 && value <= 9 ? value : 10; };
    return ((digit(a) * drawingCodeBase + digit(b)) * drawingCodeBase + digit(c)) * drawingCodeBase + digit(d);
}

// The drawings of records firstRecord..lastRecord, one array per position.
struct PositionHistory {
    std::int32_t firstRecord = 1;
    std::array<std::vector<PositionValue>, positionCount> positions;  // [p][r - firstRecord]

    std::int32_t rangeSize() const { return static_cast<std::int32_t>(positions[0].size()); }
    std::int32_t lastRecord() const { return firstRecord + rangeSize() - 1; }
    // position 0 = A .. 3 = D; record counted from 1 as in the file.
    PositionValue At(int position, std::int32_t record) const {
        return positions[static_cast<size_t>(position)][static_cast<size_t>(record - firstRecord)];
    }
    // A three-number game: the range's first drawing has no D. An empty range has all four.
    bool threeNumbers() const { return rangeSize() > 0 && At(3, firstRecord) == noNumber; }
};

// Adds the drawings behind those already held.
void AppendDrawings(PositionHistory& history, std::span<const Record> records);

// Reads records first..last of the game file name in folder in large blocks, straight into the
// four arrays; throws the file's failures (before sizing anything for a range past the end).
PositionHistory LoadPositionHistory(const std::filesystem::path& folder, std::string_view name, std::int32_t first,
                                    std::int32_t last);
// The range of the state (firstRecord..lastRecord) of the current game file.
PositionHistory LoadPositionHistory(App& app);

// " 1" to " 9"; index 10 gives " 0".
std::string NumberLabel(int numberIndex);
// The ten labels on rows row to row + 9 at col, each with a line end, in the current colours.
void DrawNumberColumn(Console& console, int row, int col);

// Where DrawReportTitle puts the game file name.
constexpr int nameBehindTitle = 0;
constexpr int noFileName = -1;
// Row 1 with the title at column 3 and the upper-cased game file name in 14 at nameColumn
// (or directly behind the title), the double rule on row 2, rows 3 to 23 cleared in 15 on 1.
void DrawReportTitle(App& app, std::string_view title, int nameColumn);

// The records in the current game file; throws the file's failures.
std::int32_t GameRecordCount(App& app);

// Asks for the first and last record in a box whose left edge is at column; sets
// state.firstRecord and state.lastRecord, or firstRecord 0 when the user left with Esc.
void PromptRecordRange(App& app, int column);

// label, first, "TO", last in the plain number form: "RECORDS 1 TO 50 ", as the reports show
// and print their range.
std::string RangeText(std::int32_t first, std::int32_t last, std::string_view label = "RECORDS");

// The RangeText of the state (label "RECORDS", or "GAMES" for the pairing) at row 1, column 60,
// in 15 on 1. A range too long for the rest of the row drops its last blank and moves left, so
// it never runs into row 2.
void ShowRange(App& app, std::string_view label = "RECORDS");
// ShowRange, then the blinking "(WORKING) " at row 1, column 35.
void ShowRangeAndWorking(App& app);
// The range as ShowRange writes it, but from col, and whatever stood behind it on the row is
// blanked (for reports whose range sits elsewhere on row 1).
void ShowRangeAt(App& app, int col);

// The blinking "** PRINTING **" at row 1, column 35 while the lines go to the printer, each with
// its line end, in pieces of about 64 KiB; then those 15 columns blanked again in 15 on 1.
void PrintReportLines(App& app, const std::vector<std::string>& lines);

// The panel under the table of a report that answers one target at a time: the frame on rows
// 16 to 23 with its rule at row 20, the lines on choosing a target and on printing at rows 21
// and 22, and the key line of the digits, P and Esc. Rows 17 to 19 are left for the report's
// notes. Leaves 15 on 1 set.
void DrawTargetPanel(App& app);

// The keys of a report that answers one target at a time: a digit shows that target, "P"
// prints what is shown (once a target is), Esc returns; other keys beep.
void ViewTargets(App& app, const std::function<void(int target)>& show, const std::function<void()>& print);

// The keys of a report with nothing to choose: "P" prints, Esc returns; other keys beep.
void ViewPrintable(App& app, const std::function<void()>& print);

// Drops the keys typed ahead, so a key pressed during a long count is not taken as an answer.
void DiscardTypedKeys(Console& console);

// The legend on the status line, each key name between "[" and "]" again in 4 on 7.
// Leaves 15 on 1 set.
void ShowKeyLine(App& app, std::string_view legend);

struct ReportSteps {
    std::string_view title;
    int nameColumn = nameBehindTitle;
    std::string_view workingMessage;
    // Computes, shows and reads the report's keys; returns on Esc. The history is released
    // when it returns.
    std::function<void(App&, const PositionHistory&)> view;
};
// Title, range prompt, loading and the view, again and again until Esc at the prompt.
void ReportLoop(App& app, const ReportSteps& report);

// A number field of a report row: its text (a template's result) and the column it belongs at.
struct RowField {
    int col;
    std::string text;
};
// Writes the row from the first field's column to lastCol in the current colours: a field that
// overflows its template pushes the next ones right, one blank behind it, the row is cut at
// lastCol rather than running into the next, and what a longer earlier row left is blanked.
void WriteFields(Console& console, int row, int lastCol, std::span<const RowField> fields);
