#include "analysis/skip_trace.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "analysis/pictures.h"
#include "analysis/report_frame.h"
#include "analysis/report_keys.h"
#include "analysis/report_list.h"
#include "analysis/report_printing.h"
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
constexpr std::string_view chooseLegend = "[A]  [B]  [C]  [D]  [S]ummary  [ESC]";
constexpr std::string_view traceLegend = "[PGDN] = Next Page   [P] = Print   [ESC] = Exit";
constexpr std::string_view header = "  NMBR |                    S  K  I  P  S                     | LAST | AVG";
// Thirteen skips of four columns fill columns 12 to 63, just short of the bar at 65. RowsOf and
// DrawTraceLine must use the same number, or rows would repeat or lose skips.
constexpr int skipsPerRow = 13;
constexpr int lastPageRow = 22;
constexpr int rangeCol = 57;
// The title "SKIP TRACE: " takes 12 columns from column 3, so this is where DrawReportTitle starts
// the file name.
constexpr int nameCol = 15;

// A text written over the file name behind the title: blanks cover the rest of a longer name,
// and nothing reaches the range.
void WriteOverName(App& app, const std::string& gameFile, std::string_view text) {
    std::string shown(text);
    const size_t nameWidth = std::max(shown.size(), gameFile.size());
    shown.resize(std::min<size_t>(nameWidth, rangeCol - nameCol), ' ');
    app.console.WriteAt(1, nameCol, shown);
}

void DrawTraceLine(Console& console, const SkipTrace& trace, const TracePage::Line& line) {
    const NumberTrace& number = trace.numbers[static_cast<size_t>(line.place.numberIndex - 1)];
    const std::int64_t rows = RowsOf(number);
    if (line.place.row == rows) {
        console.SetColor(whiteOnBlue);
        console.WriteAt(line.screenRow, 1, Repeat(screenCols, '\xC4'));
        return;
    }
    ColumnWriter out(console, line.screenRow);
    console.SetColor(yellowOnBlue);
    if (line.place.row == 0)
        out.Put(6, NumberLabel(line.place.numberIndex) + "  | ");
    else
        out.Put(10, "|");
    if (!number.Hit()) {
        out.Put(12, " (NO HITS RECORDED)");
        out.Put(65, "|      |");
        return;
    }
    console.SetColor(whiteOnBlue);
    bool firstOfRow = true;
    for (std::int32_t skip : trace.Skips(line.place.numberIndex, line.place.row * skipsPerRow, skipsPerRow)) {
        if (firstOfRow)
            out.Put(12, FormatNumber("####", skip));
        else
            out.Append(FormatNumber("####", skip));
        firstOfRow = false;
    }
    console.SetColor(yellowOnBlue);
    if (line.place.row + 1 < rows)
        out.Put(65, "|      |");
    else
        out.Put(65, "|  " + FormatNumber("###", number.last) + " |" + FormatNumber("###.#", number.average));
}

void DrawTracePage(App& app, const SkipTrace& trace, const TracePage& page) {
    app.console.SetColor(whiteOnBlue);
    ClearArea(app.console, 1, screenCols, 3, 23);
    for (const TracePage::Line& line : page.lines) DrawTraceLine(app.console, trace, line);
    app.console.SetColor(whiteOnBlue);
}

void PrintTrace(App& app, const std::string& gameFile, const SkipTrace& trace, TraceMode mode, RecordRange range) {
    ShowStatus(app, "Printing Skip Trace Report");
    PrintReport(app,
                [&](const PrintLine& out) { SkipTracePrintout(trace, mode, gameFile, range.first, range.last, out); });
}

// The trace's own head: the mode over the file name, the box gone, its key line.
void StartTrace(App& app, const std::string& gameFile, TraceMode mode) {
    app.console.SetColor(whiteOnBlue);
    ClearArea(app.console, 3, 78, 21, 23);
    app.console.SetColor(yellowOnBlue);
    WriteOverName(app, gameFile, TraceModeName(mode));
    ShowKeyLine(app, traceLegend);
}

