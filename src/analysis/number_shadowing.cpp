/*
 * Counts, for each target value 0 to 9, which values stood in the same position one drawing
 * earlier and one drawing later, and presents the counts on screen, on paper and as a table.
 * ComputeShadowing does the counting in one go and the rest reads its ShadowingStats, so picking
 * another target costs no recount. NumberShadowingReport hands ReportLoop the fixed panel and
 * ShowShadowing, which answers the keys. ShadowingTable and PrintShadowing serve the targets given
 * in a ReportInput without a screen. Both routes name the same count of records before the range,
 * since the first drawing needs its predecessor.
 */
#include "analysis/number_shadowing.h"

#include <algorithm>

#include "analysis/report_frame.h"
#include "analysis/report_keys.h"
#include "analysis/report_list.h"
#include "analysis/report_printing.h"
#include "analysis/report_range.h"
#include "console/console.h"
#include "console/number_format.h"
#include "console/text.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
// The BEFORE neighbour of the range's first drawing.
constexpr std::int32_t shadowingRecordsBefore = 1;

constexpr std::string_view legend = "[1]  [2]  [3]  [4]  [5]  [6]  [7]  [8]  [9]  [0]  [P]rint  [ESC]";
// Indexed by target value, so ZEROS comes first although the screen lists 0 last. The equal width
// of six lets one name overwrite another.
constexpr std::string_view screenNames[] = {"ZEROS ", "ONES  ", "TWOS  ", "THREES", "FOURS ",
                                            "FIVES ", "SIXES ", "SEVENS", "EIGHTS", "NINES "};
// Each count takes five columns from here, its units digit in the third, which is why DrawPanel
// starts the heading digits at column 17.
constexpr int countCol = 15;
// Count rows stop inside the frame at column 78.
constexpr int countEndCol = 77;

// Values 0..9 as themselves; noNumber and anything else in one bucket that no target matches.
constexpr int otherBucket = 10;
// The ten values plus otherBucket, which must stay the last index.
constexpr int buckets = 11;
inline int Bucket(int value) { return value >= 0 && value <= 9 ? value : otherBucket; }

// Ten counts in the order 1..9, 0, each "###  ".
std::string CountRow(const std::array<std::int32_t, 10>& counts) {
    std::string row;
    // The remainder turns the tenth step, n = 10, into index 0, which puts the zeros at the end of
    // the row.
    for (int n = 1; n <= numberCount; ++n) row += FormatNumber("###  ", counts[static_cast<size_t>(n % 10)]);
    return row;
}

// Draws the parts that no target changes; ShowTarget later overwrites only the count rows inside
// the frames.
void DrawPanel(App& app) {
    Console& console = app.console;
    console.SetColor(blackOnGrey);
    FillShadowed(console, 3, 19, 4, 75);
    console.SetColor(blackOnGrey);
    // A frame spans four rows, leaving top + 1 for BEFORE and top + 2 for AFTER: rows 5 and 6 for
    // A, 17 and 18 for D. ShowTarget works out the same rows as 5 + 4 * p.
    for (int top : {4, 8, 12, 16}) DrawFrame(console, 12, 78, top, top + 3);
    console.SetColor(14, 7);
    console.WriteAt(3, 17, "1    2    3    4    5    6    7    8    9    0");
    const char letters[] = "ABCD";
    for (int p = 0; p < positionCount; ++p) {
        const int top = 4 + 4 * p;
        console.SetColor(p % 2 == 0 ? 4 : 0, 7);
        console.WriteAt(top, 7, std::string(1, letters[p]));
        console.SetColor(blackOnGrey);
        console.WriteAt(top + 1, 5, "BEFORE");
        console.WriteAt(top + 2, 5, "AFTER");
    }
}

void ShowKeys(App& app) {
    ShowStatus(app, legend);
    MarkStatusKeys(app, legend, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "P", "Esc"}, 4, 7);
}

void ShowTarget(App& app, const ShadowCounts& counts, int target, bool threeNumbers) {
    // The counts are ready, so there is no working marker to show here.
    Console& console = app.console;
    console.SetColor(whiteOnBlue);
    console.WriteAt(1, 21, std::string(12, ' '));
    console.SetColor(yellowOnBlue);
    console.WriteAt(1, 21, screenNames[target]);
    console.SetColor(blackOnGrey);
    // In a game of three numbers the rows of D stay empty instead of showing zeros.
    const int positions = threeNumbers ? 3 : positionCount;
    for (int p = 0; p < positions; ++p) {
        const int row = 5 + 4 * p;
        const std::pair<int, const std::array<std::int32_t, 10>*> rows[] = {
            {row, &counts.before[static_cast<size_t>(p)]}, {row + 1, &counts.after[static_cast<size_t>(p)]}};
        for (auto [r, values] : rows) {
            // Padded to the frame, so a longer row of an earlier target leaves nothing behind.
            std::string text = CountRow(*values);
            // The width is 77 - 15 + 1 = 63 characters. Ten cells of five fill 50 of them, and a
            // row grown beyond 63 is cut here before it can overwrite the frame.
            text.resize(countEndCol - countCol + 1, ' ');
            console.WriteAt(r, countCol, text);
        }
    }
    console.SetColor(whiteOnBlue);
}

