/*
 * Counts which pairs and third numbers were drawn together with a target, and delivers the counts
 * to the screen, the printer, a table and a picture. Each way out first turns the position history
 * into a DrawingTally once, then runs ComputeTriples on it for each target wanted, so changing the
 * target never reads the history again. The matrix is indexed by the digits 0 to 9, while screen,
 * printout and table run from 1 to 10 with 10 standing for 0; the remainder by 10 joins the two.
 */
#include "analysis/triples.h"

#include <array>

#include "analysis/pictures.h"
#include "analysis/report_frame.h"
#include "analysis/report_keys.h"
#include "analysis/report_list.h"
#include "analysis/report_printing.h"
#include "analysis/report_range.h"
#include "analysis/report_screen.h"
#include "console/console.h"
#include "console/number_format.h"
#include "ui/app.h"
#include "ui/frames.h"

namespace {
// Draws what stays the same for every target, so that ShowTarget has to write only the target's
// name, its digit beside the rows and the counts.
void DrawOpening(App& app, RecordRange range) {
    Console& console = app.console;
    ShowRange(app, range);
    console.SetColor(blackOnGrey);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteAt(2, 4, "PAIR");
    console.WriteAt(2, 8, "     1     2     3     4     5     6     7     8     9     0      PAIR");
    DrawTargetPanel(app);
    console.WriteAt(17, 5, "EXPLANATION: ");
    console.SetColor(7, 1);
    console.Write("The matrix above shows the number of records that hold a");
    console.WriteAt(18, 5, "3-number combination with the target number.  Read across from the pairs");
    console.WriteAt(19, 5, "and then down from the number you're interested in to find total triples.");
    console.SetColor(14, 0);
    DrawNumberColumn(console, 3, 6);
    DrawNumberColumn(console, 3, 74);
}

void ShowTarget(App& app, const TriplesMatrix& matrix) {
    Console& console = app.console;
    const std::string label = " " + std::string(1, static_cast<char>('0' + matrix.target));
    ShowWorking(console, workingMarkerLeft);
    console.SetColor(yellowOnBlue);
    console.WriteAt(1, 19, NumberName(matrix.target));
    console.SetColor(14, 0);
    // Rows 3 to 12 are the ten pair rows; the target's digit goes beside both number columns, so
    // each row label reads as target and pair.
    for (int row = 3; row <= 12; ++row) {
        console.WriteAt(row, 4, label);
        console.WriteAt(row, 76, label);
    }
    ClearMarker(console);
    console.SetColor(yellowOnBlue);
    for (int j = 1; j <= numberCount; ++j) {
        // One screen row per pair: j = 1 goes to row 3, and j = 10, the digit 0, to row 12. cells
        // is put in heading order, so its last entry is the count for digit 0.
        std::array<double, numberCount> cells{};
        for (int x = 1; x <= numberCount; ++x)
            cells[static_cast<size_t>(x - 1)] = matrix.counts[static_cast<size_t>(j % 10)][static_cast<size_t>(x % 10)];
        // Up to the pair labels at the right.
        WriteRun(console, 2 + j, 11, 73, FormatNumbers("###   ", cells));
    }
}

void Print(App& app, const TriplesMatrix& matrix, RecordRange range) {
    PrintReportLines(app, TriplesPrintout(matrix, range.first, range.last));
}

void ViewTriples(App& app, const DrawingTally& tally, RecordRange range) {
    // Shared by both callbacks: showing a target fills it, and printing takes it as it is, so the
    // paper matches the matrix on the screen without a second count.
    TriplesMatrix shown;
    ViewTargets(
        app,
        [&](int target) {
            shown = ComputeTriples(tally, target);
            ShowTarget(app, shown);
        },
        [&] { Print(app, shown, range); });
}
}  // namespace

