/*
 * Works out the hits, the current absence and the shortest and longest gap of each number in each
 * position, adds a summary over the four positions, and presents them as five pages.
 * ComputeMasterChart gathers the statistics in one pass; MakeChartRow then derives percentages,
 * frequency and status for a single row. The screen, the printout and the table take their rows
 * from MakeChartRow, so a change there shows in all three, while the picture is drawn from the
 * statistics directly. ShowChart computes once for a range and lets the keys change just the page
 * and the order.
 */
#include "analysis/master_chart.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "analysis/pictures.h"
#include "analysis/printout.h"
#include "analysis/report_frame.h"
#include "analysis/report_keys.h"
#include "analysis/report_list.h"
#include "analysis/report_range.h"
#include "analysis/report_screen.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/number_format.h"
#include "console/text.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
constexpr std::string_view legend = "[A]  [B]  [C]  [D]  [S]ummary  [O]rder  [P]rint  [ESC]";
constexpr std::string_view headerTop = "               HITS           MISSES   FREQ OF   SINCE    LO-HI      RANGE";
constexpr std::string_view headerBottom = " NMBR   HITS     %    MISSES     %       HITS     HIT     RANGE      STATUS";

// The texts a page needs on screen and on paper. The titles end in blanks because they are written
// over one another at the same spot, and a short one has to wipe out the longer one before it. The
// members are views, so the texts behind them must outlive the table.
struct PageLook {
    std::string_view band;
    int bandColor;
    std::string_view normalTitle;
    std::string_view hotColdTitle;
    std::string_view printName;
    int printBlanks;  // between the name and the range
};

const PageLook& Look(ChartPage page) {
    // Static because the table below keeps views into these strings; as plain locals they would be
    // gone when the function returns.
    static const std::string bandA(76, 'A'), bandB(76, 'B'), bandC(76, 'C'), bandD(76, 'D');
    static const PageLook looks[] = {
        {bandA, 4, "POSITION A (NORMAL ORDER)        ", "POSITION A (HOT/COLD ORDER)     ", "MASTER CHART: POSITION A",
         40},
        {bandB, 0, "POSITION B (NORMAL ORDER)       ", "POSITION B (HOT/COLD ORDER)      ", "MASTER CHART: POSITION B",
         41},
        {bandC, 4, "POSITION C (NORMAL ORDER)           ", "POSITION C (HOT/COLD ORDER)     ",
         "MASTER CHART: POSITION C", 38},
        {bandD, 0, "POSITION D (NORMAL ORDER)            ", "POSITION D (HOT/COLD ORDER)        ",
         "MASTER CHART: POSITION D", 40},
        {"   summary  summary  summary  summary  summary  summary  summary  summary   ", 1,
         "SUMMARY (NORMAL ORDER)          ", "SUMMARY (HOT/COLD ORDER)       ", "MASTER CHART: SUMMARY", 39},
    };
    // The enumerator serves as the index, so the rows above must stand in the order of ChartPage,
    // with the summary last.
    return looks[static_cast<int>(page)];
}

// Empty lines after each printed page, so the chart falls on its sheets; a page is 16 lines.
constexpr int printGap[] = {2, 2, 10, 4, 30};
// Six heading lines (file name, page name, rule, two header lines, rule) and ten number rows. It
// must follow any change to the lines MasterChartPrintout writes for a page, since KeepTogether is
// given this count.
constexpr int chartPageLines = 16;

// The four position pages index their array by enumerator value, and the summary has an array of
// its own. numberIndex runs from 1 to 10; a 0 would wrap round to a huge index.
const ChartCounts& CountsOf(const MasterChartStats& stats, ChartPage page, int numberIndex) {
    const auto& row = page == ChartPage::summary ? stats.summary : stats.positions[static_cast<size_t>(page)];
    return row[static_cast<size_t>(numberIndex - 1)];
}

// Drawn once when the view opens. DrawPage later changes the title row, the band on row 2 and the
// chart rows, and leaves the headings, the notes and the key line alone.
void DrawFixedParts(App& app) {
    Console& console = app.console;
    console.SetColor(0, 15);
    for (int row = 2; row <= 4; ++row) console.WriteAt(row, 3, std::string(76, ' '));
    console.SetColor(blackOnGrey);
    console.WriteAt(3, 3, headerTop);
    console.WriteAt(4, 3, headerBottom);
    console.SetColor(whiteOnBlue);
    DrawFrame(console, 3, 78, 18, 23);
    const std::pair<std::string_view, std::string_view> notes[] = {
        {"FREQUENCY: ", "Average number of draws that elapse before a number is drawn."},
        {"SINCE HIT: ", "Number of draws that have elapsed since number was last drawn."},
        {"LO-HI RANGE: ", "Least and most games that have elapsed before number drawn."},
        {"RANGE STATUS: ", "Current location in a number's Lo-Hi Range."},
    };
    int row = 19;
    for (auto [label, text] : notes) {
        console.SetColor(whiteOnBlue);
        console.WriteAt(row++, 5, label);
        console.SetColor(7, 1);
        // Continues where the label ended, so labels of different lengths need no column of their
        // own.
        console.Write(text);
    }
    ShowKeyLine(app, legend);
    console.SetColor(blackOnGrey);
}

