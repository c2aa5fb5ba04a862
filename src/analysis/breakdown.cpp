/*
 * Counts even and odd numbers and averages the values in each position over a range of drawings,
 * then offers the result as a screen, a printout and a table. ComputeBreakdown reduces the history
 * to whole-number totals, and MakeBreakdownFigures turns one column of those totals into
 * percentages and an average. Screen, printout and table all take their figures from that second
 * step, so they agree with each other. On screen the empty boxes are drawn first and filled
 * afterwards from totals that stay unchanged while the view is open.
 */
#include "analysis/breakdown.h"

#include <algorithm>

#include "analysis/report_frame.h"
#include "analysis/report_keys.h"
#include "analysis/report_list.h"
#include "analysis/report_printing.h"
#include "analysis/report_range.h"
#include "analysis/report_screen.h"
#include "console/console.h"
#include "console/number_format.h"
#include "console/text.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
constexpr std::string_view legend = "[P] = Print      [ESC] = EXIT";
// Left edges 13 apart for boxes 10 wide, which leaves 3 columns free between neighbours. The order
// is that of the statistics columns, A to D and then ALL.
constexpr int boxLeft[breakdownColumns] = {15, 28, 41, 54, 67};

struct Line {
    const char* label;
    const char* pattern;
};
// The order must match the array that Values returns, because label, pattern and value are picked
// with the same index. The screen labels in DrawFixedParts follow the same order.
constexpr Line lines[] = {{"EVEN NMBRS   ", "#####"},
                          {"EVEN PCNTG   ", "###.#"},
                          {"ODD NMBRS    ", "#####"},
                          {"ODD PCNTG    ", "###.#"},
                          {"AVG VALUE    ", "###.#"}};

// The five values of a column in the order of the rows: even, even %, odd, odd %, average.
std::array<double, 5> Values(const BreakdownStats& stats, int column) {
    const BreakdownFigures f = MakeBreakdownFigures(stats, column);
    // The counts need their casts, since brace initialisation refuses to narrow a run-time integer
    // to double.
    return {static_cast<double>(f.even), f.evenPercent, static_cast<double>(f.odd), f.oddPercent, f.average};
}

// Must run before ShowResults: filling the boxes would wipe out values already written into them.
void DrawFixedParts(App& app) {
    Console& console = app.console;
    for (int left : boxLeft) {
        console.SetColor(blackOnGrey);
        FillShadowed(console, 3, 11, left, 10);
        console.SetColor(blackOnGrey);
        DrawFrame(console, left, left + 9, 3, 11);
        console.SetColor(blackOnGrey);
        // Two end pieces and eight bars make 10 characters, the width of the box, so the divider
        // meets the frame on both sides. Rows 6 to 10 stay free below it for the five values.
        console.WriteLineAt(5, left, "\xCC" + std::string(8, '\xCD') + "\xB9");
    }
    const std::pair<const char*, int> headings[] = {{"A", 4}, {"B", 0}, {"C", 4}, {"D", 0}, {"ALL", 1}};
    const int headingCol[] = {20, 33, 46, 59, 71};
    for (int c = 0; c < breakdownColumns; ++c) {
        console.SetColor(headings[c].second, 7);
        console.WriteAt(4, headingCol[c], headings[c].first);
    }
    console.SetColor(yellowOnBlue);
    const char* labels[] = {"Even Nmbrs", "Even Pcntg", " Odd Nmbrs", " Odd Pcntg", "Avrg Value"};
    for (int i = 0; i < 5; ++i) console.WriteAt(6 + i, 3, labels[i]);
    console.SetColor(whiteOnBlue);
    DrawFrame(console, 3, 78, 17, 23);
    console.SetColor(whiteOnBlue);
    console.WriteAt(18, 5, "EXPLANATION: ");
    console.SetColor(7, 1);
    console.Write("Read across from left to right to find values by catagory");
    console.WriteAt(19, 5, "for each position and for all positions combined.  All statistics relate");
    console.WriteAt(20, 5, "to the range of records selected shown at the top right of the screen.");
}

