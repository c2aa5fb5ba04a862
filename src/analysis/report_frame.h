// The screen frame every report shares: the title row, the record-range prompt, the range and
// the working marker on row 1, the number labels, the key line and printing.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"
#include "analysis/printout.h"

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

// The records in the game file; throws the file's failures.
std::int32_t GameRecordCount(App& app, const std::string& gameFile);

// Asks for the first and last record in a box whose left edge is at column; nullopt when the
// user left with Esc.
std::optional<RecordRange> PromptRecordRange(App& app, const std::string& gameFile, int column);

// label, first, "TO", last in the plain number form: "RECORDS 1 TO 50 ", as the reports show
// and print their range.
std::string RangeText(std::int32_t first, std::int32_t last, std::string_view label = "RECORDS");

// The RangeText of range (label "RECORDS", or "GAMES" for the pairing) at row 1, column 60, in
// 15 on 1. A range too long for the rest of the row drops its last blank and moves left, so it
// never runs into row 2.
void ShowRange(App& app, RecordRange range, std::string_view label = "RECORDS");
// ShowRange, then the blinking "(WORKING) " at row 1, column 35.
void ShowRangeAndWorking(App& app, RecordRange range);
// The range as ShowRange writes it, but from col, and whatever stood behind it on the row is
// blanked (for reports whose range sits elsewhere on row 1).
void ShowRangeAt(App& app, RecordRange range, int col);

// Sends the lines make sends to the printer, each with its line end, in pieces of about 64 KiB
// as they come, so a long printout is never held whole.
void SendToPrinter(Console& console, const std::function<void(const PrintLine& out)>& make);
// SendToPrinter with the blinking "** PRINTING **" at row 1, column 35 from before the first
// line is made until the last is sent; then those 15 columns are blanked again in 15 on 1.
void PrintReport(App& app, const std::function<void(const PrintLine& out)>& make);
// PrintReport of lines already made.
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
    // On the status line while the file is read; empty leaves the prompt's line there.
    std::string_view workingMessage = {};
    // Computes, shows and reads the report's keys for the range asked for; returns on Esc. The
    // history is released when it returns.
    std::function<void(App&, const std::string& gameFile, const PositionHistory&, RecordRange)> view;
    // Written at row 1, column 60, where the range will stand, while the range is asked for.
    std::string_view rangeLabel = {};
    // Drawn once the prompt box is gone, while the file is read; ShowRangeAndWorking when empty.
    std::function<void(App&, RecordRange)> opening = {};
    // Records before the range that are read too (for a report that looks at the drawing
    // before the first); the history then starts at the earlier record, never before record 1.
    std::int32_t recordsBefore = 0;
};
// Title, range prompt, loading and the view, again and again until Esc at the prompt.
void ReportLoop(App& app, const std::string& gameFile, const ReportSteps& report);

// A run of values written in one write from col (FormatNumbers), in the current colours: cut at
// lastCol rather than running into what stands behind it, and blanks up to lastCol, so nothing
// of a longer earlier row is left.
void WriteRun(Console& console, int row, int col, int lastCol, std::string_view text);
