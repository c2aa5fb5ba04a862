/*
 * Counts how often each number shares a drawing with a chosen target number, and in which
 * positions the two stood. TallyDrawings first folds the range into distinct drawings with their
 * counts, and ComputeNumberPairing answers a target from that tally, so changing the target does
 * not go through the history again. The screen, the printout and the table use its result, and the
 * first two take their lists of top partners from MostPairedLines. The counts are indexed by the
 * drawn value 0..9, while rows run over number indexes 1..10, which is why n % 10 appears
 * throughout.
 */
#include "analysis/number_pairing.h"

#include <algorithm>
#include <array>

#include "analysis/report_frame.h"
#include "analysis/report_keys.h"
#include "analysis/report_list.h"
#include "analysis/report_printing.h"
#include "analysis/report_range.h"
#include "analysis/report_screen.h"
#include "analysis/triples.h"
#include "console/console.h"
#include "console/number_format.h"
#include "console/text.h"
#include "ui/app.h"
#include "ui/frames.h"

namespace {
constexpr char positionLetters[] = "ABCD";

// Draws what stays the same for every target. It is handed to ReportLoop apart from the view, so
// it has only the range to work with and no history.
void DrawOpening(App& app, RecordRange range) {
    Console& console = app.console;
    ShowRange(app, range, "GAMES");
    console.SetColor(blackOnGrey);
    // The heading is shorter than the bar's 76 columns, so the bar is filled first.
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteAt(2, 3, " NMBRS     PAIRED   DOUBLED   TRIPLED          M O S T   P A I R E D");
    DrawTargetPanel(app);
    const std::pair<std::string_view, std::string_view> notes[] = {
        {" PAIRED: ", "Number of records holding both numbers."},
        {"DOUBLED: ", "Number of records holding 2nd number twice with target number."},
        {"TRIPLED: ", "Number of records holding 2nd number 3 times with target number."},
    };
    int row = 17;
    for (auto [label, text] : notes) {
        console.SetColor(whiteOnBlue);
        console.WriteAt(row++, 5, label);
        console.SetColor(7, 1);
        console.Write(text);
    }
    console.SetColor(14, 0);
    DrawNumberColumn(console, 3, 6);
    console.SetColor(blackOnGrey);
    ClearArea(console, 45, 31, 3, 15);
}

void ShowTarget(App& app, const NumberPairing& pairing) {
    Console& console = app.console;
    const std::string key(1, static_cast<char>('0' + pairing.target));
    ShowWorking(console);
    console.SetColor(yellowOnBlue);
    console.WriteAt(1, 19, NumberName(pairing.target));
    console.SetColor(14, 0);
    for (int row = 3; row <= 12; ++row) console.WriteAt(row, 4, " " + key);

    console.SetColor(yellowOnBlue);
    for (int i = 1; i <= numberCount; ++i) {
        // Index 10 becomes value 0, which puts the zeros in the last row, row 12.
        const size_t v = static_cast<size_t>(i % 10);
        const std::array<double, 3> counts = {static_cast<double>(pairing.paired[v]),
                                              static_cast<double>(pairing.doubled[v]),
                                              static_cast<double>(pairing.tripled[v])};
        // Up to the grey panel of the lists.
        WriteRun(console, 2 + i, 15, 44, FormatNumbers("####      ", counts));
    }

    console.SetColor(blackOnGrey);
    // The lists vary in length from target to target, so the panel is emptied before new ones are
    // written.
    ClearArea(console, 45, 31, 3, 15);
    // A long count in a list at column 65 reaches past the panel: blank what an earlier one left.
    console.SetColor(whiteOnBlue);
    ClearArea(console, 76, 5, 3, 15);
    const struct {
        int row;
        int col;
        int color;
    } lists[] = {{4, 46, 4}, {10, 46, 0}, {4, 65, 4}, {10, 65, 0}};
    // A and B stand one above the other on the left, C and D on the right. With at most four
    // lines, a list headed on row 4 ends on row 8, clear of the heading on row 10, and the lower
    // one ends on row 14 inside the panel. A higher limit would need new rows here.
    for (int p = 0; p < positionCount; ++p) {
        const auto& at = lists[p];
        console.SetColor(at.color, 7);
        console.WriteAt(at.row, at.col, std::string("POSITION ") + positionLetters[p]);
        int row = at.row + 1;
        for (const std::string& line : MostPairedLines(pairing, p, 4)) {
            // The partner's letter follows the label: A and C in red, B and D in black.
            const char partner = line[2];
            console.SetColor(partner == 'A' || partner == 'C' ? 4 : 0, 7);
            // Cuts the line at the screen's right edge; from column 65 of 80 columns that leaves
            // 16 characters.
            console.WriteAt(row++, at.col, line.substr(0, static_cast<size_t>(screenCols - at.col + 1)));
        }
    }
    ClearMarker(console);
}

void Print(App& app, const NumberPairing& pairing, RecordRange range) {
    PrintReportLines(app, NumberPairingPrintout(pairing, range.first, range.last));
}

// Targets are answered from the tally; the file is not read again until a new range.
void ViewPairing(App& app, const DrawingTally& tally, RecordRange range) {
    // Shared by both callbacks: choosing a target fills it and printing reads it, so the printout
    // matches the target on the screen.
    NumberPairing shown;
    ViewTargets(
        app,
        [&](int target) {
            shown = ComputeNumberPairing(tally, target);
            ShowTarget(app, shown);
        },
        [&] { Print(app, shown, range); });
}
}  // namespace