// Runs once on opening and again after a printing, when it brings back the key line that followed
// Print's status message.
void ShowResults(App& app, const BreakdownStats& stats) {
    Console& console = app.console;
    ClearMarker(console);
    ShowKeyLine(app, legend);
    console.SetColor(15, 0);
    for (int c = 0; c < breakdownColumns; ++c) {
        // In a three-number game the box for D stays on screen but empty, so its zero totals are
        // not taken for a result.
        if (c == 3 && !stats.hasPositionD) continue;
        const auto values = Values(stats, c);
        // A value too wide for its template moves left inside the box rather than over its frame.
        for (int i = 0; i < 5; ++i)
            WriteInside(console, 6 + i, boxLeft[c] + 3, boxLeft[c] + 1, boxLeft[c] + 8,
                        FormatNumber(lines[i].pattern, values[static_cast<size_t>(i)]));
    }
    console.SetColor(whiteOnBlue);
}

void Print(App& app, const std::string& gameFile, const BreakdownStats& stats, RecordRange range) {
    ShowStatus(app, "GAME SUMMARY NOW PRINTING");
    PrintReportLines(app, BreakdownPrintout(stats, gameFile, range.first, range.last));
}

// The numbers live as long as this view; printing and redrawing only read them.
void ShowBreakdown(App& app, const std::string& gameFile, const PositionHistory& history, RecordRange range) {
    const BreakdownStats stats = ComputeBreakdown(history);
    DrawFixedParts(app);
    ShowResults(app, stats);
    ViewPrintable(app, [&] {
        Print(app, gameFile, stats, range);
        ShowResults(app, stats);
    });
}
}  // namespace

BreakdownStats ComputeBreakdown(const PositionHistory& history) {
    BreakdownStats stats;
    const std::int32_t size = history.rangeSize();
    stats.rangeSize = size;
    // An empty range keeps every total at zero and hasPositionD false, so the D box stays blank
    // here too.
    if (size == 0) return stats;
    stats.hasPositionD = !history.threeNumbers();
    // Stopping at three positions also keeps the marks stored in D out of the ALL totals.
    const int counted = stats.hasPositionD ? positionCount : 3;
    for (int p = 0; p < counted; ++p) {
        const auto& values = history.positions[static_cast<size_t>(p)];
        std::int32_t odd = 0;
        std::int64_t sum = 0;
        // Narrow sums over slices that cannot overflow them, so the loop vectorises.
        constexpr std::int32_t slice = 1 << 16;
        // For example, 100,000 drawings take two slices, 0 to 65,535 and 65,536 to 99,999. With
        // numbers up to 9 a full slice adds up to at most 589,824, which fits easily in 32 bits;
        // the running total is 64 bits wide.
        for (std::int32_t from = 0; from < size; from += slice) {
            const std::int32_t to = std::min(size, from + slice);
            std::int32_t sliceOdd = 0, sliceSum = 0;
            for (std::int32_t i = from; i < to; ++i) {
                const std::int32_t v = values[static_cast<size_t>(i)];
                // The lowest bit is 1 for odd numbers, so adding it counts them without a branch.
                // The even count then follows as size minus odd, with 0 counted as even.
                sliceOdd += v & 1;
                sliceSum += v;
            }
            odd += sliceOdd;
            sum += sliceSum;
        }
        stats.odd[static_cast<size_t>(p)] = odd;
        stats.even[static_cast<size_t>(p)] = size - odd;
        stats.valueSum[static_cast<size_t>(p)] = sum;
        // The ALL column grows with each position counted, so its even and odd counts together
        // make size times the number of positions.
        stats.odd[allColumn] += odd;
        stats.even[allColumn] += size - odd;
        stats.valueSum[allColumn] += sum;
    }
    return stats;
}