// Redraws all that depends on the page or the order. The old rows and the old title are
// overwritten before the new ones go up, so nothing of the previous page shows through.
void DrawPage(App& app, const MasterChartStats& stats, RecordRange range, ChartPage page, bool hotCold) {
    Console& console = app.console;
    const PageLook& look = Look(page);
    console.SetColor(look.bandColor, 7);
    console.WriteAt(2, 3, look.band);
    console.SetColor(whiteOnBlue);
    console.WriteAt(1, markerCol, std::string(10, ' '));
    // To column 80: an overflowed row of the last page reached it.
    ClearArea(console, 8, 73, 5, 17);
    console.SetColor(yellowOnBlue);
    console.WriteAt(1, 22, hotCold ? look.hotColdTitle : look.normalTitle);
    // The range again, in case a long one had to start left of its column and the title covered it.
    ShowRange(app, range);

    // Maps a chart row to the number index shown in it. Both loops below read it, which keeps each
    // label beside its own figures.
    std::array<int, numberCount> order{};
    if (hotCold)
        order = HotColdOrder(stats, page);
    else
        std::iota(order.begin(), order.end(), 1);
    console.SetColor(14, 0);
    for (int i = 1; i <= numberCount; ++i)
        console.WriteLineAt(4 + i, 5, NumberLabel(order[static_cast<size_t>(i - 1)]));

    for (int i = 1; i <= numberCount; ++i) {
        const int row = 4 + i;
        ChartRow chart = MakeChartRow(stats, page, order[static_cast<size_t>(i - 1)]);
        ColumnWriter out(console, row);
        console.SetColor(yellowOnBlue);
        out.Put(11, FormatNumber("####", static_cast<double>(chart.hits)));
        out.Put(17, FormatNumber("###.#", chart.hitPercent));
        out.Put(26, FormatNumber("####", static_cast<double>(chart.misses)));
        out.Put(33, FormatNumber("###.#", chart.missPercent));
        out.Put(43, FormatNumber("###.#", chart.frequency));
        out.Put(52, FormatNumber("####", chart.since));
        // The low gap, "-" and the high gap are one write: a long low gap moves the high one.
        out.Put(60, FormatNumber("###", chart.low) + "-" + FormatNumber("##", chart.high));
        console.SetColor(14, 0);
        out.Put(70, chart.status);
    }
    console.SetColor(whiteOnBlue);
}

// Prints the whole chart in number order, whatever page or order is on the screen.
void PrintChart(App& app, const std::string& gameFile, const MasterChartStats& stats, RecordRange range) {
    for (const std::string& line : MasterChartPrintout(stats, gameFile, range.first, range.last))
        app.console.PrinterWriteLine(line);
}

// The statistics live as long as this view; pages and orders only redraw them.
void ShowChart(App& app, const std::string& gameFile, const PositionHistory& history, RecordRange range) {
    const MasterChartStats stats = ComputeMasterChart(history);
    const bool threeNumbers = history.threeNumbers();
    DrawFixedParts(app);
    ChartPage page = ChartPage::positionA;
    bool hotCold = false;
    DrawPage(app, stats, range, page, hotCold);
    for (;;) {
        std::string key = app.console.WaitKey();
        if (key == keys::esc) return;
        if (keys::IsLetter(key, 'a') || keys::IsLetter(key, 'b') || keys::IsLetter(key, 'c') ||
            keys::IsLetter(key, 's')) {
            // Folds a capital to a small letter and counts from 'a': 'B' becomes 'b' and gives 1,
            // which is positionB. This relies on the positions being the first enumerators, in
            // order.
            page = keys::IsLetter(key, 's') ? ChartPage::summary : static_cast<ChartPage>((key[0] | 0x20) - 'a');
            // Choosing a page returns to number order, even when it is the page already shown.
            hotCold = false;
        } else if (keys::IsLetter(key, 'd')) {
            // The continue skips the redraw, so a refused key leaves page and order as they were.
            if (threeNumbers) {
                Beep(app.console);
                continue;
            }
            page = ChartPage::positionD;
            hotCold = false;
        } else if (keys::IsLetter(key, 'o')) {
            // Switches the order and keeps the page, so a second press brings the number order
            // back.
            hotCold = !hotCold;
        } else if (keys::IsLetter(key, 'p')) {
            PrintChart(app, gameFile, stats, range);
            // After printing, the view starts over at position A in number order.
            page = ChartPage::positionA;
            hotCold = false;
        } else {
            Beep(app.console);
            continue;
        }
        DrawPage(app, stats, range, page, hotCold);
    }
}
}  // namespace