// The printing message takes the place of the key legend on the status line, so the legend has to
// be drawn again afterwards.
void Print(App& app, const std::string& gameFile, const ShadowCounts& counts, int target, RecordRange range) {
    ShowStatus(app, "Printing Shadowing Report");
    PrintReportLines(app, ShadowingPrintout(counts, target, gameFile, range.first, range.last));
    ShowKeys(app);
}

// The screen of one range: the counts of every target are ready before the first key.
void ShowShadowing(App& app, const std::string& gameFile, const PositionHistory& history, RecordRange range) {
    Console& console = app.console;
    const std::int32_t first = range.first;
    const ShadowingStats stats = ComputeShadowing(history, first);
    // The range's first drawing decides for the whole screen: without a number in position D
    // there, D is not shown.
    const bool threeNumbers = history.At(3, first) == noNumber;

    ClearMarker(console);
    DrawFrame(console, 3, 78, 21, 23);
    console.SetColor(yellowOnBlue);
    console.WriteAt(22, 8, "Select number to shadow from line below.  [P] = Print   [ESC] = EXIT");
    ShowKeys(app);

    int target = 0;  // the one shown last; printing waits until one is
    ViewTargets(
        app,
        [&](int chosen) {
            target = chosen;
            ShowTarget(app, stats.byTarget[static_cast<size_t>(target)], target, threeNumbers);
        },
        [&] { Print(app, gameFile, stats.byTarget[static_cast<size_t>(target)], target, range); });
}
}  // namespace

ShadowingStats ComputeShadowing(const PositionHistory& history, std::int32_t firstRecord) {
    ShadowingStats stats;
    const std::int32_t size = history.rangeSize();
    // Index of firstRecord within the held values, which is also the number of records held before
    // it.
    const std::int32_t start = firstRecord - history.firstRecord;  // 1 when the record before is held
    // A range that starts before the held records, or has no drawing in them, gives all-zero
    // counts rather than an index outside the values.
    if (start < 0 || size <= start) return stats;
    for (int p = 0; p < positionCount; ++p) {
        const auto& values = history.positions[static_cast<size_t>(p)];
        // lanes[k][a * 16 + b]: drawings of b directly after a, both inside the range. Four
        // tables taken in turn, so successive pairs never wait on the same counter.
        std::array<std::array<std::int32_t, 16 * 16>, 4> lanes{};
        // The first drawing only opens the chain of pairs here; its own predecessor is dealt with
        // after the loops.
        int previous = Bucket(values[static_cast<size_t>(start)]);
        std::int32_t i = start + 1;
        // Takes four drawings while four are left. With size 7 and start 1 it handles indexes 2 to
        // 5 and leaves 6 to the loop below.
        for (; i + 3 < size; i += 4) {
            const int b0 = Bucket(values[static_cast<size_t>(i)]);
            const int b1 = Bucket(values[static_cast<size_t>(i + 1)]);
            const int b2 = Bucket(values[static_cast<size_t>(i + 2)]);
            const int b3 = Bucket(values[static_cast<size_t>(i + 3)]);
            // A factor of 16 leaves room for bucket 10: the largest index is 10 * 16 + 10 = 170,
            // below 256.
            ++lanes[0][static_cast<size_t>(previous * 16 + b0)];
            ++lanes[1][static_cast<size_t>(b0 * 16 + b1)];
            ++lanes[2][static_cast<size_t>(b1 * 16 + b2)];
            ++lanes[3][static_cast<size_t>(b2 * 16 + b3)];
            // Carries the last value over, so the pair that spans two rounds is counted too.
            previous = b3;
        }
        for (; i < size; ++i) {
            const int current = Bucket(values[static_cast<size_t>(i)]);
            ++lanes[0][static_cast<size_t>(previous * 16 + current)];
            previous = current;
        }
        // The four lanes are summed into one table, where [a * buckets + b] is the number of times
        // b directly followed a.
        std::array<std::int32_t, buckets * buckets> pairs{};
        for (int a = 0; a < buckets; ++a)
            for (int b = 0; b < buckets; ++b)
                for (const auto& lane : lanes)
                    pairs[static_cast<size_t>(a * buckets + b)] += lane[static_cast<size_t>(a * 16 + b)];
        // Each pair is read from both ends. The values 3, 7, 3 give the pairs (3,7) and (7,3), so
        // target 3 gets 7 once under after and once under before. Stopping at 9 leaves out the
        // pairs that touch otherBucket.
        for (int target = 0; target <= 9; ++target) {
            ShadowCounts& counts = stats.byTarget[static_cast<size_t>(target)];
            for (int v = 0; v <= 9; ++v) {
                counts.before[static_cast<size_t>(p)][static_cast<size_t>(v)] =
                    pairs[static_cast<size_t>(v * buckets + target)];
                counts.after[static_cast<size_t>(p)][static_cast<size_t>(v)] =
                    pairs[static_cast<size_t>(target * buckets + v)];
            }
        }
        // The drawing before the range is a BEFORE neighbour of firstRecord only.
        if (start >= 1) {
            // This pair is kept out of the loops above because there it would also count as an
            // AFTER of the earlier drawing, which is not part of the range.
            const int before = Bucket(values[static_cast<size_t>(start - 1)]);
            const int target = Bucket(values[static_cast<size_t>(start)]);
            // Bucket 10 has no place in the arrays of ten, so both values must be real numbers
            // before they serve as indexes.
            if (target != otherBucket && before != otherBucket)
                ++stats.byTarget[static_cast<size_t>(target)]
                      .before[static_cast<size_t>(p)][static_cast<size_t>(before)];
        }
    }
    return stats;
}