// Pages through one trace; returns on Esc.
void ShowTrace(App& app, const std::string& gameFile, const PositionHistory& history, RecordRange range,
               TraceMode mode) {
    const SkipTrace trace = ComputeSkipTrace(history, mode);
    StartTrace(app, gameFile, mode);
    TracePlace place;
    for (;;) {
        const TracePage page = LayoutTracePage(trace.numbers, place);
        DrawTracePage(app, trace, page);
        for (;;) {
            std::string key = app.console.WaitKey();
            if (key == keys::pgDn) {
                place = page.endsTrace ? TracePlace{} : page.next;
                if (page.endsTrace) StartTrace(app, gameFile, mode);
                break;
            }
            if (keys::IsLetter(key, 'p')) {
                PrintTrace(app, gameFile, trace, mode, range);
                place = TracePlace{};
                StartTrace(app, gameFile, mode);
                break;
            }
            if (key == keys::esc) {
                app.console.SetColor(whiteOnBlue);
                app.console.WriteAt(1, nameCol, std::string(15, ' '));
                app.console.SetColor(yellowOnBlue);
                WriteOverName(app, gameFile, UpperCase(gameFile));
                app.console.SetColor(whiteOnBlue);
                ClearArea(app.console, 1, screenCols, 3, 23);
                return;
            }
        }
    }
}

void ShowSkipTraces(App& app, const std::string& gameFile, const PositionHistory& history, RecordRange range) {
    Console& console = app.console;
    ClearMarker(console);
    console.SetColor(blackOnGrey);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteAt(2, 3, header);
    ShowRangeAt(app, range, rangeCol);
    const bool threeNumbers = history.threeNumbers();
    for (;;) {
        ShowKeyLine(app, chooseLegend);
        console.SetColor(whiteOnBlue);
        DrawFrame(console, 3, 78, 21, 23);
        console.SetColor(yellowOnBlue);
        console.WriteAt(22, 5, "Select position to view from line below.  Press [Esc] to exit Skip Trace.");
        console.SetColor(whiteOnBlue);
        TraceMode mode{};
        for (;;) {
            std::string key = console.WaitKey();
            if (key == keys::esc) return;
            if (keys::IsLetter(key, 'a') || keys::IsLetter(key, 'b') || keys::IsLetter(key, 'c')) {
                mode = static_cast<TraceMode>((key[0] | 0x20) - 'a');
                break;
            }
            if (keys::IsLetter(key, 'd') && !threeNumbers) {
                mode = TraceMode::positionD;
                break;
            }
            if (keys::IsLetter(key, 's')) {
                mode = TraceMode::summary;
                break;
            }
            Beep(console);
        }
        ShowTrace(app, gameFile, history, range, mode);
    }
}
}  // namespace

std::string_view TraceModeName(TraceMode mode) {
    // Indexed by the mode's value, so the order must follow TraceMode. SUMMARY is padded to the
    // same ten columns as the others.
    static constexpr std::string_view names[] = {"POSITION A", "POSITION B", "POSITION C", "POSITION D", "SUMMARY   "};
    return names[static_cast<int>(mode)];
}

namespace {
// Records a block of the trace's index covers.
constexpr std::int32_t traceBlock = 4096;
// The bit of each stored value that counts as a number; noNumber and the rest hit nothing.
constexpr std::array<std::uint16_t, 256> valueBit = [] {
    // The table covers every byte value, so a value outside 0 to 9 finds an empty mask and needs
    // no test of its own.
    std::array<std::uint16_t, 256> bits{};
    for (int v = 0; v <= 9; ++v) bits[static_cast<size_t>(v)] = static_cast<std::uint16_t>(1u << v);
    return bits;
}();
// Ten bits as ten fields of 6 bits, bit v at bit 6v, for counting them side by side.
constexpr std::array<std::uint64_t, 1024> spreadBits = [] {
    // Values 0 and 2 together are bits 101, which spread to 1 + 4096. Ten fields of 6 bits take 60
    // of the 64.
    std::array<std::uint64_t, 1024> spread{};
    for (size_t bits = 0; bits < spread.size(); ++bits)
        for (unsigned v = 0; v < 10; ++v)
            if (bits & (1u << v)) spread[bits] |= std::uint64_t{1} << (6 * v);
    return spread;
}();
}  // namespace