// Follows each number through the range and closes a gap at every hit. With hits at offsets 2 and
// 7 of 10 drawings, the gaps are 2 and 4, so low is 2 and high is 4, and since is 10 - 1 - 7 = 2.
// The absence still running at the end counts in since but not in low or high.
MasterChartStats ComputeMasterChart(const PositionHistory& history) {
    MasterChartStats stats;
    const std::int32_t size = history.rangeSize();
    stats.rangeSize = size;

    // Indexed by the drawn value 0..9; a gap is closed by every hit, the leading run included.
    struct Tally {
        std::int64_t hits = 0;
        std::int32_t lastHit = -1;  // offset in the range
        // Starts at the largest value so that the first gap always replaces it. Without a hit it
        // is still there at the end, which is why the copy into the counts puts 0 in its place.
        std::int32_t low = std::numeric_limits<std::int32_t>::max();
        std::int32_t high = 0;
    };
    std::array<std::array<Tally, 10>, positionCount> tally{};
    const PositionValue* values[positionCount];
    // These arrays are read by offset from 0, not by record number, and must hold rangeSize values
    // each.
    for (int p = 0; p < positionCount; ++p) values[p] = history.positions[static_cast<size_t>(p)].data();

    for (std::int32_t i = 0; i < size; ++i) {
        for (int p = 0; p < positionCount; ++p) {
            const PositionValue v = values[p][i];
            if (v < 0 || v > 9) continue;  // noNumber matches no number
            Tally& t = tally[static_cast<size_t>(p)][static_cast<size_t>(v)];
            // Counts the drawings strictly between two hits, so hits in consecutive drawings give
            // 0. For the first hit lastHit is -1 and the gap equals its offset.
            const std::int32_t gap = i - t.lastHit - 1;
            t.low = std::min(t.low, gap);
            t.high = std::max(t.high, gap);
            ++t.hits;
            t.lastHit = i;
        }
    }

    for (int p = 0; p < positionCount; ++p) {
        for (int v = 0; v <= 9; ++v) {
            const Tally& t = tally[static_cast<size_t>(p)][static_cast<size_t>(v)];
            // Moves from the drawn value to the order 1..9, 0 used by the pages: value 1 goes to
            // slot 0 and value 0 to slot 9.
            ChartCounts& counts =
                stats.positions[static_cast<size_t>(p)]
                               [static_cast<size_t>(NumberIndexOf(static_cast<PositionValue>(v)) - 1)];
            counts.hits = t.hits;
            counts.since = size - 1 - t.lastHit;
            counts.low = t.hits > 0 ? t.low : 0;
            counts.high = t.hits > 0 ? t.high : 0;
        }
    }

    for (size_t n = 0; n < numberCount; ++n) {
        ChartCounts& total = stats.summary[n];
        // Starts from position A and merges in B to D, so the minimum and maximum need no
        // artificial starting values.
        total = stats.positions[0][n];
        for (int p = 1; p < positionCount; ++p) {
            const ChartCounts& counts = stats.positions[static_cast<size_t>(p)][n];
            total.hits += counts.hits;
            // The smallest absence tells how long ago the number last came up in any position. A
            // position without a hit holds the whole range here and cannot win against one with a
            // hit.
            total.since = std::min(total.since, counts.since);
            total.low = std::min(total.low, counts.low);
            total.high = std::max(total.high, counts.high);
        }
    }
    return stats;
}

// Both limits belong to the range: with low 2 and high 4, an absence of 1 is under, 2 to 4 are in
// range and 5 is over. A number without hits has both limits at 0 and so reads as over for any
// range that is not empty. The texts are padded to eight characters to line up in the column.
std::string_view RangeStatus(std::int32_t since, std::int32_t low, std::int32_t high) {
    if (since < low) return "   UNDER";
    if (since > high) return "    OVER";
    return "IN RANGE";
}

// With 25 hits in 200 drawings, a position page gives 175 misses, 12.5 and 87.5 percent and a
// frequency of 8. The summary measures against 800 instead, so 80 hits there give 10 percent and a
// frequency of 10.
ChartRow MakeChartRow(const MasterChartStats& stats, ChartPage page, int numberIndex) {
    const ChartCounts& counts = CountsOf(stats, page, numberIndex);
    // The summary counts four positions whatever the game's shape.
    const std::int64_t total = static_cast<std::int64_t>(stats.rangeSize) * (page == ChartPage::summary ? 4 : 1);
    const float scale = static_cast<float>(total);
    ChartRow row;
    row.hits = counts.hits;
    row.misses = total - counts.hits;
    // An empty range would divide by zero, so the percentages then keep their 0.
    if (total > 0) {
        row.hitPercent = static_cast<float>(counts.hits) / scale * 100;
        row.missPercent = static_cast<float>(row.misses) / scale * 100;
    }
    row.frequency = counts.hits > 0 ? scale / static_cast<float>(counts.hits) : 0;
    row.since = counts.since;
    row.low = counts.low;
    row.high = counts.high;
    row.status = RangeStatus(counts.since, counts.low, counts.high);
    return row;
}

