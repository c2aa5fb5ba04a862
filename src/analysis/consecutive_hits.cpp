/*
 * Counts how often a number came up again in the same position in the next drawing, and shows the
 * counts on screen, on paper or as a table. CountConsecutiveHits does all the counting in one pass
 * over each position and returns a plain set of counts that the three outputs only read. On
 * screen, DrawBoxes lays out the empty boxes, DrawCounts fills them, and ShowCounts then waits for
 * a key to print or leave.
 */
#include "analysis/consecutive_hits.h"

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
constexpr int boxColumns[] = {15, 28, 41, 54, 67};
// Each count starts 3 columns right of its box's left edge in boxColumns, as 18 does for the box
// at 15. Move the two lists together.
constexpr int countColumns[] = {18, 31, 44, 57};  // A to D; the total sits at 70

// Draws only what does not depend on the counts. It has to come before DrawCounts, since filling
// the boxes would erase the numbers in them.
void DrawBoxes(App& app) {
    Console& console = app.console;
    for (int left : boxColumns) {
        console.SetColor(blackOnGrey);
        FillShadowed(console, 3, 16, left, 10);
        console.SetColor(blackOnGrey);
        DrawFrame(console, left, left + 9, 3, 16);
        console.WriteAt(5, left, "\xCC" + Repeat(8, '\xCD') + "\xB9");
    }
    const std::pair<std::string_view, int> headings[] = {{"A", 4}, {"B", 0}, {"C", 4}, {"D", 0}, {"TOTAL", 1}};
    const int headingColumns[] = {20, 33, 46, 59, 70};
    for (size_t i = 0; i < std::size(headings); ++i) {
        console.SetColor(headings[i].second, 7);
        console.WriteAt(4, headingColumns[i], headings[i].first);
    }
    console.SetColor(yellowOnBlue);
    DrawNumberColumn(console, 6, 10);
}

void DrawCounts(App& app, const ConsecutiveCounts& counts, bool threeNumbers) {
    Console& console = app.console;
    console.SetColor(whiteOnBlue);
    DrawFrame(console, 3, 78, 21, 23);
    console.SetColor(7, 1);
    console.WriteAt(22, 5, "Number of times a number drawn in a game was drawn again in the next game");
    constexpr std::string_view keyLine = "[P] = Print      [ESC] = EXIT";
    ShowStatus(app, keyLine);
    MarkStatusKeys(app, keyLine, {"P", "Esc"}, 4, 7);
    console.SetColor(15, 0);
    // A count too wide for "####" moves left inside its box rather than over the frame.
    auto put = [&](int row, int col, std::int64_t count) {
        // The limits are the inside of the box: for the box at 15, col is 18 and the text may use
        // columns 16 to 23, between frame lines at 15 and 24. The total at 70 gets 68 to 75 in the
        // same way.
        WriteInside(console, row, col, col - 2, col + 5, FormatNumber("####", static_cast<double>(count)));
    };
    // The rows from 6 down must line up with the numbers that DrawBoxes wrote from row 6 with
    // DrawNumberColumn.
    for (size_t n = 0; n < numberCount; ++n) {
        const int row = 6 + static_cast<int>(n);
        for (int p = 0; p < positionCount; ++p) {
            // The D box stays empty in a three-number game instead of showing ten zeros.
            if (p == 3 && threeNumbers) continue;
            put(row, countColumns[p], counts.repeats[static_cast<size_t>(p)][n]);
        }
        put(row, 70, counts.total[n]);
    }
    ClearMarker(console);
}

// Returns on Esc. Keys typed during the count or the printing are dropped.
void ShowCounts(App& app, const std::string& gameFile, const ConsecutiveCounts& counts, RecordRange range) {
    DiscardTypedKeys(app.console);
    ViewPrintable(app, [&] {
        PrintReportLines(app, ConsecutiveHitsPrintout(counts, gameFile, range.first, range.last));
        DiscardTypedKeys(app.console);
    });
}
}  // namespace