// Keeps a pointer to the history, not a copy. For a single position both ends of the position span
// are the same; the summary spans them all, and there a number counts once per drawing even if
// several positions hold it.
SkipTrace::SkipTrace(const PositionHistory& history, TraceMode mode)
    : history(&history),
      fromPosition(mode == TraceMode::summary ? 0 : static_cast<int>(mode)),
      toPosition(mode == TraceMode::summary ? positionCount - 1 : fromPosition) {
    const std::int32_t size = history.rangeSize();
    std::array<std::int64_t, 10> hits{}, followers{};
    std::array<std::int32_t, 10> lastHit;
    // -1 stands for the place before the first record, so a first hit at offset i has a skip of i
    // - (-1) - 1 = i.
    lastHit.fill(-1);
    // The numbers each record of a block holds, as bits by value.
    std::array<std::uint16_t, traceBlock> drawn;
    // Before the first record every number counts as hit, so a hit there is a skip of 0.
    std::uint16_t before = 0x3FF;
    // Rounds up: 4097 records need 2 blocks. An empty range gets none, and every number ends
    // without hits.
    blocks.resize(static_cast<size_t>((size + traceBlock - 1) / traceBlock));
    for (size_t b = 0; b < blocks.size(); ++b) {
        const auto start = static_cast<std::int32_t>(b) * traceBlock;
        const std::int32_t count = std::min(traceBlock, size - start);
        // The totals are saved before the block is counted, so they describe the state at its
        // first record. That is what lets Skips begin in the middle of the history.
        blocks[b].hitsBefore = hits;
        blocks[b].lastBefore = lastHit;
        drawn.fill(0);
        for (int p = fromPosition; p <= toPosition; ++p) {
            // Read as unsigned bytes, so that a negative stored value becomes an index of 128 or
            // more into valueBit, not one before its start.
            const auto* values =
                reinterpret_cast<const std::uint8_t*>(history.positions[static_cast<size_t>(p)].data());
            for (std::int32_t i = 0; i < count; ++i) drawn[static_cast<size_t>(i)] |= valueBit[values[start + i]];
        }
        // Hits, and hits right after a hit of the same number (a skip of 0), counted for the
        // ten numbers at once in fields of 6 bits, emptied before they can fill.
        std::array<std::int64_t, 10> inBlock{};
        // Carries over the last record of the block before, so that hits on both sides of a block
        // boundary still count as following each other.
        std::uint16_t previous = before;
        for (std::int32_t i = 0; i < count;) {
            std::uint64_t hitFields = 0, followerFields = 0;
            // After 63 records a field holds at most 63, the most that 6 bits can take; one record
            // more could carry into the next number's field.
            for (const std::int32_t stop = std::min(count, i + 63); i < stop; ++i) {
                const std::uint16_t bits = drawn[static_cast<size_t>(i)];
                hitFields += spreadBits[bits];
                followerFields += spreadBits[bits & previous];
                previous = bits;
            }
            for (size_t v = 0; v < 10; ++v) {
                inBlock[v] += static_cast<std::int64_t>((hitFields >> (6 * v)) & 63);
                followers[v] += static_cast<std::int64_t>((followerFields >> (6 * v)) & 63);
            }
        }
        before = previous;
        for (size_t v = 0; v < 10; ++v) {
            // Needed for the search below as well: without a hit in the block it would run past
            // the block's first record.
            if (inBlock[v] == 0) continue;
            hits[v] += inBlock[v];
            std::int32_t i = count - 1;
            while (((drawn[static_cast<size_t>(i)] >> v) & 1) == 0) --i;
            lastHit[v] = start + i;
        }
    }

    for (size_t v = 0; v < 10; ++v) {
        // Values 0 to 9 are stored in the order of the number index, less one.
        NumberTrace& number = numbers[static_cast<size_t>(NumberIndexOf(static_cast<PositionValue>(v)) - 1)];
        number.hits = hits[v];
        if (hits[v] == 0) continue;
        // With 10 records and the last hit at offset 7, two drawings have passed since.
        number.last = size - 1 - lastHit[v];
        // The skips add up to the drawings before the last hit that are no hit.
        const std::int64_t total = lastHit[v] + 1 - hits[v];
        // Hits at offsets 2, 3 and 7 have skips of 2, 0 and 3: the total is 8 - 3 = 5, one hit
        // follows another directly, and 5 over the 2 positive skips gives an average of 2.5.
        const std::int64_t positive = hits[v] - followers[v];
        // Skips of 0 count neither way; all of them 0 gives an average of 1.
        const bool none = total == 0;
        // A total above 0 means at least one positive skip, so the divisor is never 0.
        number.average = static_cast<float>(none ? 1 : total) / static_cast<float>(none ? 1 : positive);
    }
}

