#include "analysis/report_frame.h"

#include <algorithm>
#include <optional>

#include "console/console.h"
#include "console/failure.h"
#include "console/keys.h"
#include "console/number_format.h"
#include "records/record_file.h"
#include "ui/app.h"
#include "ui/entry_field.h"
#include "ui/frames.h"
#include "ui/number_field.h"
#include "ui/status.h"
#include "ui/widgets.h"

namespace {
constexpr int widestRangeCol = 56;

// A range from col on row 1: its last blank dropped when it would run past column 80, and
// moved left when it still would. The column it starts at.
int FitOnRowOne(std::string& text, int col) {
    if (col + static_cast<int>(text.size()) - 1 > screenCols) text.pop_back();
    return std::max(1, std::min(col, screenCols + 1 - static_cast<int>(text.size())));
}
}  // namespace

std::string NumberLabel(int numberIndex) { return " " + std::to_string(numberIndex == 10 ? 0 : numberIndex); }

void DrawNumberColumn(Console& console, int row, int col) {
    for (int n = 1; n <= numberCount; ++n) console.WriteLineAt(row + n - 1, col, NumberLabel(n));
}

void DrawReportTitle(App& app, const std::string& gameFile, std::string_view title, int nameColumn) {
    Console& console = app.console;
    console.SetColor(15, 1);
    console.WriteAt(1, 1, std::string(screenCols, ' '));
    console.WriteAt(1, 3, title);
    if (nameColumn != noFileName) {
        int col = nameColumn == nameBehindTitle ? 3 + static_cast<int>(title.size()) : nameColumn;
        // The name ends before the working marker at column 35, or behind it before the
        // widest record range ("RECORDS 999999 TO 999999" from column 56).
        int lastCol = col < markerCol ? markerCol - 1 : widestRangeCol - 1;
        if (col <= lastCol) {
            console.SetColor(14);
            WriteFileName(console, 1, col, lastCol, gameFile);
        }
    }
    console.SetColor(15);
    console.WriteAt(2, 3, doubleRule);
    console.SetColor(15, 1);
    ClearArea(console, 1, screenCols, 3, 23);
}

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
        field.low = *first;
        field.byDefault = recordCount;
        ShowStatus(app, count + " Records In File.  Enter Highest To Include. (Default = " + count + ")");
        auto last = AskNumber(app, field);
        if (!last) continue;
        return RecordRange{*first, *last};
    }
}

std::string RangeText(std::int32_t first, std::int32_t last, std::string_view label) {
    return std::string(label) + PlainNumber(first) + "TO" + PlainNumber(last);
}

void ShowRange(App& app, RecordRange range, std::string_view label) {
    std::string text = RangeText(range.first, range.last, label);
    const int col = FitOnRowOne(text, 60);
    app.console.SetColor(15, 1);
    app.console.WriteAt(1, col, text);
}

void ShowRangeAndWorking(App& app, RecordRange range) {
    ShowRange(app, range);
    ShowWorking(app.console, workingMarkerLeft);
}

void ShowRangeAt(App& app, RecordRange range, int col) {
    std::string text = RangeText(range.first, range.last);
    col = FitOnRowOne(text, col);
    app.console.SetColor(15, 1);
    app.console.WriteAt(1, col, text + std::string(static_cast<size_t>(screenCols + 1 - col) - text.size(), ' '));
}

void SendToPrinter(Console& console, const std::function<void(const PrintLine& out)>& make) {
    // Sent in large pieces, not a line at a time: a long printout has tens of thousands of lines.
    constexpr size_t piece = 1 << 16;
    std::string bytes;
    bytes.reserve(piece + 256);
    make([&](std::string_view line) {
        bytes += line;
        bytes += "\r\n";
        if (bytes.size() >= piece) {
            console.PrinterWrite(bytes);
            bytes.clear();
        }
    });
    if (!bytes.empty()) console.PrinterWrite(bytes);
}

void PrintReport(App& app, const std::function<void(const PrintLine& out)>& make) {
    Console& console = app.console;
    ShowWorking(console, printingMarker);
    console.Present();
    SendToPrinter(console, make);
    ClearMarker(console);
}

void PrintReportLines(App& app, const std::vector<std::string>& lines) {
    PrintReport(app, [&](const PrintLine& out) {
        for (const std::string& line : lines) out(line);
    });
}

void DrawTargetPanel(App& app) {
    Console& console = app.console;
    console.SetColor(15, 1);
    DrawFrame(console, 3, 78, 16, 23);
    console.WriteAt(20, 3, "\xCC" + Repeat(74, '\xCD') + "\xB9");
    console.SetColor(14, 1);
    console.WriteAt(21, 5, "Select a target number from the line below or press [ESC] TO EXIT REPORT.");
    console.WriteAt(22, 5, "Press the [P] key to print the report to your line printer.");
    ShowKeyLine(app, "[1]  [2]  [3]  [4]  [5]  [6]  [7]  [8]  [9]  [0]  [P]rint  [ESC]");
}

void ViewTargets(App& app, const std::function<void(int target)>& show, const std::function<void()>& print) {
    bool shown = false;
    for (;;) {
        const std::string key = app.console.WaitKey();
        if (key == keys::esc) return;
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            show(key[0] - '0');
            shown = true;
        } else if (keys::IsLetter(key, 'p') && shown) {
            print();
        } else {
            Beep(app.console);
        }
    }
}

void ViewPrintable(App& app, const std::function<void()>& print) {
    for (;;) {
        const std::string key = app.console.WaitKey();
        if (key == keys::esc) return;
        if (keys::IsLetter(key, 'p'))
            print();
        else
            Beep(app.console);
    }
}

void DiscardTypedKeys(Console& console) {
    while (!console.ReadKey().empty()) {}
}

void ShowKeyLine(App& app, std::string_view legend) {
    ShowStatus(app, legend);
    const int column = StatusColumn(legend);
    app.console.SetColor(4, 7);
    for (size_t open = legend.find('['); open != std::string_view::npos; open = legend.find('[', open + 1)) {
        size_t close = legend.find(']', open + 1);
        if (close == std::string_view::npos) break;
        app.console.WriteAt(24, column + static_cast<int>(open) + 1, legend.substr(open + 1, close - open - 1));
    }
    app.console.SetColor(15, 1);
}

void ReportLoop(App& app, const std::string& gameFile, const ReportSteps& report) {
    for (;;) {
        DrawReportTitle(app, gameFile, report.title, report.nameColumn);
        if (!report.rangeLabel.empty()) app.console.WriteAt(1, 60, report.rangeLabel);
        const std::optional<RecordRange> range = PromptRecordRange(app, gameFile, 50);
        if (!range) return;
        app.console.SetColor(15, 1);
        ClearArea(app.console, 49, 30, 3, 23);
        if (!report.workingMessage.empty()) ShowStatus(app, report.workingMessage);
        if (report.opening)
            report.opening(app, *range);
        else
            ShowRangeAndWorking(app, *range);
        // The console shows the working marker while the file is read.
        app.console.Present();
        const std::int32_t first = std::max<std::int32_t>(1, range->first - report.recordsBefore);
        PositionHistory history = LoadPositionHistory(app.folder, gameFile, first, range->last);
        report.view(app, gameFile, history, *range);
    }
}

void WriteRun(Console& console, int row, int col, int lastCol, std::string_view text) {
    if (col > lastCol) return;
    std::string line(text.substr(0, static_cast<size_t>(lastCol - col + 1)));
    line.resize(static_cast<size_t>(lastCol - col + 1), ' ');
    console.WriteAt(row, col, line);
}