std::array<int, numberCount> HotColdOrder(const MasterChartStats& stats, ChartPage page) {
    std::array<int, numberCount> order{};
    std::iota(order.begin(), order.end(), 1);
    // Only the hits of the given page are compared, so the same number can stand in different rows
    // on different pages.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return CountsOf(stats, page, a).hits > CountsOf(stats, page, b).hits; });
    return order;
}

std::vector<std::string> MasterChartPrintout(const MasterChartStats& stats, std::string_view fileName,
                                             std::int32_t firstRecord, std::int32_t lastRecord) {
    const std::string rule(79, '-');
    const std::string range = RangeText(firstRecord, lastRecord);
    return CollectLines([&](const PrintLine& out) {
        PrintedPages pages(out);
        for (int p = 0; p <= static_cast<int>(ChartPage::summary); ++p) {
            const auto page = static_cast<ChartPage>(p);
            // A chart page is never split: D begins the second sheet.
            pages.KeepTogether(chartPageLines);
            pages.Line(UpperCase(fileName));
            pages.Line(std::string(Look(page).printName) +
                       std::string(static_cast<size_t>(Look(page).printBlanks), ' ') + range);
            pages.Line(rule);
            pages.Line(headerTop);
            pages.Line(headerBottom);
            pages.Line(rule);
            for (int n = 1; n <= numberCount; ++n) {
                ChartRow row = MakeChartRow(stats, page, n);
                pages.Line("  " + NumberLabel(n) + "   " + FormatNumber("####", static_cast<double>(row.hits)) + "   " +
                           FormatNumber("###.#", row.hitPercent) + "    " +
                           FormatNumber("####", static_cast<double>(row.misses)) + "    " +
                           FormatNumber("###.#", row.missPercent) + "    " + FormatNumber("###.#", row.frequency) +
                           "    " + FormatNumber("####", row.since) + "    " + FormatNumber("###", row.low) + "-" +
                           FormatNumber("##", row.high) + "    " + std::string(row.status));
            }
            pages.EmptyLines(printGap[p]);
        }
        // Called inside the collecting function and after the last page, so whatever it still
        // writes joins the same list of lines.
        pages.Finish();
    });
}

void MasterChart(App& app, const std::string& gameFile) {
    ReportLoop(app, gameFile, {"GAME MASTER CHART:", 22, "Creating Master Chart", ShowChart});
}

namespace {
// Takes off the padding that RangeStatus adds for the screen column. The result is a view into the
// given text, so that text must outlive it; a text of blanks alone becomes empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

Table MasterChartTable(const ReportInput& input) {
    Table table;
    table.columns = {"position",  "number", "hits", "hit_percent", "misses", "miss_percent",
                     "frequency", "since",  "low",  "high",        "status"};
    const MasterChartStats stats = ComputeMasterChart(input.history);
    for (int p = 0; p <= static_cast<int>(ChartPage::summary); ++p)
        for (int n = 1; n <= numberCount; ++n) {
            const ChartRow row = MakeChartRow(stats, static_cast<ChartPage>(p), n);
            // The values must follow the order of the columns above. The summary is page 4, one
            // past the last position, so its name cannot come from positionNames.
            table.rows.push_back({TextValue(p < positionCount ? positionNames[p] : "summary"), NumberValue(n), row.hits,
                                  row.hitPercent, row.misses, row.missPercent, row.frequency, WholeValue(row.since),
                                  WholeValue(row.low), WholeValue(row.high), TextValue(Trimmed(row.status))});
        }
    return table;
}

void PrintMasterChart(const ReportInput& input, const PrintLine& out) {
    PrintLines(
        MasterChartPrintout(ComputeMasterChart(input.history), input.fileName, input.range.first, input.range.last),
        out);
}

void DrawMasterChart(std::ostream& out, const ReportInput& input) {
    out << SvgDocument(MasterChartSvg(ComputeMasterChart(input.history), input.threeNumbers, CaptionOf(input)));
}
}  // namespace

const ReportInfo masterChartReport = {
    .menuText = "[1] MASTER CHART",
    .name = "master-chart",
    .about = "hits, gaps and range status of each number in each position",
    .screen = MasterChart,
    .table = MasterChartTable,
    .printout = PrintMasterChart,
    .picture = {.write = DrawMasterChart,
                .about = "the hits of each number per position as bars, the expected count marked"},
};