std::vector<std::int32_t> SkipTrace::Skips(int numberIndex, std::int64_t from, std::int64_t count) const {
    std::vector<std::int32_t> skips;
    const auto value = static_cast<PositionValue>(numberIndex % 10);
    const auto v = static_cast<size_t>(value);
    if (blocks.empty() || count <= 0) return skips;
    // The last block that starts at or before the hit asked for.
    size_t b = 0;
    while (b + 1 < blocks.size() && blocks[b + 1].hitsBefore[v] <= from) ++b;
    std::int64_t hit = blocks[b].hitsBefore[v];
    std::int32_t previous = blocks[b].lastBefore[v];
    const std::int32_t size = history->rangeSize();
    skips.reserve(
        static_cast<size_t>(std::min<std::int64_t>(count, numbers[static_cast<size_t>(numberIndex - 1)].hits)));
    for (auto base = static_cast<std::int32_t>(b) * traceBlock; base < size; base += 64) {
        for (std::uint64_t mask = HitMask(base, value); mask != 0; mask &= mask - 1) {
            const std::int32_t i = base + std::countr_zero(mask);
            if (hit++ >= from) {
                skips.push_back(i - previous - 1);
                if (static_cast<std::int64_t>(skips.size()) == count) return skips;
            }
            previous = i;
        }
    }
    return skips;
}

std::uint64_t SkipTrace::HitMask(std::int32_t start, PositionValue value) const {
    const std::int32_t size = history->rangeSize();
    std::uint64_t mask = 0;
    for (int p = fromPosition; p <= toPosition; ++p) {
        const PositionValue* values = history->positions[static_cast<size_t>(p)].data() + start;
        if (size - start < 64) {
            for (std::int32_t j = 0; j < size - start; ++j)
                if (values[j] == value) mask |= std::uint64_t{1} << j;
            continue;
        }
#ifdef __SSE2__
        // Sixteen records a compare: a trace of a million drawings is read ten times a mode.
        const __m128i wanted = _mm_set1_epi8(static_cast<char>(value));
        for (int j = 0; j < 64; j += 16) {
            const __m128i drawn = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + j));
            mask |=
                static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(drawn, wanted))))
                << j;
        }
#else
        for (int j = 0; j < 64; ++j)
            if (values[j] == value) mask |= std::uint64_t{1} << j;
#endif
    }
    return mask;
}

