/*
 * Reads a list of tickets that arrives in pieces and gathers tickets, bad lines and any refusal in
 * one ParsedTickets. TicketReader hands each piece to SourceLines, which passes whole lines to
 * Reading::Line. The first line that is not blank decides whether a header names the columns or
 * each line is one ticket, and the later lines are read that way. Finish comes once, after the
 * last Read: it takes a last line without a line end, settles on three or four numbers and moves
 * the result out.
 */
#include "cli/import/ticket_lines.h"

#include <algorithm>
#include <optional>

#include "cli/import/import_columns.h"
#include "cli/import/source_lines.h"

namespace {
std::string Shortened(std::string_view line) {
    return std::string(line.substr(0, 60)) + (line.size() > 60 ? "..." : "");
}

// A whole line as one ticket, without quotes around it.
std::optional<DrawnNumbers> ReadTicketLine(std::string_view line) {
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    if (auto numbers = ReadDrawingField(TrimBlanks(line))) return numbers;
    // "1;1;2" or tab-separated digits.
    std::vector<std::string_view> fields;
    std::string scratch;
    const Separator separator = SeparatorOf(line);
    // Without a tab, semicolon or comma there is nothing to split, so the reading of the whole
    // line above was the only chance.
    if (separator == Separator::blanks) return std::nullopt;
    SplitFields(line, separator, fields, scratch);
    return ReadDigitFields(fields);
}
}  // namespace

// What must last from one piece to the next, since a piece may end anywhere in the list.
struct TicketReader::Reading {
    explicit Reading(const std::vector<std::string>& columns) : wanted(columns) {}
    void Line(std::string_view line, int number);
    void Bad(int number, std::string_view line, std::string reason) {
        // Each bad line is counted but only the first listedLines are listed, so the count may be
        // larger than the list.
        ++result.badLineCount;
        if (result.badLines.size() < listedLines)
            result.badLines.push_back({number, Shortened(line), std::move(reason)});
    }
    ParsedTickets Finish();

    std::vector<std::string> wanted;
    SourceLines lines;
    bool first = true;
    bool byHeader = false;  // else one ticket a line
    Separator separator = Separator::comma;
    std::vector<DrawingColumn> chosen;
    std::vector<std::string_view> fields;
    std::string scratch;
    // Runs parallel to result.tickets: a push to one needs a push to the other, or Finish names
    // the wrong lines.
    std::vector<int> lineOf;  // of each ticket
    ParsedTickets result;
};

