#include "analysis/skip_trace.h"

#include <algorithm>

#include "analysis/report_frame.h"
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
constexpr int skipsPerRow = 13;
constexpr int lastPageRow = 22;
constexpr int rangeCol = 57;
constexpr int nameCol = 15;

// A text written over the file name behind the title: blanks cover the rest of a longer name,
// and nothing reaches the range.
void WriteOverName(App& app, std::string_view text) {
    std::string shown(text);
    const size_t nameWidth = std::max(shown.size(), app.state.gameFileName.size());
    shown.resize(std::min<size_t>(nameWidth, rangeCol - nameCol), ' ');
    app.console.WriteAt(1, nameCol, shown);
}

void DrawTraceLine(Console& console, const SkipTrace& trace, const TracePage::Line& line) {
    const NumberTrace& number = trace.numbers[static_cast<size_t>(line.place.numberIndex - 1)];
    const std::int64_t rows = RowsOf(number);
    if (line.place.row == rows) {
        console.SetColor(15, 1);
        console.WriteAt(line.screenRow, 1, Repeat(screenCols, '\xC4'));
        return;
    }
    ColumnWriter out(console, line.screenRow);
    console.SetColor(14, 1);
    if (line.place.row == 0)
        out.Put(6, NumberLabel(line.place.numberIndex) + "  | ");
    else
        out.Put(10, "|");
    if (!number.Hit()) {
        out.Put(12, " (NO HITS RECORDED)");
        out.Put(65, "|      |");
        return;
    }
    const auto first = static_cast<size_t>(line.place.row * skipsPerRow);
    const size_t stop = std::min(number.skips.size(), first + skipsPerRow);
    console.SetColor(15, 1);
    for (size_t i = first; i < stop; ++i) {
        std::string skip = FormatNumber("####", number.skips[i]);
        if (i == first)
            out.Put(12, skip);
        else
            out.Append(skip);
    }
    console.SetColor(14, 1);
    if (line.place.row + 1 < rows)
        out.Put(65, "|      |");
    else
        out.Put(65, "|  " + FormatNumber("###", number.last) + " |" + FormatNumber("###.#", number.average));
}

void DrawTracePage(App& app, const SkipTrace& trace, const TracePage& page) {
    app.console.SetColor(15, 1);
    ClearArea(app.console, 1, screenCols, 3, 23);
    for (const TracePage::Line& line : page.lines) DrawTraceLine(app.console, trace, line);
    app.console.SetColor(15, 1);
}

void PrintTrace(App& app, const SkipTrace& trace, TraceMode mode) {
    ShowStatus(app, "Printing Skip Trace Report");
    PrintReport(app, [&](const PrintLine& out) {
        SkipTracePrintout(trace, mode, app.state.gameFileName, app.state.firstRecord, app.state.lastRecord, out);
    });
}

// The trace's own head: the mode over the file name, the box gone, its key line.
void StartTrace(App& app, TraceMode mode) {
    app.console.SetColor(15, 1);
    ClearArea(app.console, 3, 78, 21, 23);
    app.console.SetColor(14, 1);
    WriteOverName(app, TraceModeName(mode));
    ShowKeyLine(app, traceLegend);
}

// Pages through one trace; returns on Esc.
void ShowTrace(App& app, const PositionHistory& history, TraceMode mode) {
    const SkipTrace trace = ComputeSkipTrace(history, mode);
    StartTrace(app, mode);
    TracePlace place;
    for (;;) {
        const TracePage page = LayoutTracePage(trace, place);
        DrawTracePage(app, trace, page);
        for (;;) {
            std::string key = app.console.WaitKey();
            if (key == keys::pgDn) {
                place = page.endsTrace ? TracePlace{} : page.next;
                if (page.endsTrace) StartTrace(app, mode);
                break;
            }
            if (keys::IsLetter(key, 'p')) {
                PrintTrace(app, trace, mode);
                place = TracePlace{};
                StartTrace(app, mode);
                break;
            }
            if (key == keys::esc) {
                app.console.SetColor(15, 1);
                app.console.WriteAt(1, nameCol, std::string(15, ' '));
                app.console.SetColor(14, 1);
                WriteOverName(app, UpperCase(app.state.gameFileName));
                app.console.SetColor(15, 1);
                ClearArea(app.console, 1, screenCols, 3, 23);
                return;
            }
        }
    }
}

