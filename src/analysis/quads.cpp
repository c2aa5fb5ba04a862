/*
 * Finds the four-number combinations that repeat in a range and gives them as screen pages, a
 * printout or a table. ComputeQuads does the counting by mapping each drawing to the code of its
 * sorted numbers, and the layout code works from the entries it returns. On the screen, ReportLoop
 * loads the history and hands it to ShowQuads, which computes the list once and then answers keys
 * until Esc. The table and printout functions behind quadsReport compute their own list from the
 * input they are given.
 */
#include "analysis/quads.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "analysis/report_frame.h"
#include "analysis/report_keys.h"
#include "analysis/report_list.h"
#include "analysis/report_range.h"
#include "analysis/report_screen.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/number_format.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
constexpr std::string_view foundLegend = "[PGDN] = NEXT PAGE     [P] = Print      [ESC] = EXIT";
constexpr std::string_view noneLegend = "Press [ESC] TO EXIT";
constexpr std::string_view noneFound = "NO QUAD MATCHES FOUND!";

std::string Labels(const QuadEntry& entry, std::string_view between) {
    std::string text = NumberLabel(entry.numbers[0]);
    for (int p = 1; p < positionCount; ++p)
        text += std::string(between) + NumberLabel(entry.numbers[static_cast<size_t>(p)]);
    return text;
}

// The marker gone, the key line for what the list holds, and the beep. The beep comes last so
// that the whole page is on the screen while it sounds, not a tone's length later.
void EndPage(App& app, bool found) {
    Console& console = app.console;
    ClearMarker(console);
    ShowKeyLine(app, found ? foundLegend : noneLegend);
    if (found) {
        console.SetColor(redOnGrey);
        // Must come after ShowKeyLine, which draws on the same row 24.
        console.WriteAt(24, 15, "PgDn");
        console.SetColor(whiteOnBlue);
    }
    Beep(console);
}

void DrawPage(App& app, const std::vector<QuadEntry>& entries, int page) {
    Console& console = app.console;
    const size_t first = static_cast<size_t>(page) * quadsPerPage;
    const size_t stop = std::min(entries.size(), first + quadsPerPage);
    // Entries run down 20 rows and then on to the next of three columns. On page 1 the first entry
    // is 60; entry 105 has slot 45, so row 3 + 5 = 8 and column 3 + 26 * 2 = 55.
    for (size_t i = first; i < stop; ++i) {
        const int slot = static_cast<int>(i - first);
        const int row = 3 + slot % 20;
        const int col = 3 + 26 * (slot / 20);
        console.SetColor(whiteOnBlue);
        console.WriteAt(row, col, Labels(entries[i], "  ") + std::string(5, ' '));
        console.SetColor(yellowOnBlue);
        console.WriteAt(row, col + 18, FormatNumber("###", entries[i].count));
    }
    if (entries.empty()) {
        console.SetColor(whiteOnBlue);
        console.WriteAt(3, 3, noneFound);
    }
    EndPage(app, !entries.empty());
}

void Print(App& app, const std::vector<QuadEntry>& entries, RecordRange range) {
    Console& console = app.console;
    ShowStatus(app, "Printing Quads Report");
    ShowWorking(console, printingMarker);
    // Puts the marker on the screen before the lines are made and sent, as nothing in the loop
    // below draws.
    console.Present();
    for (const std::string& line : QuadsPrintout(entries, range.first, range.last)) {
        if (line == "\f")
            console.PrinterWrite(line);
        else
            console.PrinterWriteLine(line);
    }
    // ShowQuads prints only a list that is not empty, so the key line to put back is the one for a
    // found list.
    EndPage(app, true);
}

void RefuseThreeNumbers(App& app) {
    Console& console = app.console;
    console.SetColor(whiteOnBlue);
    console.WriteAt(1, markerCol, std::string(11, ' '));
    ErrorTone(console);
    ShowStatusColored(app, "ERROR:  NO QUADS POSSIBLE IN A 3 NUMBER GAME.  PRESS A KEY", 14, 4);
    console.WaitKey();
}

// The list is made once per range; paging and printing only show it again.
void ShowQuads(App& app, const std::string&, const PositionHistory& history, RecordRange range) {
    Console& console = app.console;
    console.SetColor(blackOnGrey);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteAt(2, 3, " MATCHES          HITS     MATCHES          HITS     MATCHES          HITS");
    const auto& d = history.positions[3];
    // One noNumber anywhere in D refuses the whole range, while threeNumbers() looks at the first
    // drawing alone. The return leads back to ReportLoop, which asks for a range again.
    if (std::find(d.begin(), d.end(), noNumber) != d.end()) {
        RefuseThreeNumbers(app);
        return;
    }
    const std::vector<QuadEntry> entries = ComputeQuads(history);
    const int pages = QuadPageCount(entries.size());
    int page = 0;
    DrawPage(app, entries, page);
    for (;;) {
        const std::string key = console.WaitKey();
        if (key == keys::esc) return;
        if (key == keys::pgDn) {
            console.SetColor(whiteOnBlue);
            // DrawPage writes only the slots its page fills, so a short last page would leave
            // entries of the page before it standing.
            ClearArea(console, 1, 80, 3, 23);
            ShowWorking(console, workingMarkerLeft);
            // Wraps from the last page to the first; with a single page, PgDn draws that page
            // again.
            page = (page + 1) % pages;
            DrawPage(app, entries, page);
        } else if (keys::IsLetter(key, 'p') && !entries.empty()) {
            Print(app, entries, range);
        } else {
            Beep(console);
        }
    }
}
}  // namespace