ConsecutiveCounts CountConsecutiveHits(const PositionHistory& history) {
    ConsecutiveCounts counts;
    const std::int32_t size = history.rangeSize();
    for (int p = 0; p < positionCount; ++p) {
        const auto& column = history.positions[static_cast<size_t>(p)];
        // By stored value; noNumber (11) has a slot of its own that is never reported.
        std::array<std::int32_t, 16> byValue{};
        // Compares each drawing with its successor, so the last one has no comparison of its own.
        // A range of no drawings or one drawing gives no pairs, and all counts stay zero.
        for (std::int32_t i = 0; i + 1 < size; ++i) {
            const auto value = column[static_cast<size_t>(i)];
            // The comparison adds 0 or 1 to the slot of the earlier value, without a branch. A run
            // of 5 5 5 adds 2, one for each neighbouring pair. The mask keeps the index inside the
            // 16 slots.
            byValue[static_cast<unsigned>(value) & 15u] += value == column[static_cast<size_t>(i) + 1];
        }
        // Copying only 0 to 9 drops the slot for noNumber. In a three-number game D therefore
        // reports zeros and adds nothing to the totals, although its equal marks were compared
        // like other values.
        for (int v = 0; v <= 9; ++v) {
            // The slots are in order of digit, but the results are in order of number index, which
            // starts at 1, hence the conversion and the minus one.
            const auto n = static_cast<size_t>(NumberIndexOf(static_cast<PositionValue>(v)) - 1);
            counts.repeats[static_cast<size_t>(p)][n] = byValue[static_cast<size_t>(v)];
            counts.total[n] += byValue[static_cast<size_t>(v)];
        }
    }
    return counts;
}

std::vector<std::string> ConsecutiveHitsPrintout(const ConsecutiveCounts& counts, std::string_view fileName,
                                                 std::int32_t firstRecord, std::int32_t lastRecord) {
    const std::string rule(79, '-');
    std::vector<std::string> lines = {
        " CONSECUTIVE HITS: " + UpperCase(fileName) + std::string(24, ' ') + RangeText(firstRecord, lastRecord),
        rule,
        " NMBR        A         B          C         D      TOTAL",
        rule,
    };
    for (size_t n = 0; n < numberCount; ++n) {
        const auto& r = counts.repeats;
        // The gaps of 6, 7 and 6 spaces are uneven on purpose: with four-character counts they
        // give steps of 10, 11 and 10, the distances between the letters A to D in the heading.
        // Column D is printed in a three-number game too, with zeros.
        lines.push_back("  " + NumberLabel(static_cast<int>(n) + 1) + ":     " + FormatNumber("####", r[0][n]) +
                        "      " + FormatNumber("####", r[1][n]) + "       " + FormatNumber("####", r[2][n]) +
                        "      " + FormatNumber("####", r[3][n]) + "      " + FormatNumber("####", counts.total[n]));
    }
    lines.emplace_back("\f");
    return OnSheets(lines);
}

void ConsecutiveHitsReport(App& app, const std::string& gameFile) {
    ReportLoop(app, gameFile,
               {.title = "CONSECUTIVE HITS: ",
                .workingMessage = "Creating Consecutives Report",
                .view =
                    [](App& app, const std::string& gameFile, const PositionHistory& history, RecordRange range) {
                        // Counting happens once per view; drawing and printing share this one
                        // result, so paper and screen show the same numbers.
                        const ConsecutiveCounts counts = CountConsecutiveHits(history);
                        DrawCounts(app, counts, history.threeNumbers());
                        ShowCounts(app, gameFile, counts, range);
                    },
                .opening =
                    [](App& app, RecordRange range) {
                        ShowRangeAt(app, range, 57);
                        // The boxes are drawn here and not in the view, which writes only the
                        // counts and the text around them.
                        DrawBoxes(app);
                        ShowWorking(app.console);
                    }});
}

namespace {
// The six columns are the same for both kinds of game; d holds zeros when there is no fourth
// number.
Table ConsecutiveHitsTable(const ReportInput& input) {
    Table table;
    table.columns = {"number", "a", "b", "c", "d", "total"};
    const ConsecutiveCounts counts = CountConsecutiveHits(input.history);
    for (size_t n = 0; n < numberCount; ++n)
        table.rows.push_back({NumberValue(static_cast<int>(n) + 1), WholeValue(counts.repeats[0][n]),
                              WholeValue(counts.repeats[1][n]), WholeValue(counts.repeats[2][n]),
                              WholeValue(counts.repeats[3][n]), WholeValue(counts.total[n])});
    return table;
}

void PrintConsecutiveHits(const ReportInput& input, const PrintLine& out) {
    PrintLines(ConsecutiveHitsPrintout(CountConsecutiveHits(input.history), input.fileName, input.range.first,
                                       input.range.last),
               out);
}
}  // namespace

// The extern declaration in the header gives this const object external linkage; without it the
// name would be local to this source file.
const ReportInfo consecutiveHitsReport = {
    .menuText = "[9] CONSECUTIVES",
    .name = "consecutive-hits",
    .about = "numbers drawn again in the same position next time",
    .screen = ConsecutiveHitsReport,
    .table = ConsecutiveHitsTable,
    .printout = PrintConsecutiveHits,
};