// For each drawing, takes one position for the target and one for the pair, and counts the values
// of the two positions left. A drawing 1 2 2 3 with target 2 adds to pair 1 under 2 and 3, to pair
// 2 under 1 and 3, and to pair 3 under 1 and 2. The result is symmetric: pair a with third b has
// the same count as pair b with third a.
TriplesMatrix ComputeTriples(const DrawingTally& tally, int target) {
    TriplesMatrix matrix;
    matrix.target = target;
    for (const DrawingTally::Drawn& drawn : tally.drawings) {
        const auto& v = drawn.values;
        // The first match is enough: if the target was drawn twice, the same values remain
        // whichever copy is taken.
        int t = 0;
        while (t < positionCount && v[static_cast<size_t>(t)] != target) ++t;
        if (t == positionCount) continue;
        for (int pair = 0; pair <= 9; ++pair) {
            // Skipping t makes a pair equal to the target need a second copy of that number.
            int p = 0;
            while (p < positionCount && (p == t || v[static_cast<size_t>(p)] != pair)) ++p;
            if (p == positionCount) continue;
            // The two positions left; noNumber in one of them counts nowhere that is shown.
            PositionValue rest[2];
            // rest has two slots, so this loop relies on positionCount being 4.
            int k = 0;
            for (int q = 0; q < positionCount; ++q)
                if (q != t && q != p) rest[k++] = v[static_cast<size_t>(q)];
            auto& row = matrix.counts[static_cast<size_t>(pair)];
            // Two equal values left count once, as this counts drawings and not positions: 7 5 5 5
            // with target 7 adds drawn.count a single time to pair 5, third 5.
            for (int i = 0; i < 2; ++i)
                if ((i == 0 || rest[1] != rest[0]) && rest[i] >= 0 && rest[i] <= 9)
                    row[static_cast<size_t>(rest[i])] += drawn.count;
        }
    }
    return matrix;
}

std::vector<std::string> TriplesPrintout(const TriplesMatrix& matrix, std::int32_t firstRecord,
                                         std::int32_t lastRecord) {
    const std::string rule(79, '-');
    std::vector<std::string> lines = {
        "TRIPLES REPORT: " + std::string(NumberName(matrix.target)) + std::string(35, ' ') +
            RangeText(firstRecord, lastRecord),
        rule,
        "PAIR|   1    2    3    4    5    6    7    8    9    0",
        rule,
    };
    const std::string key = std::string(1, static_cast<char>('0' + matrix.target)) + " ";
    for (int j = 1; j <= numberCount; ++j) {
        std::string line = key + NumberLabel(j) + "| ";
        // Three places and two blanks make five columns a number, the spacing of the digits in the
        // heading above.
        for (int x = 1; x <= numberCount; ++x)
            line += FormatNumber("###", matrix.counts[static_cast<size_t>(j % 10)][static_cast<size_t>(x % 10)]) + "  ";
        lines.push_back(line);
    }
    lines.insert(lines.end(), 3, std::string());
    return OnSheets(lines);
}

void TriplesReport(App& app, const std::string& gameFile) {
    ReportLoop(app, gameFile,
               {.title = "TRIPLES REPORT:",
                .nameColumn = noFileName,
                .view = [](App& app, const std::string&, const PositionHistory& history,
                           RecordRange range) { ViewTriples(app, TallyDrawings(history), range); },
                .rangeLabel = "RECORDS",
                .opening = DrawOpening});
}

namespace {
// Gives 100 rows for each target, zero counts included, with pairs and thirds in the order 1 to 9,
// then 0.
Table TriplesTable(const ReportInput& input) {
    Table table;
    table.columns = {"target", "pair", "third", "drawings"};
    const DrawingTally tally = TallyDrawings(input.history);
    for (int target : input.targets) {
        const TriplesMatrix matrix = ComputeTriples(tally, target);
        for (int pair = 1; pair <= numberCount; ++pair)
            for (int third = 1; third <= numberCount; ++third)
                table.rows.push_back(
                    {WholeValue(target), NumberValue(pair), NumberValue(third),
                     WholeValue(matrix.counts[static_cast<size_t>(pair % 10)][static_cast<size_t>(third % 10)])});
    }
    return table;
}

void PrintTriples(const ReportInput& input, const PrintLine& out) {
    const DrawingTally tally = TallyDrawings(input.history);
    for (int target : input.targets)
        PrintLines(TriplesPrintout(ComputeTriples(tally, target), input.range.first, input.range.last), out);
}

}  // namespace

void DrawTargetHeatMaps(std::ostream& out, const ReportInput& input) {
    const DrawingTally tally = TallyDrawings(input.history);
    // All matrices are collected first because the heat maps of all targets go into one SVG
    // document.
    std::vector<TriplesMatrix> matrices;
    for (int target : input.targets) matrices.push_back(ComputeTriples(tally, target));
    out << SvgDocument(PairsHeatMapsSvg(matrices, CaptionOf(input)));
}

const ReportInfo triplesReport = {
    .menuText = "[3] TRIPLES",
    .name = "triples",
    .about = "the pairs and third numbers drawn with a target number",
    .choice = ReportChoice::target,
    .screen = TriplesReport,
    .table = TriplesTable,
    .printout = PrintTriples,
    .picture = {.write = DrawTargetHeatMaps, .about = "the same heat map as pairs"},
};