std::vector<QuadEntry> ComputeQuads(const PositionHistory& history) {
    // The code of every ordered drawing leads straight to the code of its sorted numbers.
    static const std::vector<std::uint16_t> sortedCode = [] {
        std::vector<std::uint16_t> codes(drawingCodeCount);
        for (int code = 0; code < drawingCodeCount; ++code) {
            constexpr int b = drawingCodeBase;
            std::array<PositionValue, positionCount> digits;
            // Takes the code apart from its last digit, D, back to A. The drawing 5 1 9 1 has code
            // 6876; its digits sort to 1 1 5 9, code 1516, and every other order of these numbers
            // leads to 1516 too.
            for (int p = 0, rest = code; p < positionCount; ++p, rest /= b)
                digits[static_cast<size_t>(positionCount - 1 - p)] = static_cast<PositionValue>(rest % b);
            std::sort(digits.begin(), digits.end());
            codes[static_cast<size_t>(code)] =
                static_cast<std::uint16_t>(DrawingCode(digits[0], digits[1], digits[2], digits[3]));
        }
        return codes;
    }();
    // Per sorted combination: its drawings and the offset of the earliest.
    std::vector<std::int32_t> count(drawingCodeCount, 0);
    std::vector<std::int32_t> earliest(drawingCodeCount, 0);
    const PositionValue* a = history.positions[0].data();
    const PositionValue* b = history.positions[1].data();
    const PositionValue* c = history.positions[2].data();
    const PositionValue* d = history.positions[3].data();
    // The size is that of position A, so the other three arrays must be at least as long.
    const std::int32_t size = history.rangeSize();
    for (std::int32_t i = 0; i < size; ++i) {
        const int ordered = DrawingCode(a[i], b[i], c[i], d[i]);
        const size_t code = sortedCode[static_cast<size_t>(ordered)];
        // The count is tested before it goes up, so only the first drawing of a combination sets
        // its offset. Where the count stays 0, the offset means nothing.
        if (count[code]++ == 0) earliest[code] = i;
    }
    // Pairs sort by their first part, which puts the list in the order of first appearance. Each
    // drawing belongs to one combination, so no two offsets are equal and the code never decides.
    std::vector<std::pair<std::int32_t, int>> repeated;  // earliest offset, code
    for (int code = 0; code < drawingCodeCount; ++code)
        if (count[static_cast<size_t>(code)] > 1) repeated.emplace_back(earliest[static_cast<size_t>(code)], code);
    std::sort(repeated.begin(), repeated.end());
    std::vector<QuadEntry> entries;
    entries.reserve(repeated.size());
    for (auto [offset, code] : repeated) {
        QuadEntry entry{};
        // The drawing itself, sorted: a code of 10 stands for whatever value matched no number.
        for (int p = 0; p < positionCount; ++p)
            entry.numbers[static_cast<size_t>(p)] =
                history.positions[static_cast<size_t>(p)][static_cast<size_t>(offset)];
        // The values are sorted as stored, so 0 comes before 1 and noNumber, being 11, behind 9.
        std::sort(entry.numbers.begin(), entry.numbers.end());
        entry.count = count[static_cast<size_t>(code)];
        entries.push_back(entry);
    }
    return entries;
}

// Rounds up: 60 entries give 1 page and 61 give 2. The minimum of 1 also keeps the page step in
// ShowQuads from dividing by zero on an empty list.
int QuadPageCount(size_t entries) { return std::max(1, static_cast<int>((entries + quadsPerPage - 1) / quadsPerPage)); }

std::vector<std::string> QuadsPrintout(const std::vector<QuadEntry>& entries, std::int32_t firstRecord,
                                       std::int32_t lastRecord) {
    const std::string rule(79, '-');
    std::vector<std::string> lines = {
        "QUADS REPORT" + std::string(45, ' ') + RangeText(firstRecord, lastRecord),
        rule,
        "MATCHES         HITS",
        rule,
    };
    // Breaks the page after every 50 entries; the heading stands on the first page only. With
    // exactly 50 entries this form feed and the closing one follow each other, and OnSheets drops
    // the second because its page is empty.
    for (size_t i = 0; i < entries.size(); ++i) {
        lines.push_back(Labels(entries[i], " ") + std::string(6, ' ') + PlainNumber(entries[i].count));
        if ((i + 1) % 50 == 0) lines.emplace_back("\f");
    }
    if (entries.empty()) lines.emplace_back(noneFound);
    lines.emplace_back("\f");
    return OnSheets(lines);
}

void QuadsReport(App& app, const std::string& gameFile) {
    // The braces fill the first four fields of ReportSteps by position, so a field added ahead of
    // view would shift them.
    ReportLoop(app, gameFile, {"QUADS REPORT: ", nameBehindTitle, "Creating Quads Report", ShowQuads});
}

namespace {
Table QuadsTable(const ReportInput& input) {
    Table table;
    table.columns = {"number_1", "number_2", "number_3", "number_4", "drawings"};
    // The four number columns hold the sorted numbers, not positions A to D.
    for (const QuadEntry& entry : ComputeQuads(input.history)) {
        std::vector<TableValue> row;
        for (PositionValue value : entry.numbers) row.push_back(WholeValue(value));
        row.push_back(WholeValue(entry.count));
        table.rows.push_back(std::move(row));
    }
    return table;
}

void PrintQuads(const ReportInput& input, const PrintLine& out) {
    PrintLines(QuadsPrintout(ComputeQuads(input.history), input.range.first, input.range.last), out);
}
}  // namespace

const ReportInfo quadsReport = {
    .menuText = "[4] QUADS",
    .name = "quads",
    .about = "the four-number combinations drawn more than once",
    .threeNumberRefusal = "no quads possible in a three-number game",
    .screen = QuadsReport,
    .table = QuadsTable,
    .printout = PrintQuads,
};
