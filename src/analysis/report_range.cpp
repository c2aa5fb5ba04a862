/*
 * Counts a game file's records, asks for a first and last record within that count, and writes a
 * range on row 1. RangeText makes the wording and FitOnRowOne places it, both for ShowRange, which
 * writes just the text, and for ShowRangeAt, which also blanks the rest of the row.
 */
#include "analysis/report_range.h"

#include <algorithm>

#include "console/console.h"
#include "console/number_format.h"
#include "records/record_file.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/number_field.h"
#include "ui/status.h"
#include "ui/widgets.h"

namespace {
// A range from col on row 1: its last blank dropped when it would run past column 80, and
// moved left when it still would. The column it starts at.
int FitOnRowOne(std::string& text, int col) {
    if (col + static_cast<int>(text.size()) - 1 > screenCols) text.pop_back();
    // A text of 25 characters asked for at column 60 would end at 84: it loses one and starts at
    // 81 - 24 = 57.
    return std::max(1, std::min(col, screenCols + 1 - static_cast<int>(text.size())));
}
}  // namespace

std::int32_t GameRecordCount(App& app, const std::string& gameFile) {
    RecordFile file = OpenRecordFile(app.folder, gameFile);
    const std::int32_t count = file.recordCount();
    file.Close();
    return count;
}

std::optional<RecordRange> PromptRecordRange(App& app, const std::string& gameFile, int column) {
    Console& console = app.console;
    const std::int32_t recordCount = GameRecordCount(app, gameFile);
    const std::string count = TrimmedNumber(recordCount);
    for (;;) {
        DrawRangePanel(console, column);
        // A record number as typed: "2.5" shows as 0002.5 and counts as 2.
        NumberField field{.row = 10,
                          .col = column + 9,
                          .low = 1,
                          .high = recordCount,
                          .byDefault = 1,
                          .reading = NumberReading::numberInBounds,
                          .echo = NumberEcho::typedText};
        ShowStatus(app, count + " Records In File.  Enter Lowest To Include. (Default = 1)");
        auto first = AskNumber(app, field);
        if (!first) return std::nullopt;
        field.row = 13;
        // The first answer bounds the second: with 500 records and a first of 120, the field runs
        // from 120 to 500, and 500 is the default.
        field.low = *first;
        field.byDefault = recordCount;
        ShowStatus(app, count + " Records In File.  Enter Highest To Include. (Default = " + count + ")");
        auto last = AskNumber(app, field);
        // Esc here goes back to the first question, with the field built anew; only Esc there
        // leaves.
        if (!last) continue;
        return RecordRange{*first, *last};
    }
}

std::string RangeText(std::int32_t first, std::int32_t last, std::string_view label) {
    // PlainNumber brings the blanks around each number, so none are added here.
    return std::string(label) + PlainNumber(first) + "TO" + PlainNumber(last);
}

void ShowRange(App& app, RecordRange range, std::string_view label) {
    std::string text = RangeText(range.first, range.last, label);
    const int col = FitOnRowOne(text, 60);
    app.console.SetColor(whiteOnBlue);
    app.console.WriteAt(1, col, text);
}

void ShowRangeAndWorking(App& app, RecordRange range) {
    ShowRange(app, range);
    ShowWorking(app.console, workingMarkerLeft);
}

void ShowRangeAt(App& app, RecordRange range, int col) {
    std::string text = RangeText(range.first, range.last);
    col = FitOnRowOne(text, col);
    app.console.SetColor(whiteOnBlue);
    // FitOnRowOne keeps the text within 81 - col characters, so this subtraction cannot wrap: 16
    // characters at column 57 get 8 blanks.
    app.console.WriteAt(1, col, text + std::string(static_cast<size_t>(screenCols + 1 - col) - text.size(), ' '));
}
