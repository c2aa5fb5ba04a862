/*
 * Ranks the ten numbers in each position by how close their current absence lies to their average
 * gap, and keeps the nearest five. ComputeHotRange does the counting in one pass over the history;
 * the screen, the printout, the table and the picture only format the HotRange it returns. On
 * screen, ShowHotRange computes it once for a range and reuses it for every printout. Drawn values
 * 0..9 become number indexes 1..10 on the way, with 10 standing for the number 0.
 */
#include "analysis/hot_range.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "analysis/pictures.h"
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
constexpr std::string_view legend = "Calculation Complete.  Press [P] To Print or [ESC] TO EXIT";
constexpr int listLength = 5;
constexpr int rangeCol = 57;
constexpr int boxLeft[positionCount] = {15, 28, 41, 54};
constexpr int entryColor[positionCount] = {4, 0, 4, 0};

void DrawBoxes(App& app) {
    Console& console = app.console;
    for (int p = 0; p < positionCount; ++p) {
        const int left = boxLeft[p];
        console.SetColor(blackOnGrey);
        FillShadowed(console, 3, 16, left, 10);
        console.SetColor(blackOnGrey);
        DrawFrame(console, left, left + 9, 3, 16);
        // One end piece, eight middle pieces and one end piece make ten characters, so the rule
        // under the letter meets both sides of the frame.
        console.WriteAt(5, left, "\xCC" + Repeat(8, '\xCD') + "\xB9");
        console.SetColor(entryColor[p], 7);
        console.WriteAt(4, left + 5, std::string(1, static_cast<char>('A' + p)));
    }
    console.SetColor(whiteOnBlue);
    DrawFrame(console, 3, 78, 19, 23);
    console.WriteAt(20, 5, "EXPLANATION: ");
    console.SetColor(7, 1);
    console.Write("The Hot Range indicates which numbers statistically are due");
    console.WriteAt(21, 5, "to be selected in the next drawing.  Numbers are listed by position in");
    console.WriteAt(22, 5, "most-to-least probable order.  Some numbers may be of equal probability.");
}

void DrawLists(App& app, const HotRange& hot) {
    for (int p = 0; p < positionCount; ++p) {
        // Entries stand on every second row: k = 0 on row 6, k = 4 on row 14. A sixth would land
        // on the frame's bottom at row 16. An empty list leaves its box blank.
        const std::vector<int>& list = hot.lists[static_cast<size_t>(p)];
        app.console.SetColor(entryColor[p], 7);
        for (size_t k = 0; k < list.size(); ++k)
            app.console.WriteAt(6 + 2 * static_cast<int>(k), boxLeft[p] + 4, NumberLabel(list[k]));
    }
}

void PrintHotRange(App& app, const std::string& gameFile, const HotRange& hot, RecordRange range) {
    ShowStatus(app, "Printing Hot Range");
    PrintReportLines(app, HotRangePrintout(hot, gameFile, range.first, range.last));
}

void ShowHotRange(App& app, const std::string& gameFile, const PositionHistory& history, RecordRange range) {
    Console& console = app.console;
    ShowRangeAt(app, range, rangeCol);
    DrawBoxes(app);
    ShowWorking(console);
    // The print callback below holds this by reference, so it has to stay alive until
    // ViewPrintable returns.
    const HotRange hot = ComputeHotRange(history);
    DrawLists(app, hot);
    // Again after every printout: keys typed while the lists were worked out are dropped.
    auto ready = [&] {
        ShowKeyLine(app, legend);
        ClearMarker(console);
        DiscardTypedKeys(console);
    };
    ready();
    ViewPrintable(app, [&] {
        PrintHotRange(app, gameFile, hot, range);
        ready();
    });
}
}  // namespace