std::int64_t RowsOf(const NumberTrace& number) {
    // 13 hits fit one row and 14 need two. A number without hits gets one row for its message.
    return number.hits == 0 ? 1 : (number.hits + skipsPerRow - 1) / skipsPerRow;
}

// Only works out places and writes nothing. The start must be a place inside the trace, such as
// next from the page before.
TracePage LayoutTracePage(const std::array<NumberTrace, numberCount>& numbers, TracePlace start) {
    TracePage page;
    TracePlace place = start;
    int screenRow = 3;
    for (;;) {
        page.lines.push_back({screenRow, place});
        if (place.row < RowsOf(numbers[static_cast<size_t>(place.numberIndex - 1)])) {
            // The row may grow to RowsOf itself, which gives the separator its own line behind the
            // number's last row.
            ++place.row;
        } else if (place.numberIndex == numberCount) {
            // The last number has a separator too, and the trace ends only once that is placed; it
            // can stand alone on a last page.
            page.endsTrace = true;
            return page;
        } else {
            place = {place.numberIndex + 1, 0};
        }
        // A number's first row goes on unchecked; a further row or a separator below row 22
        // waits for the next page.
        if (place.row != 0 && screenRow + 1 > lastPageRow) {
            page.next = place;
            return page;
        }
        // When a separator takes row 22, the next number's first row still goes on row 23.
        // Whatever follows has a row above 0 and starts the next page.
        ++screenRow;
    }
}

namespace {
// FormatNumber("####", n) for every n a skip of four digits can be, made once: a long trace has
// millions of them.
using FourWide = std::array<std::array<char, 4>, 10000>;
const FourWide& FourWideNumbers() {
    static const FourWide numbers = [] {
        FourWide made;
        for (int n = 0; n < 10000; ++n) {
            std::array<char, 4>& text = made[static_cast<size_t>(n)];
            text.fill(' ');
            int at = 3;
            for (int rest = n; at == 3 || rest > 0; rest /= 10)
                text[static_cast<size_t>(at--)] = static_cast<char>('0' + rest % 10);
        }
        return made;
    }();
    return numbers;
}
}  // namespace

void SkipTracePrintout(const SkipTrace& trace, TraceMode mode, std::string_view fileName, std::int32_t firstRecord,
                       std::int32_t lastRecord, const PrintLine& out) {
    PrintedPages pages(out);
    pages.Line(" SKIP TRACE: " + UpperCase(fileName) + ": " + std::string(TraceModeName(mode)) + "  " + " " +
               RangeText(firstRecord, lastRecord) + "  (Draws Between Hits)");
    pages.Line(" " + std::string(79, '='));
    const std::string separator = " " + std::string(79, '-');
    const FourWide& fourWide = FourWideNumbers();
    std::string line;
    for (int n = 1; n <= numberCount; ++n) {
        const NumberTrace& number = trace.numbers[static_cast<size_t>(n - 1)];
        // A number that would begin low on a page begins the next one.
        if (pages.LinesOnPage() + 1 > 55) pages.FillPage();
        if (n != 1) pages.Line(separator);
        line = " " + NumberLabel(n) + ":";
        // The skips in pieces, read from the drawings as the lines are made; a line is at most
        // 69 columns before a skip is added to it, and a skip too wide for four takes its own.
        char text[96];
        std::memcpy(text, line.data(), line.size());
        size_t length = line.size();
        constexpr std::int64_t piece = 1 << 14;
        for (std::int64_t from = 0; from < number.hits; from += piece) {
            for (std::int32_t skip : trace.Skips(n, from, piece)) {
                // The printer column is one past the line's length.
                if (static_cast<int>(length) + 1 + 10 > 80) {
                    pages.Line(std::string_view(text, length));
                    std::memcpy(text, "    ", 4);
                    length = 4;
                }
                if (skip >= 0 && skip < 10000) {
                    std::memcpy(text + length, fourWide[static_cast<size_t>(skip)].data(), 4);
                    length += 4;
                } else {
                    const std::string wide = FormatNumber("####", skip);
                    std::memcpy(text + length, wide.data(), wide.size());
                    length += wide.size();
                }
            }
        }
        line.assign(text, length);
        if (number.Hit()) {
            pages.Line(line);
            pages.Line("        (" + TrimmedNumber(number.last) +
                       " DRAWS SINCE LAST HIT     AVG = " + FormatNumber("###.#", number.average) + ")");
        } else {
            pages.Line(line + "   (NO HITS RECORDED)");
            pages.EmptyLines(1);
        }
    }
    pages.EmptyLines(2);
    pages.Finish();
}

