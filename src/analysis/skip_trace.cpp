#include "analysis/skip_trace.h"

#include <algorithm>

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
constexpr int printPageLines = 66;

// The range at column 57, cut at column 80; what a longer range left there goes.
void ShowRangeAt57(App& app) {
    std::string text = "RECORDS" + PlainNumber(app.state.firstRecord) + "TO" + PlainNumber(app.state.lastRecord);
    text.resize(screenCols - rangeCol + 1, ' ');
    app.console.SetColor(15, 1);
    app.console.WriteAt(1, rangeCol, text);
}

// A text written over the file name behind the title: blanks cover the rest of a longer name,
// and nothing reaches the range.
void WriteOverName(App& app, std::string_view text) {
    std::string shown(text);
    const size_t nameWidth = std::max(shown.size(), app.state.gameFileName.size());
    shown.resize(std::min<size_t>(nameWidth, rangeCol - nameCol), ' ');
    app.console.WriteAt(1, nameCol, shown);
}

// The fields of one row, left to right: a field due where the text before it still runs starts
// one blank behind it, and nothing passes column 80, so a wide value never wraps onto the next row.
class RowWriter {
public:
    RowWriter(Console& console, int row) : console(console), row(row) {}
    void Put(int col, std::string_view text) { Write(next > col ? next + 1 : col, text); }
    void Append(std::string_view text) { Write(next, text); }

private:
    void Write(int start, std::string_view text) {
        if (start > screenCols) return;
        text = text.substr(0, static_cast<size_t>(screenCols - start + 1));
        console.WriteAt(row, start, text);
        next = start + static_cast<int>(text.size());
    }
    Console& console;
    int row;
    int next = 1;
};

void DrawTraceLine(Console& console, const SkipTrace& trace, const TracePage::Line& line) {
    const NumberTrace& number = trace.numbers[static_cast<size_t>(line.place.numberIndex - 1)];
    const std::int64_t rows = RowsOf(number);
    if (line.place.row == rows) {
        console.SetColor(15, 1);
        console.WriteAt(line.screenRow, 1, Repeat(screenCols, '\xC4'));
        return;
    }
    RowWriter out(console, line.screenRow);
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
    Console& console = app.console;
    console.SetColor(30, 1);
    console.WriteAt(1, 35, "** PRINTING **");
    app.state.statusText = "Printing Skip Trace Report";
    ShowStatus(app);
    console.Present();
    // Sent in large pieces: a long trace has tens of thousands of lines.
    std::string bytes;
    for (const std::string& line :
         SkipTracePrintout(trace, mode, app.state.gameFileName, app.state.firstRecord, app.state.lastRecord)) {
        bytes += line;
        bytes += "\r\n";
        if (bytes.size() >= 1 << 16) {
            console.PrinterWrite(bytes);
            bytes.clear();
        }
    }
    if (!bytes.empty()) console.PrinterWrite(bytes);
    console.SetColor(15, 1);
    console.WriteAt(1, 35, std::string(15, ' '));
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
    console.SetColor(15, 1);
    console.WriteAt(1, 35, std::string(15, ' '));
    console.SetColor(0, 7);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteAt(2, 3, header);
    ShowRangeAt57(app);
    const bool threeNumbers = history.rangeSize() > 0 && history.At(3, history.firstRecord) == noNumber;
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
    static constexpr std::string_view names[] = {"POSITION A", "POSITION B", "POSITION C", "POSITION D",
                                                 "SUMMARY   "};
    return names[static_cast<int>(mode)];
}

