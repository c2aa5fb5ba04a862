/*
 * Ranks the forty pairs of a number and a position by their hits and gives the result as a screen
 * grid, a printout, a table or a picture. ComputeRanking tallies the history, RankEntries turns
 * the tallies into one sorted array, and the outputs read that array in its order without sorting
 * again. On the screen, ReportLoop calls ShowRanking, which draws once and then waits for P or
 * Esc.
 */
#include "analysis/ranking.h"

#include <algorithm>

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
constexpr std::string_view legend = "[P] = Print      [ESC] = EXIT";
constexpr char letters[] = "ABCD";
constexpr int gridCols[] = {5, 24, 43, 62};
constexpr int gridRows = 10;

std::string LabelOf(const RankedEntry& entry) {
    // Value 0 goes in as index 10, its place in the reports' order 1 to 9, 0.
    return NumberLabel(entry.value == 0 ? 10 : entry.value) + letters[entry.position];
}

void DrawFixedParts(App& app, RecordRange range) {
    Console& console = app.console;
    // The range moves from where the frame put it.
    ShowRangeAt(app, range, 58);
    console.SetColor(blackOnGrey);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteAt(2, 3, "  NMBR  RANK  HITS   NMBR  RANK  HITS   NMBR  RANK  HITS   NMBR  RANK  HITS");
    console.SetColor(whiteOnBlue);
    DrawFrame(console, 3, 78, 13, 23);
    console.WriteAt(14, 5, "EXPLANATION");
    console.SetColor(7, 1);
    console.WriteAt(15, 5, "Numbers are shown in order of most-to-least hit irrespective of position.");
    console.WriteAt(16, 5, "Read down and across.  See the Master Chart to get ranking of numbers by");
    console.WriteAt(17, 5, "position.  All statistics relate to the range of records shown at the top");
    console.WriteAt(18, 5, "right of the screen.");
    console.SetColor(whiteOnBlue);
}

// Down first, then across. A count too wide for "###" pushes the entries behind it on its row
// right, one blank apart, and the row stops at column 80.
void DrawEntries(App& app, const std::array<RankedEntry, rankedCount>& entries) {
    Console& console = app.console;
    // Fills the grid a row at a time although it is read downwards, because a wide count shifts
    // what follows on its own row. Row 3 of column 2 takes entry 2 * 10 + 3 = 23.
    for (int row = 0; row < gridRows; ++row) {
        ColumnWriter out(console, 3 + row);
        for (int col = 0; col < 4; ++col) {
            const RankedEntry& entry = entries[static_cast<size_t>(col * gridRows + row)];
            // Positions A and C get colour 4, B and D colour 0, so neighbouring positions can be
            // told apart.
            console.SetColor(entry.position % 2 == 0 ? 4 : 0, 7);
            out.Put(gridCols[col], LabelOf(entry) + "    " + FormatNumber("##", entry.rank) + "    " +
                                       FormatNumber("###", entry.hits));
        }
    }
    console.SetColor(whiteOnBlue);
}

void ShowKeys(App& app) {
    // Called again after printing too, since Print puts its own message on the status line.
    ClearMarker(app.console);
    ShowKeyLine(app, legend);
}

void Print(App& app, const std::string& gameFile, const std::array<RankedEntry, rankedCount>& entries,
           RecordRange range) {
    ShowStatus(app, "Ranking Report Now Printing");
    PrintReportLines(app, RankingPrintout(entries, gameFile, range.first, range.last));
}

// The ranking lives as long as this view; printing only reads it.
void ShowRanking(App& app, const std::string& gameFile, const PositionHistory& history, RecordRange range) {
    const auto entries = RankEntries(ComputeRanking(history));
    DrawFixedParts(app, range);
    DrawEntries(app, entries);
    ShowKeys(app);
    // The callback borrows the entries and the range by reference; ViewPrintable returns only on
    // Esc, so they outlive it.
    ViewPrintable(app, [&] {
        Print(app, gameFile, entries, range);
        ShowKeys(app);
    });
}
}  // namespace