// The average for ALL is per drawing and not per number: a drawing of 1 2 3 4 adds 10 to it, not
// 2.5.
BreakdownFigures MakeBreakdownFigures(const BreakdownStats& stats, int column) {
    BreakdownFigures f;
    const auto c = static_cast<size_t>(column);
    f.even = stats.even[c];
    f.odd = stats.odd[c];
    // With no drawings the percentages and the average keep their zeros, which avoids dividing by
    // zero.
    if (stats.rangeSize == 0) return f;
    const auto size = static_cast<float>(stats.rangeSize);
    f.evenPercent = static_cast<float>(f.even) / size * 100;
    f.oddPercent = static_cast<float>(f.odd) / size * 100;
    // ALL holds several numbers per drawing, so its share must be divided once more. With 10
    // drawings, four positions and 22 even numbers, 22 / 10 * 100 gives 220, and 220 / 4 gives 55
    // percent.
    if (column == allColumn) {
        const float positions = stats.hasPositionD ? 4.0f : 3.0f;
        f.evenPercent /= positions;
        f.oddPercent /= positions;
    }
    // Sums are kept whole, so a long range averages exactly what a short one would.
    f.average = static_cast<float>(stats.valueSum[c]) / size;
    return f;
}

std::vector<std::string> BreakdownPrintout(const BreakdownStats& stats, std::string_view fileName,
                                           std::int32_t firstRecord, std::int32_t lastRecord) {
    const std::string rule(79, '-');
    std::vector<std::string> out = {
        "BREAKDOWN REPORT: " + UpperCase(fileName) + std::string(28, ' ') + RangeText(firstRecord, lastRecord),
        rule,
        "POSITIONS        A              B              C              D            ALL",
        rule,
    };
    std::array<std::array<double, 5>, breakdownColumns> values{};
    // Unlike the screen, the printout keeps column D in a three-number game and prints its zeros.
    for (int c = 0; c < breakdownColumns; ++c) values[static_cast<size_t>(c)] = Values(stats, c);
    for (int i = 0; i < 5; ++i) {
        std::string line = lines[i].label;
        for (int c = 0; c < breakdownColumns; ++c) {
            // Ten spaces and a five-character pattern make 15 characters a column, the same step
            // as between the letters in the heading line. Changing a pattern's width means
            // changing the heading too.
            if (c > 0) line += std::string(10, ' ');
            line += FormatNumber(lines[i].pattern, values[static_cast<size_t>(c)][static_cast<size_t>(i)]);
        }
        out.push_back(line);
    }
    // The 9 lines above and these 54 blank ones make 63 before the list goes to OnSheets.
    out.insert(out.end(), 54, std::string());
    return OnSheets(out);
}

void BreakdownReport(App& app, const std::string& gameFile) {
    // These values are matched to their fields by position, so their order must follow the
    // declaration of the struct.
    ReportLoop(app, gameFile, {"BREAKDOWN REPORT ", nameBehindTitle, "Creating Breakdown Report", ShowBreakdown});
}

namespace {
Table BreakdownTable(const ReportInput& input) {
    Table table;
    table.columns = {"position", "even", "even_percent", "odd", "odd_percent", "average"};
    const BreakdownStats stats = ComputeBreakdown(input.history);
    // The table has five rows for both kinds of game; without a position D its row holds zeros.
    for (int c = 0; c < breakdownColumns; ++c) {
        const BreakdownFigures f = MakeBreakdownFigures(stats, c);
        table.rows.push_back({TextValue(c < positionCount ? positionNames[c] : "all"), WholeValue(f.even),
                              f.evenPercent, WholeValue(f.odd), f.oddPercent, f.average});
    }
    return table;
}

void PrintBreakdown(const ReportInput& input, const PrintLine& out) {
    PrintLines(BreakdownPrintout(ComputeBreakdown(input.history), input.fileName, input.range.first, input.range.last),
               out);
}
}  // namespace

// A const object at namespace scope is private to its source file by default. The extern
// declaration in the header is what makes this one visible to others, so that include has to stay.
const ReportInfo breakdownReport = {
    .menuText = "[5] BREAKDOWN",
    .name = "breakdown",
    .about = "even and odd numbers and the average value per position",
    .screen = BreakdownReport,
    .table = BreakdownTable,
    .printout = PrintBreakdown,
};
