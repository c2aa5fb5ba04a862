#include "cli/import/import_history.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "cli/import/line_reading.h"
#include "cli/import/source_lines.h"

namespace {
std::string Shortened(std::string_view line) { return std::string(line.substr(0, 60)); }

ParsedHistory Refused(std::string refusal, std::vector<std::string> choices = {}) {
    ParsedHistory refused;
    refused.refusal = std::move(refusal);
    refused.choices = std::move(choices);
    return refused;
}

// How the lines under the first are read: by the header's columns, or each by its shape.
struct Layout {
    bool byHeader = false;
    Separator separator = Separator::comma;
    RowColumns columns;
    std::string columnsText;
    std::string refusal;
    std::vector<std::string> choices;
    // A header read by shape: its names and whether it names a date, so that columns the
    // names do not tell but every row fills with a drawing are found (a wide file).
    std::vector<std::string> shapeNames;
    bool namesDate = false;
};

Layout LayoutOf(std::string_view header, const ImportOptions& options, std::vector<std::string_view>& fields,
                std::string& scratch) {
    Layout layout;
    auto byShape = [&](std::string why) {
        layout.columnsText = "by the shape of each line (" + why + ")";
        if (!options.columns.empty()) layout.refusal = "--column needs a header that names the columns: " + why;
        return layout;
    };
    layout.separator = SeparatorOf(header);
    if (layout.separator == Separator::blanks) return byShape("the header's names are split by blanks");
    SplitFields(header, layout.separator, fields, scratch);
    HeaderColumns columns = ReadHeader(fields);
    if (!columns.problem.empty()) {
        layout.refusal = "the header names " + columns.problem;
        return layout;
    }
    layout.shapeNames.assign(fields.begin(), fields.end());
    layout.namesDate = columns.date >= 0;
    if (columns.date < 0) return byShape("the header names no column of dates");
    ChosenColumns chosen = ChooseColumns(columns, fields, options.columns);
    if (!chosen.refusal.empty()) {
        layout.refusal = std::move(chosen.refusal);
        layout.choices = std::move(chosen.choices);
        return layout;
    }
    if (chosen.drawings.empty()) return byShape("the header names no column of drawings");
    layout.shapeNames.clear();
    layout.byHeader = true;
    layout.columnsText = ColumnsText(columns, chosen, fields);
    layout.columns.names.assign(fields.begin(), fields.end());
    layout.columns.separator = layout.separator;
    layout.columns.header = std::move(columns);
    layout.columns.chosen = std::move(chosen);
    return layout;
}

// The lines of drawings without a draw time whose numbers another such drawing of their day has:
// only their keys can tell a repeated line from two drawings alike. drawings are in order.
std::vector<int> MayRepeat(const ImportedDrawings& drawings) {
    std::vector<int> lines;
    // Of each numbers, the last day (from 1) it was met on and its line then.
    std::vector<std::pair<size_t, int>> met(ImportedDrawings::numbersKeys, {0, 0});
    size_t day = 0;
    for (size_t i = 0; i < drawings.size(); ++i) {
        day += i == 0 || drawings.DateKey(i) != drawings.DateKey(i - 1);
        if (drawings.Draw(i).Known()) continue;
        auto& [on, line] = met[drawings.NumbersKey(i)];
        if (on == day) {
            lines.push_back(line);
            lines.push_back(drawings.Line(i));
        } else {
            on = day;
            line = drawings.Line(i);
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// Lines whose drawings the whole file may yet refuse, once it shows which order of day and
// month, which count of numbers and which draw names most of it has.
enum Doubt { dayFirstOnly, monthFirstOnly, threeNumbers, fourNumbers, noDrawName, doubts };
}  // namespace

struct HistoryReader::Reading {
    explicit Reading(const ImportOptions& options) : options(options) {}

    void Line(std::string_view line, int number);
    ParsedHistory Finish();
    void Bad(int number, std::string_view line, std::string reason);

    ImportOptions options;
    std::vector<DrawName> draws;
    std::string refusal;
    std::vector<std::string> choices;
    bool first = true;
    Layout layout;
    std::optional<RowReader> rows;
    SourceLines lines;
    std::vector<std::string_view> fields;
    std::string scratch;
    std::vector<LineDrawing> drawingsOfLine;
    std::optional<WrittenDate> checked;  // the last date found to be one
    ParsedHistory history;
    // The drawings read, their dates as written until the file's order of day and month is known.
    ImportedDrawings drawings;
    int dayFirstVotes = 0, monthFirstVotes = 0, threes = 0;
    bool named = false;  // a drawing has a draw name
    // The texts of the first lines of each doubt: a line the file refuses later is listed with
    // its text only if it is among the first of all bad lines, so among the first of its doubt.
    std::array<size_t, doubts> doubted{};
    std::vector<std::pair<int, std::string>> doubtedTexts;  // in line order
    // Of the lines without a draw time, a hash of their text, to tell repeats of a line: of
    // every one when the source cannot be read again, else of those that may repeat, at the end.
    std::vector<std::uint64_t> timelessLines;
    ReadAgain again;
    bool anyTimeless = false;
    // Under a header read by shape: the columns every row so far fills with a drawing.
    std::vector<bool> filled;
    size_t stillFilled = 0;
};

HistoryReader::HistoryReader(const ImportOptions& options, size_t sizeHint, ReadAgain again)
    : reading(std::make_unique<Reading>(options)) {
    reading->again = std::move(again);
    // A drawing for every 16 bytes, about the shortest line with a date: room not taken costs
    // no memory, but growing past it would hold the old and the new room at once.
    reading->drawings.reserve(sizeHint / 16);
    for (const std::string& name : options.draws) {
        reading->draws.push_back(DrawNameOf(TrimBlanks(name)));
        if (reading->draws.back() == DrawName::none && reading->refusal.empty())
            reading->refusal = "--draw \"" + name + "\" is not a draw name (" + std::string(DrawNameList()) + ")";
    }
}

HistoryReader::~HistoryReader() = default;

void HistoryReader::Read(std::string_view piece) {
    Reading& r = *reading;
    if (!r.refusal.empty()) return;
    r.lines.Read(piece, [&](std::string_view line, int number) { r.Line(line, number); });
}

ParsedHistory HistoryReader::Finish() {
    Reading& r = *reading;
    if (r.refusal.empty()) r.lines.Finish([&](std::string_view line, int number) { r.Line(line, number); });
    return r.Finish();
}

void HistoryReader::Reading::Bad(int number, std::string_view line, std::string reason) {
    ++history.badLineCount;
    if (history.badLines.size() < listedLines) history.badLines.push_back({number, Shortened(line), std::move(reason)});
}

void HistoryReader::Reading::Line(std::string_view line, int number) {
    if (!refusal.empty()) return;
    drawingsOfLine.clear();
    SplitFields(line, layout.byHeader ? layout.separator : SeparatorOf(line), fields, scratch);
    // Spreadsheets end a sheet with rows of separators only.
    if (std::all_of(fields.begin(), fields.end(), [](std::string_view field) { return field.empty(); })) return;
    const LineReading read = rows ? rows->Read(fields, drawingsOfLine) : ReadLineByShape(fields, drawingsOfLine);
    if (first) {
        first = false;
        if (read.outcome == LineReading::Outcome::noDate) {
            layout = LayoutOf(line, options, fields, scratch);
            refusal = std::move(layout.refusal);
            choices = std::move(layout.choices);
            if (layout.byHeader) rows.emplace(layout.columns);
            filled.assign(layout.shapeNames.size(), true);
            stillFilled = filled.size();
            return;
        }
        if (!options.columns.empty()) {
            refusal = "--column needs a header that names the columns";
            return;
        }
    }
    if (stillFilled > 1)
        for (size_t c = 0; c < filled.size(); ++c)
            if (filled[c] && (c >= fields.size() || !ReadDrawingField(fields[c]))) {
                filled[c] = false;
                --stillFilled;
            }
    if (read.outcome == LineReading::Outcome::noDate) return Bad(number, line, NoDateReason(fields, SeparatorOf(line)));
    if (read.outcome == LineReading::Outcome::bad) return Bad(number, line, read.reason);

    std::array<bool, doubts> doubts{};
    bool timeless = false;
    for (const LineDrawing& drawing : drawingsOfLine) {
        // The date as its own digits must read it: wrong either way, the line is wrong now. The
        // lines of one day come together, so the last date checked is asked first.
        if (!(checked && drawing.date == *checked)) {
            std::string reason;
            if (!CalendarDate(drawing.date, drawing.date.OnlyDayFirst(), reason)) return Bad(number, line, reason);
            checked = drawing.date;
        }
        doubts[dayFirstOnly] |= drawing.date.OnlyDayFirst();
        doubts[monthFirstOnly] |= drawing.date.OnlyMonthFirst();
        doubts[threeNumbers] |= drawing.numbers.count == 3;
        doubts[fourNumbers] |= drawing.numbers.count == 4;
        doubts[noDrawName] |= !draws.empty() && drawing.draw.name == DrawName::none;
        timeless |= layout.columns.chosen.drawings.size() < 2 && !drawing.draw.Known();
    }
    history.emptyCells += read.emptyCells;
    bool keep = false;
    for (size_t d = 0; d < doubts.size(); ++d) keep |= doubts[d] && doubted[d]++ < listedLines;
    if (keep) doubtedTexts.emplace_back(number, Shortened(line));
    anyTimeless |= timeless;
    if (timeless && !again) {
        timelessLines.resize(static_cast<size_t>(number) + 1);
        timelessLines[static_cast<size_t>(number)] = std::hash<std::string_view>{}(line);
    }
    for (const LineDrawing& drawing : drawingsOfLine) {
        drawings.Add(drawing.date, drawing.draw, drawing.column, drawing.numbers, number);
        dayFirstVotes += drawing.date.OnlyDayFirst();
        monthFirstVotes += drawing.date.OnlyMonthFirst();
        threes += drawing.numbers.count == 3;
        named |= drawing.draw.name != DrawName::none;
    }
}

ParsedHistory HistoryReader::Reading::Finish() {
    if (!refusal.empty()) return Refused(std::move(refusal), std::move(choices));
    // Read by shape, a wide file would give its first column of drawings alone.
    if (stillFilled > 1 && !first && (!drawings.empty() || history.badLineCount > 0)) {
        std::vector<std::string> wideColumns;
        for (size_t c = 0; c < filled.size(); ++c)
            if (filled[c]) wideColumns.push_back(layout.shapeNames[c]);
        const std::string count = std::to_string(wideColumns.size()) + " columns hold drawings";
        return Refused(layout.namesDate ? count + "; choose with --column NAME (repeatable, in the order of the day)"
                                        : count + " and the header names no column of dates, which --column needs",
                       std::move(wideColumns));
    }
    history.columns = layout.columnsText.empty() ? "by the shape of each line (no header)" : layout.columnsText;
    if (!draws.empty() && !named)
        return Refused(
            "--draw needs draw names (midday, evening) in the lines; in a file of one column a drawing, --column "
            "chooses the drawings");

    // Month or day first in slash dates, and three or four numbers: what most of the file shows.
    const bool dayFirst = dayFirstVotes > monthFirstVotes;
    const int fours = static_cast<int>(drawings.size()) - threes;
    history.numbers = drawings.empty() ? 0 : fours > threes ? 4 : threes > fours ? 3 : drawings.Numbers(0).count;

    // The lines the file refuses now it is read, each once, and the drawings of every other line.
    std::vector<BadLine> late;
    std::vector<int> refusedLines;
    for (size_t i = 0; i < drawings.size(); ++i) {
        const bool dated = drawings.FoldDate(i, dayFirst);
        const int count = drawings.NumbersCount(i);
        if (dated && count == history.numbers && (draws.empty() || drawings.Draw(i).name != DrawName::none)) continue;
        const int line = drawings.Line(i);
        if (!refusedLines.empty() && refusedLines.back() == line) continue;
        refusedLines.push_back(line);
        ++history.badLineCount;
        auto text = std::lower_bound(doubtedTexts.begin(), doubtedTexts.end(), line,
                                     [](const auto& kept, int line) { return kept.first < line; });
        if (text == doubtedTexts.end() || text->first != line || late.size() >= listedLines) continue;
        const std::string reason =
            !dated ? std::string(DayMonthOrderReason(dayFirst))
            : count != history.numbers
                ? std::to_string(count) + " numbers where the rest of the file has " + std::to_string(history.numbers)
                : "no draw name, which --draw needs";
        late.push_back({line, text->second, reason});
    }
    // A line is drawings or a bad line, never both; other draws are left out.
    drawings.KeepIf([&](size_t i) {
        if (std::binary_search(refusedLines.begin(), refusedLines.end(), drawings.Line(i))) return false;
        const bool other =
            !draws.empty() && std::find(draws.begin(), draws.end(), drawings.Draw(i).name) == draws.end();
        history.otherDraws += other;
        return !other;
    });
    std::vector<BadLine>& bad = history.badLines;
    bad.insert(bad.end(), std::make_move_iterator(late.begin()), std::make_move_iterator(late.end()));
    std::sort(bad.begin(), bad.end(), [](const BadLine& a, const BadLine& b) { return a.line < b.line; });
    if (bad.size() > listedLines) bad.resize(listedLines);

    // Drawings of a day without draw times keep the order of the source's own direction, so a
    // newest-first download still puts the day's first drawing first.
    if (drawings.size() > 1 && drawings.DateKey(0) > drawings.DateKey(drawings.size() - 1)) drawings.Reverse();
    if (!drawings.Sorted()) drawings.Sort();

    std::vector<std::string> columnNames;
    for (const DrawingColumn& column : layout.columns.chosen.drawings) columnNames.push_back(column.name);
    std::vector<std::pair<int, std::uint64_t>> keys;  // of the lines read again, in line order
    if (again && anyTimeless && columnNames.size() < 2) {
        const std::vector<int> lines = MayRepeat(drawings);
        if (!lines.empty()) {
            SourceLines source;
            size_t next = 0;
            auto take = [&](std::string_view line, int number) {
                while (next < lines.size() && lines[next] < number) ++next;
                if (next < lines.size() && lines[next] == number)
                    keys.emplace_back(number, std::hash<std::string_view>{}(line));
            };
            again([&](std::string_view piece) { source.Read(piece, take); });
            source.Finish(take);
        }
    }
    DoubledDrawings doubled = DropDoubledDrawings(drawings, columnNames, [&](int line) -> std::uint64_t {
        if (!again) {
            const auto at = static_cast<size_t>(line);
            return at < timelessLines.size() ? timelessLines[at] : 0;
        }
        auto key = std::lower_bound(keys.begin(), keys.end(), line,
                                    [](const auto& kept, int line) { return kept.first < line; });
        return key != keys.end() && key->first == line ? key->second : 0;
    });
    history.duplicates = doubled.duplicates;
    history.conflicts = std::move(doubled.conflicts);
    history.drawings = std::move(drawings);
    return std::move(history);
}

ParsedHistory ParseHistory(std::string_view text, const ImportOptions& options) {
    HistoryReader reader(options, text.size(),
                         [text](const std::function<void(std::string_view)>& take) { take(text); });
    reader.Read(text);
    return reader.Finish();
}