std::vector<std::string> ShadowingPrintout(const ShadowCounts& counts, int target, std::string_view fileName,
                                           std::int32_t firstRecord, std::int32_t lastRecord) {
    // ZEROES is six letters long like the padded names, so the range text begins in the same
    // column for every target.
    const std::string printName = target == 0 ? "ZEROES" : std::string(screenNames[target]);
    const std::string rule(79, '-');
    std::vector<std::string> lines = {
        "NUMBER SHADOWING : " + UpperCase(fileName) + " : " + printName + std::string(21, ' ') +
            RangeText(firstRecord, lastRecord),
        rule,
        "              1    2    3    4    5    6    7    8    9    0",
        rule,
    };
    const char letters[] = "ABCD";
    for (int p = 0; p < positionCount; ++p) {
        lines.push_back(std::string("POSITION ") + letters[p]);
        // Both row labels are 12 characters long, which sets the units digit of the first count
        // under the 1 of the heading.
        lines.push_back(" BEFORE     " + CountRow(counts.before[static_cast<size_t>(p)]));
        lines.push_back("  AFTER     " + CountRow(counts.after[static_cast<size_t>(p)]));
        if (p < positionCount - 1) lines.emplace_back();
    }
    lines.emplace_back("\f");
    return OnSheets(lines);
}

void NumberShadowingReport(App& app, const std::string& gameFile) {
    ReportLoop(app, gameFile,
               {.title = "NUMBER SHADOWING: ",
                .workingMessage = "Reading Game File",
                .view = ShowShadowing,
                .opening =
                    [](App& app, RecordRange range) {
                        // The range and the panel are drawn before the working marker, which
                        // ShowShadowing clears once its counts are ready.
                        ShowRangeAt(app, range, 57);
                        DrawPanel(app);
                        ShowWorking(app.console);
                    },
                .recordsBefore = shadowingRecordsBefore});
}

namespace {
// Gives one row for each target, position and number, with the numbers in the order 1 to 9, 0 as
// on the screen. The statistics are computed once, before the loop over the targets.
Table ShadowingTable(const ReportInput& input) {
    Table table;
    table.columns = {"target", "position", "number", "before", "after"};
    const ShadowingStats stats = ComputeShadowing(input.history, input.range.first);
    for (int target : input.targets) {
        const ShadowCounts& counts = stats.byTarget[static_cast<size_t>(target)];
        for (size_t p = 0; p < positionCount; ++p)
            for (int n = 1; n <= numberCount; ++n)
                table.rows.push_back({WholeValue(target), TextValue(positionNames[p]), NumberValue(n),
                                      WholeValue(counts.before[p][static_cast<size_t>(n % 10)]),
                                      WholeValue(counts.after[p][static_cast<size_t>(n % 10)])});
    }
    return table;
}

// Each target gets a complete printout of its own, heading included, from one shared computation.
void PrintShadowing(const ReportInput& input, const PrintLine& out) {
    const ShadowingStats stats = ComputeShadowing(input.history, input.range.first);
    for (int target : input.targets)
        PrintLines(ShadowingPrintout(stats.byTarget[static_cast<size_t>(target)], target, input.fileName,
                                     input.range.first, input.range.last),
                   out);
}
}  // namespace

const ReportInfo shadowingReport = {
    .menuText = "[0] SHADOWING",
    .name = "shadowing",
    .about = "the numbers just before and after a target number",
    .choice = ReportChoice::target,
    .recordsBefore = shadowingRecordsBefore,
    .screen = NumberShadowingReport,
    .table = ShadowingTable,
    .printout = PrintShadowing,
};
