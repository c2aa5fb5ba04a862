#include "cli/import_history.h"

#include <algorithm>

#include "cli/line_reading.h"
#include "cli/source_lines.h"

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
    if (columns.date < 0) return byShape("the header names no column of dates");
    ChosenColumns chosen = ChooseColumns(columns, fields, options.columns);
    if (!chosen.refusal.empty()) {
        layout.refusal = std::move(chosen.refusal);
        layout.choices = std::move(chosen.choices);
        return layout;
    }
    if (chosen.drawings.empty()) return byShape("the header names no column of drawings");
    layout.byHeader = true;
    layout.columnsText = ColumnsText(columns, chosen, fields);
    layout.columns.names.assign(fields.begin(), fields.end());
    layout.columns.header = std::move(columns);
    layout.columns.chosen = std::move(chosen);
    return layout;
}

// Drawings read, their dates as written until the file's order of day and month is known.
struct ReadDrawings {
    std::vector<ImportedDrawing> drawings;
    std::vector<WrittenDate> dates;

    // Keeps the drawings keep says yes to, in order.
    template <typename Keep>
    void Filter(Keep keep) {
        size_t kept = 0;
        for (size_t i = 0; i < drawings.size(); ++i)
            if (keep(drawings[i], dates[i])) {
                if (kept != i) {
                    drawings[kept] = drawings[i];
                    dates[kept] = dates[i];
                }
                ++kept;
            }
        drawings.resize(kept);
        dates.resize(kept);
    }
};

// A reason a line cannot be read, found once every line is read; its text is looked up after.
struct LateBadLine {
    int line;
    std::string reason;
};

// The drawings of --draw, and the lines --draw cannot decide as bad lines. False when no line
// names its draw.
bool KeepDraws(ReadDrawings& read, const std::vector<DrawName>& draws, ParsedHistory& history,
               std::vector<LateBadLine>& bad) {
    const auto& drawings = read.drawings;
    if (std::none_of(drawings.begin(), drawings.end(),
                     [](const ImportedDrawing& d) { return d.draw.name != DrawName::none; }))
        return false;
    read.Filter([&](const ImportedDrawing& d, const WrittenDate&) {
        if (d.draw.name == DrawName::none)
            bad.push_back({d.line, "no draw name, which --draw needs"});
        else if (std::find(draws.begin(), draws.end(), d.draw.name) == draws.end())
            ++history.otherDraws;
        else
            return true;
        return false;
    });
    return true;
}

bool Before(const ImportedDrawing& a, const ImportedDrawing& b) {
    if (a.date != b.date) return a.date < b.date;
    if (a.column != b.column) return a.column < b.column;
    return a.draw.OrderMinutes() < b.draw.OrderMinutes();
}
}  // namespace