void ShowSkipTraces(App& app, const PositionHistory& history) {
    Console& console = app.console;
    ClearMarker(console);
    console.SetColor(0, 7);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteAt(2, 3, header);
    ShowRangeAt(app, rangeCol);
    const bool threeNumbers = history.threeNumbers();
    for (;;) {
        ShowKeyLine(app, chooseLegend);
        console.SetColor(15, 1);
        DrawFrame(console, 3, 78, 21, 23);
        console.SetColor(14, 1);
        console.WriteAt(22, 5, "Select position to view from line below.  Press [Esc] to exit Skip Trace.");
        console.SetColor(15, 1);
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
        ShowTrace(app, history, mode);
    }
}
}  // namespace

std::string_view TraceModeName(TraceMode mode) {
    static constexpr std::string_view names[] = {"POSITION A", "POSITION B", "POSITION C", "POSITION D", "SUMMARY   "};
    return names[static_cast<int>(mode)];
}

namespace {
// For each set of 8 bits, the places of its set bits from the lowest, padded with zeros, and
// how many there are (a table, since the machine's bit count is not assumed).
struct BitPlaces {
    std::array<std::int32_t, 8> places;
    std::int32_t count;
};
constexpr auto bitPlaces = [] {
    std::array<BitPlaces, 256> table{};
    for (int bits = 0; bits < 256; ++bits) {
        BitPlaces& entry = table[static_cast<size_t>(bits)];
        for (int k = 0; k < 8; ++k)
            if (bits & (1 << k)) entry.places[static_cast<size_t>(entry.count++)] = k;
    }
    return table;
}();

// The 8 x 8 bit matrix in x with rows as bytes, turned so that bit c of byte r becomes bit r of byte c.
constexpr std::uint64_t Transpose8(std::uint64_t x) {
    std::uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAULL;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCULL;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ULL;
    x ^= t ^ (t << 28);
    return x;
}
}  // namespace

SkipTrace ComputeSkipTrace(const PositionHistory& history, TraceMode mode) {
    SkipTrace trace;
    const std::int32_t size = history.rangeSize();
    const std::int32_t first = history.firstRecord;
    const int fromPosition = mode == TraceMode::summary ? 0 : static_cast<int>(mode);
    const int toPosition = mode == TraceMode::summary ? positionCount - 1 : fromPosition;

    // The one pass over the drawings: the numbers each record holds, as bits by drawn value
    // (a number in several positions of a record is one hit); zeros pad the last group of 8.
    const std::int32_t groups = (size + 7) / 8;
    std::vector<std::uint16_t> drawn(static_cast<size_t>(groups) * 8);
    for (std::int32_t i = 0; i < size; ++i) {
        unsigned bits = 0;
        for (int p = fromPosition; p <= toPosition; ++p) {
            const PositionValue value = history.At(p, first + i);
            bits |= static_cast<unsigned>(value) <= 9 ? 1u << value : 0u;
        }
        drawn[static_cast<size_t>(i)] = static_cast<std::uint16_t>(bits);
    }

    // The offsets of each value's hits, eight records at a time: the group's bits turned so that
    // each value gets a byte, whose set bits give the offsets to append. Each list keeps room for
    // a whole group beyond its hits, and grows now and then from room for an even spread.
    std::array<std::vector<std::int32_t>, 10> hits;
    std::array<std::int32_t, 10> count{};
    const double share = mode == TraceMode::summary ? 0.35 : 0.11;
    for (auto& list : hits) list.resize(static_cast<size_t>(share * size) + 16);
    for (std::int32_t g = 0; g < groups; ++g) {
        std::uint64_t low = 0, high = 0;
        for (int k = 0; k < 8; ++k) {
            const std::uint64_t bits = drawn[static_cast<size_t>(g) * 8 + static_cast<size_t>(k)];
            low |= (bits & 0xFF) << (8 * k);
            high |= (bits >> 8) << (8 * k);
        }
        low = Transpose8(low);
        high = Transpose8(high);
        for (size_t v = 0; v < 10; ++v) {
            const auto byte = static_cast<unsigned>((v < 8 ? low >> (8 * v) : high >> (8 * (v - 8))) & 0xFF);
            std::vector<std::int32_t>& list = hits[v];
            if (static_cast<size_t>(count[v]) + 8 > list.size()) list.resize(list.size() * 2);
            std::int32_t* out = list.data() + count[v];
            const BitPlaces& set = bitPlaces[byte];
            const std::int32_t base = g * 8;
            out[0] = base + set.places[0];
            out[1] = base + set.places[1];
            out[2] = base + set.places[2];
            out[3] = base + set.places[3];
            out[4] = base + set.places[4];
            out[5] = base + set.places[5];
            out[6] = base + set.places[6];
            out[7] = base + set.places[7];
            count[v] += set.count;
        }
    }

    for (size_t v = 0; v < 10; ++v) {
        NumberTrace& number = trace.numbers[static_cast<size_t>(NumberIndexOf(static_cast<PositionValue>(v)) - 1)];
        std::vector<std::int32_t>& list = hits[v];
        const auto n = static_cast<size_t>(count[v]);
        if (n == 0) continue;
        number.last = size - 1 - list[n - 1];
        // Offsets into skips: the drawings between a hit and the one before it.
        std::int64_t total = 0;
        std::int32_t positive = 0, previous = -1;
        for (size_t k = 0; k < n; ++k) {
            const std::int32_t at = list[k];
            const std::int32_t skip = at - previous - 1;
            list[k] = skip;
            previous = at;
            total += skip;
            positive += skip > 0;
        }
        list.resize(n);
        number.skips = std::move(list);
        // Skips of 0 count neither way; all of them 0 gives an average of 1.
        const bool none = total == 0;
        number.average = static_cast<float>(none ? 1 : total) / static_cast<float>(none ? 1 : positive);
    }
    return trace;
}