void TicketReader::Reading::Line(std::string_view line, int number) {
    // A refusal is final; the rest of the text is passed over.
    if (!result.refusal.empty()) return;
    if (first) {
        first = false;
        // A first line that reads as a ticket is no header. It is not used up here but falls
        // through and is read again below as the first ticket.
        if (!ReadTicketLine(line)) {
            separator = SeparatorOf(line);
            fields.clear();
            // A line without separators leaves fields empty, so a heading of several words is not
            // taken apart into column names.
            if (separator != Separator::blanks) SplitFields(line, separator, fields, scratch);
            const HeaderColumns header = ReadHeader(fields);
            if (!header.problem.empty()) {
                result.refusal = "the header names " + header.problem;
                return;
            }
            ChosenColumns columns = ChooseColumns(header, fields, wanted);
            if (!columns.refusal.empty()) {
                result.refusal = std::move(columns.refusal);
                result.choices = std::move(columns.choices);
                return;
            }
            if (!columns.drawings.empty()) {
                byHeader = true;
                // The header line ends here and adds no ticket. Its separator is kept for the rows
                // below.
                chosen = std::move(columns.drawings);
                result.columns = "numbers";
                for (const DrawingColumn& column : chosen) result.columns += " " + column.name;
                return;
            }
            // One name alone heads a list of one ticket a line ("Pick 3 tickets"); a line of
            // digits and a letter ("11x") is a ticket that cannot be read.
            const auto letters = std::count_if(line.begin(), line.end(),
                                               [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
            // One digit at most lets "Pick 3 tickets" through as a heading, while "11x" has two
            // and goes on to be listed as a bad line.
            if (fields.size() <= 1 && letters > 0 && std::count_if(line.begin(), line.end(), IsDigit) <= 1) {
                if (!wanted.empty()) result.refusal = "--column needs a header that names the columns";
                result.columns = "one ticket a line under the header";
                return;
            }
        }
        // Reached on the first line only, when it named no columns; asking for columns then can't
        // be met.
        if (!wanted.empty()) {
            result.refusal = "--column needs a header that names the columns";
            return;
        }
    }
    if (!byHeader) {
        const std::optional<DrawnNumbers> ticket = ReadTicketLine(line);
        if (!ticket) return Bad(number, line, "not a ticket of three or four digits (112, 1-1-2, 1 1 2, 1,1,2)");
        result.tickets.push_back(*ticket);
        lineOf.push_back(number);
        return;
    }
    // Split as the header was, without looking for the row's own separator: the column indexes
    // count fields in that split.
    SplitFields(line, separator, fields, scratch);
    // A row of bare separators such as ",,," is passed over like a blank line, not counted as bad.
    if (std::all_of(fields.begin(), fields.end(), [](std::string_view field) { return field.empty(); })) return;
    for (const DrawingColumn& column : chosen) {
        std::vector<std::string_view> cells;
        // A row that ends early gives empty cells for the columns it lacks.
        for (int field : column.fields)
            cells.push_back(static_cast<size_t>(field) < fields.size() ? fields[static_cast<size_t>(field)]
                                                                       : std::string_view());
        if (std::all_of(cells.begin(), cells.end(), [](std::string_view cell) { return cell.empty(); })) {
            // Lists side by side may differ in length, so a gap in one of several columns is no
            // error; in a sole column it is.
            if (chosen.size() > 1) continue;  // a ticket fewer in that column
            return Bad(number, line, "no ticket in the column " + column.name);
        }
        const std::optional<DrawnNumbers> ticket =
            cells.size() == 1 ? ReadDrawingField(cells.front()) : ReadDigitFields(cells);
        if (!ticket) return Bad(number, line, "not a ticket of three or four digits in the column " + column.name);
        result.tickets.push_back(*ticket);
        lineOf.push_back(number);
    }
}

ParsedTickets TicketReader::Reading::Finish() {
    // The answer to a refusal is built afresh and carries only the reason and the choices.
    if (!result.refusal.empty()) {
        ParsedTickets refused;
        refused.refusal = std::move(result.refusal);
        refused.choices = std::move(result.choices);
        return refused;
    }
    // Still empty only when no header or heading was met.
    if (result.columns.empty()) result.columns = "one ticket a line (no header)";
    // Most tickets set the count; a ticket of the other count is a slip, never guessed at.
    const auto threes = std::count_if(result.tickets.begin(), result.tickets.end(),
                                      [](const DrawnNumbers& ticket) { return ticket.count == 3; });
    const auto fours = static_cast<std::ptrdiff_t>(result.tickets.size()) - threes;
    // With no tickets there is no count to settle, and the bad lines go out as they are. result is
    // a member, so the return would copy it without std::move.
    if (result.tickets.empty()) return std::move(result);
    // A tie goes to three: with 5 tickets of each kind, the 5 four-number ones are listed as odd.
    result.numbers = threes >= fours ? 3 : 4;
    std::vector<DrawnNumbers> kept;
    kept.reserve(result.tickets.size());
    std::vector<BadLine> odd;
    int oddCount = 0;
    for (size_t i = 0; i < result.tickets.size(); ++i) {
        if (result.tickets[i].count == result.numbers) {
            kept.push_back(result.tickets[i]);
            continue;
        }
        ++oddCount;
        // Capped like the bad lines, while oddCount goes on counting.
        if (odd.size() < listedLines)
            odd.push_back({lineOf[i], std::string(NumbersText(result.tickets[i])),
                           result.numbers == 3 ? "a four-number ticket among three-number ones"
                                               : "a three-number ticket among four-number ones"});
    }
    result.tickets = std::move(kept);
    if (oddCount > 0) {
        // Listed in line order with the lines that could not be read.
        std::vector<BadLine> all = std::move(result.badLines);
        all.insert(all.end(), odd.begin(), odd.end());
        // Each list holds its own first listedLines entries in line order, so the first
        // listedLines of the two together are sure to be among them, and the cut after the sort
        // loses none that belongs.
        std::sort(all.begin(), all.end(), [](const BadLine& a, const BadLine& b) { return a.line < b.line; });
        if (all.size() > listedLines) all.resize(listedLines);
        result.badLines = std::move(all);
        // Counts tickets, not lines: a line with odd tickets in two columns adds two.
        result.badLineCount += oddCount;
    }
    return std::move(result);
}

TicketReader::TicketReader(const std::vector<std::string>& columns) : reading(std::make_unique<Reading>(columns)) {}
// Defined here because destroying the unique_ptr needs the whole of Reading, which only this file
// defines.
TicketReader::~TicketReader() = default;

void TicketReader::Read(std::string_view piece) {
    Reading& r = *reading;
    r.lines.Read(piece, [&](std::string_view line, int number) { r.Line(line, number); });
}

ParsedTickets TicketReader::Finish() {
    Reading& r = *reading;
    // The last line has to be read before r.Finish counts the tickets, or a text without a final
    // line end would lose its last one.
    r.lines.Finish([&](std::string_view line, int number) { r.Line(line, number); });
    return r.Finish();
}

ParsedTickets ParseTickets(std::string_view text, const std::vector<std::string>& columns) {
    TicketReader reader(columns);
    reader.Read(text);
    return reader.Finish();
}

Record BetRecordOf(const DrawnNumbers& numbers) {
    Record record;
    record.posA = numbers.digits[0];
    record.posB = numbers.digits[1];
    record.posC = numbers.digits[2];
    // The fourth digit is read only from a four-number ticket; a three-number one carries the mark
    // in its place.
    record.posD = numbers.count == 4 ? numbers.digits[3] : noNumberMark;
    return record;
}