SkipTrace ComputeSkipTrace(const PositionHistory& history, TraceMode mode) {
    SkipTrace trace;
    const std::int32_t size = history.rangeSize();
    const std::int32_t first = history.firstRecord;
    const int fromPosition = mode == TraceMode::summary ? 0 : static_cast<int>(mode);
    const int toPosition = mode == TraceMode::summary ? positionCount - 1 : fromPosition;

    // By drawn value 0..9; slot 10 takes what matches no number and never counts. Every value
    // read writes its skip and only a hit moves its list on, so the one pass runs without a
    // branch that depends on the drawings (a list grows now and then, from room for an even spread).
    constexpr size_t noSlot = 10;
    std::array<std::vector<std::int32_t>, 11> lists;
    std::array<std::int32_t*, 11> out{};
    std::array<std::int32_t, 11> count{}, room{}, lastHit{};
    lastHit.fill(-1);
    const double share = mode == TraceMode::summary ? 0.35 : 0.11;
    for (size_t v = 0; v <= noSlot; ++v) {
        lists[v].resize(v == noSlot ? 1 : static_cast<size_t>(share * size) + 16);
        out[v] = lists[v].data();
        room[v] = static_cast<std::int32_t>(lists[v].size());
    }
    for (std::int32_t i = 0; i < size; ++i)
        for (int p = fromPosition; p <= toPosition; ++p) {
            const PositionValue value = history.At(p, first + i);
            const size_t v = static_cast<unsigned>(value) <= 9 ? static_cast<size_t>(value) : noSlot;
            out[v][count[v]] = i - lastHit[v] - 1;
            // A number in several positions of the record is one hit.
            const bool hit = v != noSlot && lastHit[v] != i;
            count[v] += hit;
            lastHit[v] = hit ? i : lastHit[v];
            if (count[v] == room[v]) {
                lists[v].resize(lists[v].size() * 2);
                out[v] = lists[v].data();
                room[v] = static_cast<std::int32_t>(lists[v].size());
            }
        }

    for (size_t v = 0; v < noSlot; ++v) {
        NumberTrace& number = trace.numbers[static_cast<size_t>(NumberIndexOf(static_cast<PositionValue>(v)) - 1)];
        lists[v].resize(static_cast<size_t>(count[v]));
        number.skips = std::move(lists[v]);
        if (lastHit[v] < 0) continue;
        number.last = size - 1 - lastHit[v];
        std::int64_t total = 0;
        std::int32_t positive = 0;
        for (std::int32_t skip : number.skips) {
            total += skip;
            positive += skip > 0;
        }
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

std::vector<std::string> SkipTracePrintout(const SkipTrace& trace, TraceMode mode, std::string_view fileName,
                                           std::int32_t firstRecord, std::int32_t lastRecord) {
    std::vector<std::string> lines;
    lines.push_back(" SKIP TRACE: " + UpperCase(fileName) + ": " + std::string(TraceModeName(mode)) + "  " +
                    " RECORDS" + PlainNumber(firstRecord) + "TO" + PlainNumber(lastRecord) +
                    "  (Draws Between Hits)");
    lines.push_back(" " + std::string(79, '='));
    // The line of the page being written; a page holds 66.
    int counter = 0;
    // A line that would be the 67th goes to the top of the next page, behind a form feed.
    auto endLine = [&](std::string& line) {
        lines.push_back(std::move(line));
        line.clear();
        if (++counter > printPageLines) {
            lines.emplace_back("\f");
            counter = 1;
        }
    };
    for (int n = 1; n <= numberCount; ++n) {
        const NumberTrace& number = trace.numbers[static_cast<size_t>(n - 1)];
        if (++counter > 55) {
            lines.insert(lines.end(), static_cast<size_t>(std::max(0, 67 - counter)), std::string());
            counter = 0;
        }
        if (n != 1) lines.push_back(" " + std::string(79, '-'));
        counter += 2;
        std::string line = " " + NumberLabel(n) + ":";
        for (std::int32_t skip : number.skips) {
            // The printer column is one past the line's length.
            if (static_cast<int>(line.size()) + 1 + 10 > 80) {
                endLine(line);
                line = "    ";
            }
            line += FormatNumber("####", skip);
        }
        if (number.Hit()) {
            endLine(line);
            lines.push_back("        (" + TrimmedNumber(number.last) + " DRAWS SINCE LAST HIT     AVG = " +
                            FormatNumber("###.#", number.average) + ")");
        } else {
            ++counter;
            lines.push_back(line + "   (NO HITS RECORDED)");
            lines.emplace_back();
        }
    }
    // The two empty lines that end the trace stop at the page's end.
    lines.insert(lines.end(), static_cast<size_t>(std::clamp(printPageLines - counter, 0, 2)), std::string());
    lines.emplace_back("\f");
    return lines;
}

void SkipTraceReport(App& app) { ReportLoop(app, {"SKIP TRACE: ", nameBehindTitle, "Reading Game File", ShowSkipTraces}); }