RankingStats ComputeRanking(const PositionHistory& history) {
    RankingStats stats;
    const std::int32_t size = history.rangeSize();
    for (int p = 0; p < positionCount; ++p) {
        const auto& values = history.positions[static_cast<size_t>(p)];
        // Slot 10 takes noNumber and anything else that is no number.
        std::array<std::int32_t, 11> tally{};
        for (std::int32_t i = 0; i < size; ++i) {
            const int v = values[static_cast<size_t>(i)];
            // A negative value or one above 9 falls into slot 10, so the index stays inside the
            // array.
            ++tally[static_cast<size_t>(v >= 0 && v <= 9 ? v : 10)];
        }
        // Copies slots 0 to 9 and leaves slot 10 behind. Where every D is noNumber, all ten of D's
        // counts are 0 and tie at the bottom of the ranking.
        std::copy_n(tally.begin(), 10, stats.hits[static_cast<size_t>(p)].begin());
    }
    return stats;
}

std::array<RankedEntry, rankedCount> RankEntries(const RankingStats& stats) {
    std::array<RankedEntry, rankedCount> entries{};
    size_t i = 0;
    for (int n = 1; n <= numberCount; ++n)
        for (int p = 0; p < positionCount; ++p) {
            // Turns n = 10 into value 0, which places 0 behind 9 among equal hits.
            const int v = n % 10;
            entries[i++] = {v, p, 0, stats.hits[static_cast<size_t>(p)][static_cast<size_t>(v)]};
        }
    // The sort must be stable: the order built above, 1A, 1B, 1C, 1D, 2A and so on, is what
    // settles ties, as the comparison sees hits alone.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RankedEntry& a, const RankedEntry& b) { return a.hits > b.hits; });
    std::int32_t rank = 1;
    for (size_t k = 0; k < entries.size(); ++k) {
        // Hits of 12, 12, 9, 7 get the ranks 1, 1, 2, 3. This compares neighbours, so it works
        // only on the sorted array.
        if (k > 0 && entries[k].hits != entries[k - 1].hits) ++rank;
        entries[k].rank = rank;
    }
    return entries;
}

std::vector<std::string> RankingPrintout(const std::array<RankedEntry, rankedCount>& entries, std::string_view fileName,
                                         std::int32_t firstRecord, std::int32_t lastRecord) {
    const std::string rule(79, '-');
    std::vector<std::string> lines = {
        "RANKING REPORT: " + UpperCase(fileName) + std::string(30, ' ') + RangeText(firstRecord, lastRecord),
        rule,
        "  NMBR  RANK  HITS",
        rule,
    };
    for (const RankedEntry& entry : entries)
        lines.push_back("  " + LabelOf(entry) + "    " + FormatNumber("##", entry.rank) + "   " +
                        FormatNumber("###", entry.hits));
    // Four heading lines, 40 entries and these 15 make 59, which fits on one sheet; OnSheets adds
    // the closing form feed.
    lines.insert(lines.end(), 15, std::string());
    return OnSheets(lines);
}

void RankingReport(App& app, const std::string& gameFile) {
    ReportLoop(app, gameFile, {"RANKING REPORT: ", nameBehindTitle, "Creating Ranking Report", ShowRanking});
}

namespace {
Table RankingTable(const ReportInput& input) {
    Table table;
    table.columns = {"rank", "number", "position", "hits"};
    // The value goes out as stored, so number 0 is 0 here and not index 10.
    for (const RankedEntry& entry : RankEntries(ComputeRanking(input.history)))
        table.rows.push_back({WholeValue(entry.rank), WholeValue(entry.value),
                              TextValue(positionNames[static_cast<size_t>(entry.position)]), WholeValue(entry.hits)});
    return table;
}

void PrintRanking(const ReportInput& input, const PrintLine& out) {
    PrintLines(RankingPrintout(RankEntries(ComputeRanking(input.history)), input.fileName, input.range.first,
                               input.range.last),
               out);
}

void DrawRanking(std::ostream& out, const ReportInput& input) {
    out << SvgDocument(RankingSvg(RankEntries(ComputeRanking(input.history)), CaptionOf(input)));
}
}  // namespace

// Sets no threeNumberRefusal: a three-number game is ranked with D's pairs at 0 hits.
const ReportInfo rankingReport = {
    .menuText = "[6] RANKING",
    .name = "ranking",
    .about = "the forty pairs of a number and a position, most hits first",
    .screen = RankingReport,
    .table = RankingTable,
    .printout = PrintRanking,
    .picture = {.write = DrawRanking, .about = "the forty entries as bars, most hits first"},
};