// Counts the drawings by code and then lists the codes that occurred. The list is in code order,
// not in the order of the drawings, and its counts add up to the size of the range.
DrawingTally TallyDrawings(const PositionHistory& history) {
    std::vector<std::int32_t> count(drawingCodeCount, 0);
    std::vector<std::int32_t> example(drawingCodeCount, 0);  // an offset that reads so, for the values
    const PositionValue* a = history.positions[0].data();
    const PositionValue* b = history.positions[1].data();
    const PositionValue* c = history.positions[2].data();
    const PositionValue* d = history.positions[3].data();
    for (std::int32_t i = 0, size = history.rangeSize(); i < size; ++i) {
        const auto code = static_cast<size_t>(DrawingCode(a[i], b[i], c[i], d[i]));
        // The old count is 0 only at the first drawing with this code, so the example is stored
        // once.
        if (count[code]++ == 0) example[code] = i;
    }
    DrawingTally tally;
    for (size_t code = 0; code < count.size(); ++code) {
        if (count[code] == 0) continue;
        // The values are read back from a drawing that had this code, so the code never has to be
        // taken apart.
        const auto i = static_cast<size_t>(example[code]);
        tally.drawings.push_back({{a[i], b[i], c[i], d[i]}, count[code]});
    }
    return tally;
}

// The names are padded to six characters so that each fully covers the one shown before. The
// number must be 0 to 9, as it is not checked.
std::string_view NumberName(int number) {
    static constexpr std::string_view names[] = {"ZEROS ", "ONES  ", "TWOS  ", "THREES", "FOURS ",
                                                 "FIVES ", "SIXES ", "SEVENS", "EIGHTS", "NINES "};
    return names[number];
}

// Takes each distinct drawing once and adds its count as a weight. For target 3 and the drawing 3
// 3 5 3 seen twice, number 5 gets 2 in paired. Number 3 has two further places beside the target,
// so it gets 2 in paired and 2 in doubled.
NumberPairing ComputeNumberPairing(const DrawingTally& tally, int target) {
    NumberPairing pairing;
    pairing.target = target;
    for (const DrawingTally::Drawn& drawn : tally.drawings) {
        const auto& v = drawn.values;
        const std::int32_t weight = drawn.count;
        std::array<int, 10> held{};  // positions holding each number
        for (PositionValue value : v)
            if (value >= 0 && value <= 9) ++held[static_cast<size_t>(value)];
        if (held[static_cast<size_t>(target)] == 0) continue;
        for (int p = 0; p < positionCount; ++p) {
            // Each position holding the target counts in its own right, so a drawing with the
            // target twice adds to the partners of both positions.
            if (v[static_cast<size_t>(p)] != target) continue;
            for (int q = 0; q < positionCount; ++q) {
                const PositionValue partner = v[static_cast<size_t>(q)];
                if (q != p && partner >= 0 && partner <= 9)
                    pairing.companion[static_cast<size_t>(p)][static_cast<size_t>(q)][static_cast<size_t>(partner)] +=
                        weight;
            }
        }
        for (int n = 0; n <= 9; ++n) {
            // The target pairs with itself only through a second position.
            const int k = held[static_cast<size_t>(n)] - (n == target ? 1 : 0);
            // The three counts include one another: a number held three times beside the target
            // adds to paired, doubled and tripled alike.
            if (k >= 1) pairing.paired[static_cast<size_t>(n)] += weight;
            if (k >= 2) pairing.doubled[static_cast<size_t>(n)] += weight;
            if (k >= 3) pairing.tripled[static_cast<size_t>(n)] += weight;
        }
    }
    for (int p = 0; p < positionCount; ++p) {
        // The highest count over all partner positions and numbers together, not one for each
        // partner position. The slots where both positions are the same were never added to and
        // stay 0.
        std::int32_t most = 0;
        for (const auto& partner : pairing.companion[static_cast<size_t>(p)])
            most = std::max(most, *std::max_element(partner.begin(), partner.end()));
        pairing.companionMax[static_cast<size_t>(p)] = most;
    }
    return pairing;
}

// Lists just the partners that reach the highest count, so more than one line means a tie. They
// come by partner position and then in the order 1..9, 0, and the limit cuts off the later ones.
std::vector<std::string> MostPairedLines(const NumberPairing& pairing, int position, size_t limit) {
    std::vector<std::string> lines;
    const std::int32_t most = pairing.companionMax[static_cast<size_t>(position)];
    // Without this, a position that never held the target would list every partner, since all
    // their counts equal the maximum of 0.
    if (most == 0) return lines;
    for (int q = 0; q < positionCount; ++q)
        for (int n = 1; n <= numberCount; ++n) {
            if (lines.size() >= limit) return lines;
            if (pairing.companion[static_cast<size_t>(position)][static_cast<size_t>(q)][static_cast<size_t>(n % 10)] ==
                most)
                lines.push_back(NumberLabel(n) + positionLetters[q] + " = " + PlainNumber(most));
        }
    return lines;
}