ParsedHistory ParseHistory(std::string_view text, const ImportOptions& options) {
    std::vector<DrawName> draws;
    for (const std::string& name : options.draws) {
        draws.push_back(DrawNameOf(TrimBlanks(name)));
        if (draws.back() == DrawName::none)
            return Refused("--draw \"" + name + "\" is not a draw name (" + std::string(DrawNameList()) + ")");
    }

    ParsedHistory history;
    Layout layout;
    ReadDrawings read;
    read.drawings.reserve(text.size() / 32);  // about the length of the shortest download lines
    read.dates.reserve(text.size() / 32);
    std::vector<LineDrawing> drawingsOfLine;
    std::vector<std::string_view> fields;
    std::string scratch;
    SourceLines lines(text);
    std::string_view line;
    bool first = true;
    while (lines.Next(line)) {
        drawingsOfLine.clear();
        SplitFields(line, layout.byHeader ? layout.separator : SeparatorOf(line), fields, scratch);
        // Spreadsheets end a sheet with rows of separators only.
        if (std::all_of(fields.begin(), fields.end(), [](std::string_view field) { return field.empty(); })) continue;
        const LineReading reading =
            layout.byHeader ? ReadRow(fields, layout.columns, drawingsOfLine) : ReadLineByShape(fields, drawingsOfLine);
        if (first) {
            first = false;
            if (reading.outcome == LineReading::Outcome::noDate) {
                layout = LayoutOf(line, options, fields, scratch);
                if (!layout.refusal.empty()) return Refused(std::move(layout.refusal), std::move(layout.choices));
                continue;
            }
            if (!options.columns.empty()) return Refused("--column needs a header that names the columns");
        }
        if (reading.outcome == LineReading::Outcome::noDate) {
            history.badLines.push_back({lines.Number(), Shortened(line), "no date"});
        } else if (reading.outcome == LineReading::Outcome::bad) {
            history.badLines.push_back({lines.Number(), Shortened(line), reading.reason});
        } else {
            history.emptyCells += reading.emptyCells;
            for (const LineDrawing& drawing : drawingsOfLine) {
                read.drawings.push_back({{}, drawing.draw, drawing.column, drawing.numbers, lines.Number()});
                read.dates.push_back(drawing.date);
            }
        }
    }
    history.columns = layout.columnsText.empty() ? "by the shape of each line (no header)" : layout.columnsText;

    std::vector<LateBadLine> lateBad;
    if (!draws.empty() && !KeepDraws(read, draws, history, lateBad))
        return Refused(
            "--draw needs draw names (midday, evening) in the lines; in a file of one column a "
            "drawing, --column chooses the drawings");

    // Month or day first in slash dates: whichever the file's unambiguous dates show.
    int dayFirstVotes = 0, monthFirstVotes = 0, threes = 0;
    for (const WrittenDate& date : read.dates) {
        dayFirstVotes += date.OnlyDayFirst();
        monthFirstVotes += date.OnlyMonthFirst();
    }
    for (const ImportedDrawing& drawing : read.drawings) threes += drawing.numbers.count == 3;
    const bool dayFirst = dayFirstVotes > monthFirstVotes;
    const int fours = static_cast<int>(read.drawings.size()) - threes;
    history.numbers = read.drawings.empty() ? 0
                      : fours > threes      ? 4
                      : threes > fours      ? 3
                                            : read.drawings.front().numbers.count;

    std::string reason;
    read.Filter([&](ImportedDrawing& drawing, const WrittenDate& written) {
        auto date = CalendarDate(written, dayFirst, reason);
        if (date && drawing.numbers.count != history.numbers) {
            reason = std::to_string(drawing.numbers.count) + " numbers where the rest of the file has " +
                     std::to_string(history.numbers);
            date.reset();
        }
        if (date) {
            drawing.date = *date;
            return true;
        }
        // A line of several drawings is listed once.
        if (lateBad.empty() || lateBad.back().line != drawing.line || lateBad.back().reason != reason)
            lateBad.push_back({drawing.line, reason});
        return false;
    });
    std::vector<ImportedDrawing> drawings = std::move(read.drawings);
    read = {};

    LineFinder finder(text);
    for (LateBadLine& bad : lateBad)
        history.badLines.push_back({bad.line, Shortened(finder.Line(bad.line)), std::move(bad.reason)});
    const auto byLine = [](const BadLine& a, const BadLine& b) { return a.line < b.line; };
    std::stable_sort(history.badLines.begin(), history.badLines.end(), byLine);
    // A line is drawings or a bad line, never both.
    if (layout.columns.chosen.drawings.size() > 1 && !history.badLines.empty())
        std::erase_if(drawings, [&](const ImportedDrawing& d) {
            return std::binary_search(history.badLines.begin(), history.badLines.end(), BadLine{d.line, {}, {}},
                                      byLine);
        });

    // Drawings of a day without draw times keep the order of the source's own direction, so a
    // newest-first download still puts the day's first drawing first.
    if (drawings.size() > 1 && drawings.front().date > drawings.back().date)
        std::reverse(drawings.begin(), drawings.end());
    if (!std::is_sorted(drawings.begin(), drawings.end(), Before))
        std::stable_sort(drawings.begin(), drawings.end(), Before);

    std::vector<std::string> columnNames;
    for (const DrawingColumn& column : layout.columns.chosen.drawings) columnNames.push_back(column.name);
    DoubledDrawings doubled =
        DropDoubledDrawings(drawings, columnNames, [&](int number) { return finder.Line(number); });
    history.duplicates = doubled.duplicates;
    history.conflicts = std::move(doubled.conflicts);
    history.drawings = std::move(drawings);
    return history;
}