std::int64_t RowsOf(const NumberTrace& number) {
    const auto hits = static_cast<std::int64_t>(number.skips.size());
    return hits == 0 ? 1 : (hits + skipsPerRow - 1) / skipsPerRow;
}

TracePage LayoutTracePage(const SkipTrace& trace, TracePlace start) {
    TracePage page;
    TracePlace place = start;
    int screenRow = 3;
    for (;;) {
        page.lines.push_back({screenRow, place});
        if (place.row < RowsOf(trace.numbers[static_cast<size_t>(place.numberIndex - 1)])) {
            ++place.row;
        } else if (place.numberIndex == numberCount) {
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
        ++screenRow;
    }
}

void SkipTracePrintout(const SkipTrace& trace, TraceMode mode, std::string_view fileName, std::int32_t firstRecord,
                       std::int32_t lastRecord, const PrintLine& out) {
    PrintedPages pages(out);
    pages.Line(" SKIP TRACE: " + UpperCase(fileName) + ": " + std::string(TraceModeName(mode)) + "  " + " " +
               RangeText(firstRecord, lastRecord) + "  (Draws Between Hits)");
    pages.Line(" " + std::string(79, '='));
    const std::string separator = " " + std::string(79, '-');
    std::string line;
    for (int n = 1; n <= numberCount; ++n) {
        const NumberTrace& number = trace.numbers[static_cast<size_t>(n - 1)];
        // A number that would begin low on a page begins the next one.
        if (pages.LinesOnPage() + 1 > 55) pages.FillPage();
        if (n != 1) pages.Line(separator);
        line = " " + NumberLabel(n) + ":";
        for (std::int32_t skip : number.skips) {
            // The printer column is one past the line's length.
            if (static_cast<int>(line.size()) + 1 + 10 > 80) {
                pages.Line(line);
                line = "    ";
            }
            line += FormatNumber("####", skip);
        }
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
    pages.FormFeed();
}

std::vector<std::string> SkipTracePrintout(const SkipTrace& trace, TraceMode mode, std::string_view fileName,
                                           std::int32_t firstRecord, std::int32_t lastRecord) {
    return CollectLines(
        [&](const PrintLine& out) { SkipTracePrintout(trace, mode, fileName, firstRecord, lastRecord, out); });
}

void SkipTraceReport(App& app) {
    ReportLoop(app, {"SKIP TRACE: ", nameBehindTitle, "Reading Game File", ShowSkipTraces});
}