std::vector<std::string> NumberPairingPrintout(const NumberPairing& pairing, std::int32_t firstRecord,
                                               std::int32_t lastRecord) {
    const std::string key(1, static_cast<char>('0' + pairing.target));
    const std::string rule(79, '-');
    std::vector<std::string> lines = {
        "NUMBER PAIRING REPORT: " + std::string(NumberName(pairing.target)) + std::string(30, ' ') +
            RangeText(firstRecord, lastRecord, "GAMES"),
        rule,
        " NMBRS    SINGLED   DOUBLED   TRIPLED",
        rule,
    };
    for (int n = 1; n <= numberCount; ++n) {
        const size_t v = static_cast<size_t>(n % 10);
        lines.push_back(" " + key + " " + NumberLabel(n) + "|      " + FormatNumber("####", pairing.paired[v]) +
                        "      " + FormatNumber("####", pairing.doubled[v]) + "      " +
                        FormatNumber("####", pairing.tripled[v]));
    }
    lines.insert(lines.end(), {"", "", "MOST PAIRED", "-----------", ""});
    for (int p = 0; p < positionCount; ++p) {
        lines.push_back(std::string("POSITION ") + positionLetters[p]);
        const std::vector<std::string> list = MostPairedLines(pairing, p, 10);
        lines.insert(lines.end(), list.begin(), list.end());
        // A full list runs on into the next heading; D closes the page with empty lines, which
        // stop at the page's 66th line.
        if (p < 3 && list.size() < 10) lines.emplace_back();
        // Adds ten empty lines but stops at the page's end: 60 lines grow to 66, not 70. The outer
        // max keeps resize from ever cutting off lines already written.
        if (p == 3 && !list.empty() && list.size() < 10)
            lines.resize(std::max(lines.size(), std::min<size_t>(lines.size() + 10, PrintedPages::pageLines)));
    }
    return OnSheets(lines);
}

void NumberPairingReport(App& app, const std::string& gameFile) {
    // The tally is built when a view opens for a range. It is a temporary, but it lives until
    // ViewPairing returns, which covers all the targets chosen in that view.
    ReportLoop(app, gameFile,
               {.title = "NUMBER PAIRING:",
                .nameColumn = noFileName,
                .view = [](App& app, const std::string&, const PositionHistory& history,
                           RecordRange range) { ViewPairing(app, TallyDrawings(history), range); },
                .rangeLabel = "GAMES",
                .opening = DrawOpening});
}

namespace {
Table PairsTable(const ReportInput& input) {
    Table table;
    table.columns = {"target", "number", "singled", "doubled", "tripled"};
    // p_q: drawings with the target in position p and the number in position q.
    for (int p = 0; p < positionCount; ++p)
        for (int q = 0; q < positionCount; ++q)
            if (p != q)
                table.columns.push_back(LowerCase(std::string(positionNames[p]) + "_" + std::string(positionNames[q])));
    // One tally serves all the targets asked for.
    const DrawingTally tally = TallyDrawings(input.history);
    for (int target : input.targets) {
        const NumberPairing pairing = ComputeNumberPairing(tally, target);
        for (int n = 1; n <= numberCount; ++n) {
            const auto v = static_cast<size_t>(n % 10);
            std::vector<TableValue> row = {WholeValue(target), NumberValue(n), WholeValue(pairing.paired[v]),
                                           WholeValue(pairing.doubled[v]), WholeValue(pairing.tripled[v])};
            // Must run through p and q in the same order as the loop that named the columns, or
            // the twelve counts would land under the wrong headings.
            for (size_t p = 0; p < positionCount; ++p)
                for (size_t q = 0; q < positionCount; ++q)
                    if (p != q) row.push_back(WholeValue(pairing.companion[p][q][v]));
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

void PrintPairs(const ReportInput& input, const PrintLine& out) {
    // Tallied once outside the loop; each target then gets a printout of its own.
    const DrawingTally tally = TallyDrawings(input.history);
    for (int target : input.targets)
        PrintLines(NumberPairingPrintout(ComputeNumberPairing(tally, target), input.range.first, input.range.last),
                   out);
}
}  // namespace

const ReportInfo pairsReport = {
    .menuText = "[2] PAIRS",
    .name = "pairs",
    .about = "the numbers drawn beside a target number",
    .choice = ReportChoice::target,
    .screen = NumberPairingReport,
    .table = PairsTable,
    .printout = PrintPairs,
    .picture = {.write = DrawTargetHeatMaps,
                .about = "a heat map of the drawings with the target by pair and third number (one for each "
                         "target in turn without --target)"},
};