// Gathers the same lines in memory, for callers that want them as a list.
std::vector<std::string> SkipTracePrintout(const SkipTrace& trace, TraceMode mode, std::string_view fileName,
                                           std::int32_t firstRecord, std::int32_t lastRecord) {
    return CollectLines(
        [&](const PrintLine& out) { SkipTracePrintout(trace, mode, fileName, firstRecord, lastRecord, out); });
}

void SkipTraceReport(App& app, const std::string& gameFile) {
    ReportLoop(app, gameFile, {"SKIP TRACE: ", nameBehindTitle, "Reading Game File", ShowSkipTraces});
}

namespace {
Table SkipTraceTable(const ReportInput& input) {
    Table table;
    table.columns = {"mode", "number", "hits", "since", "average", "skips"};
    for (TraceMode mode : input.modes) {
        // The skips are read from the drawings as they are written: the table holds no list of
        // them, only the trace, which the history it borrows outlives.
        const auto trace = std::make_shared<const SkipTrace>(input.history, mode);
        const auto m = static_cast<size_t>(mode);
        for (int n = 1; n <= numberCount; ++n) {
            const NumberTrace& number = trace->numbers[static_cast<size_t>(n - 1)];
            // A number never drawn has no draws since its hit, nor an average skip.
            const bool hit = number.Hit();
            NumberPieces skips{number.hits, [trace, n](std::int64_t from, std::int64_t count) {
                                   return trace->Skips(n, from, count);
                               }};
            table.rows.push_back({TextValue(m < positionCount ? positionNames[m] : "summary"), NumberValue(n),
                                  WholeValue(number.hits), hit ? WholeValue(number.last) : TableValue(),
                                  hit ? number.average : TableValue(), std::move(skips)});
        }
    }
    return table;
}

// Line by line: a long trace is never held whole.
void PrintSkipTrace(const ReportInput& input, const PrintLine& out) {
    for (TraceMode mode : input.modes)
        SkipTracePrintout(ComputeSkipTrace(input.history, mode), mode, input.fileName, input.range.first,
                          input.range.last, out);
}

// A hit map of the modes of input in turn (a position, or the summary as "any position").
void DrawSkipTrace(std::ostream& out, const ReportInput& input) {
    std::vector<SkipTrace> traces;
    traces.reserve(input.modes.size());
    for (TraceMode mode : input.modes) traces.push_back(ComputeSkipTrace(input.history, mode));
    std::vector<TraceBlock> blocks;
    for (size_t i = 0; i < traces.size(); ++i) blocks.push_back({input.modes[i], &traces[i]});
    out << SvgDocument(SkipTraceSvg(blocks, input.range.size(), input.years, CaptionOf(input)));
}
}  // namespace

const ReportInfo skipTraceReport = {
    .menuText = "[7] SKIP TRACE",
    .name = "skip-trace",
    .about = "the drawings each number stayed away between its hits",
    .choice = ReportChoice::mode,
    .screen = SkipTraceReport,
    .table = SkipTraceTable,
    .printout = PrintSkipTrace,
    .picture = {.write = DrawSkipTrace, .about = "a hit map", .mostDrawings = 10'000},
};