// The measure is the distance between drawsSince and expectedGap. With 100 drawings, 10 hits and
// the last at offset 88, the gap is 10, the absence is 100 - 1 - 88 = 11 and the distance is 1.
HotRange ComputeHotRange(const PositionHistory& history) {
    HotRange hot;
    const std::int32_t size = history.rangeSize();
    const std::int32_t first = history.firstRecord;

    // Indexed by the drawn value 0..9.
    std::array<std::array<std::int32_t, 10>, positionCount> hits{}, lastHit{};
    // With -1 for no hit, drawsSince comes out as the whole range. The gap is then size / 1, so
    // over 50 drawings both are 50, the distance is 0 and the number goes to the front of the
    // list.
    for (auto& row : lastHit) row.fill(-1);
    for (std::int32_t i = 0; i < size; ++i)
        for (int p = 0; p < positionCount; ++p) {
            const PositionValue v = history.At(p, first + i);
            if (v < 0 || v > 9) continue;  // noNumber matches no number
            ++hits[static_cast<size_t>(p)][static_cast<size_t>(v)];
            lastHit[static_cast<size_t>(p)][static_cast<size_t>(v)] = i;
        }

    const bool threeNumbers = history.threeNumbers();
    for (int p = 0; p < positionCount; ++p) {
        auto& counts = hot.counts[static_cast<size_t>(p)];
        for (int v = 0; v <= 9; ++v) {
            HotRangeCounts& c = counts[static_cast<size_t>(NumberIndexOf(static_cast<PositionValue>(v)) - 1)];
            c.hits = hits[static_cast<size_t>(p)][static_cast<size_t>(v)];
            // In single precision, as the average interval has always been worked out.
            const float gap = static_cast<float>(size) / static_cast<float>(std::max(c.hits, 1));
            // Halves go to the even side: 25 drawings over 10 hits give 2.5 and become 2, while 35
            // over 10 give 3.5 and become 4.
            c.expectedGap = static_cast<std::int32_t>(RoundHalfEven(gap));
            c.drawsSince = size - 1 - lastHit[static_cast<size_t>(p)][static_cast<size_t>(v)];
        }
        // D's counts are filled by now; only its list stays empty. Readers of the lists must
        // therefore go by size() and not assume five entries.
        if (p == 3 && threeNumbers) continue;
        // Nearest first; the stable order keeps equal distances in the order 1..9, 0.
        std::vector<int>& list = hot.lists[static_cast<size_t>(p)];
        // All ten indexes are sorted first and the list is cut to five afterwards; cutting earlier
        // would drop candidates before they were compared.
        list.resize(numberCount);
        std::iota(list.begin(), list.end(), 1);
        auto distance = [&](int n) {
            const HotRangeCounts& c = counts[static_cast<size_t>(n - 1)];
            // Widened to 64 bits before subtracting, so the difference cannot overflow.
            return std::abs(static_cast<std::int64_t>(c.drawsSince) - c.expectedGap);
        };
        std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return distance(a) < distance(b); });
        list.resize(listLength);
    }
    return hot;
}

std::vector<std::string> HotRangePrintout(const HotRange& hot, std::string_view fileName, std::int32_t firstRecord,
                                          std::int32_t lastRecord) {
    std::vector<std::string> lines;
    const std::string rule(79, '-');
    lines.push_back(" HOT RANGE: " + UpperCase(fileName) + std::string(41, ' ') +
                    RangeText(firstRecord, lastRecord, "GAMES"));
    lines.push_back(rule);
    lines.emplace_back("   POS A    POS B    POS C    POS D");
    lines.push_back(rule);
    // Gives an empty text past the end of a list. That covers D in a three-number game and the
    // sixth row below, which finds nothing in lists of five.
    auto entry = [&](int p, size_t k) {
        const std::vector<int>& list = hot.lists[static_cast<size_t>(p)];
        return k < list.size() ? NumberLabel(list[k]) : std::string();
    };
    for (size_t k = 0; k < 6; ++k)
        lines.push_back("     " + entry(0, k) + "       " + entry(1, k) + "       " + entry(2, k) + "       " +
                        entry(3, k));
    lines.emplace_back("\f");
    return OnSheets(lines);
}

void HotRangeReport(App& app, const std::string& gameFile) {
    ReportLoop(app, gameFile, {"HOT RANGE: ", nameBehindTitle, "Calculating Hot Range", ShowHotRange});
}

namespace {
Table HotRangeTable(const ReportInput& input) {
    Table table;
    table.columns = {"position", "number", "hits", "expected_gap", "draws_since", "place"};
    const HotRange hot = ComputeHotRange(input.history);
    for (size_t p = 0; p < positionCount; ++p)
        for (int n = 1; n <= numberCount; ++n) {
            const HotRangeCounts& c = hot.counts[p][static_cast<size_t>(n - 1)];
            // Keeps its default for a number outside the list; otherwise it becomes the rank,
            // counted from 1 for the nearest.
            TableValue place;
            const std::vector<int>& list = hot.lists[p];
            for (size_t k = 0; k < list.size(); ++k)
                if (list[k] == n) place = WholeValue(static_cast<std::int64_t>(k) + 1);
            table.rows.push_back({TextValue(positionNames[p]), NumberValue(n), WholeValue(c.hits),
                                  WholeValue(c.expectedGap), WholeValue(c.drawsSince), place});
        }
    return table;
}

void PrintHotRange(const ReportInput& input, const PrintLine& out) {
    PrintLines(HotRangePrintout(ComputeHotRange(input.history), input.fileName, input.range.first, input.range.last),
               out);
}

// Per position, the drawings since each number came against its expected gap.
void DrawHotRange(std::ostream& out, const ReportInput& input) {
    out << SvgDocument(HotRangeSvg(ComputeHotRange(input.history), input.threeNumbers, CaptionOf(input)));
}
}  // namespace

// The screen entry works from App and a game file, whereas the table, printout and picture work
// from a ReportInput and need no App.
const ReportInfo hotRangeReport = {
    .menuText = "[8] HOT RANGE",
    .name = "hot-range",
    .about = "the five numbers per position absent about their average gap",
    .screen = HotRangeReport,
    .table = HotRangeTable,
    .printout = PrintHotRange,
    .picture = {.write = DrawHotRange,
                .about = "the drawings since each number came per position as bars, its expected gap marked"},
};
