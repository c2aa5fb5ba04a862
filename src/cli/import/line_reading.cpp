/*
 * Turns the split fields of one line into drawings by one of two routes, both appending to the
 * caller's vector and answering with a LineReading. Without a header, ReadLineByShape goes left to
 * right: it looks for the date, then takes draw times until the first field that must be the
 * drawing, and keeps nothing between lines. Under a header, RowReader checks the row's width, then
 * reads the date, the draw times and one drawing for each chosen column. It holds the texts it
 * read last, so rows that repeat a date or time skip the parsing.
 */
#include "cli/import/line_reading.h"

#include <optional>

namespace {
LineReading Bad(std::string reason) {
    LineReading reading;
    reading.outcome = LineReading::Outcome::bad;
    reading.reason = std::move(reason);
    return reading;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A draw time in fields[i], with a following "AM"/"PM" field taken along (i then moves on).
std::optional<DrawTime> DrawTimeAt(std::span<const std::string_view> fields, size_t& i) {
    // The clock and its meridiem are tried as a pair first. i ends on the last field taken, not
    // behind it: a clock in field 2 with PM in field 3 leaves i at 3, and the caller's loop steps
    // on to 4.
    if (i + 1 < fields.size() && IsMeridiem(fields[i + 1]))
        if (auto clock = ClockMinutes(fields[i], fields[i + 1])) {
            ++i;
            DrawTime time;
            time.clock = *clock;
            return time;
        }
    return ReadDrawTime(fields[i]);
}
// The time after a date in its field. Midnight is a spreadsheet's mark of a date without a time,
// so it names no draw time.
std::optional<DrawTime> StampedTime(std::string_view text) {
    auto time = ReadDrawTime(text);
    // The result stays set with its clock at -1, so the caller still accepts the date. Only text
    // that is no time at all gives nullopt, which makes the caller refuse the whole field as a
    // date.
    if (time && time->name == DrawName::none && time->clock == 0) time->clock = -1;
    return time;
}
// The reason field is no date when it holds one and then a separator the split left in it.
std::string SeparatorLeftIn(std::string_view field, Separator separator) {
    if (separator != Separator::tab && separator != Separator::semicolon) return {};
    // In a line split at semicolons a bare semicolon can't be left in a field, so only a comma is
    // looked for there; a line split at tabs can hold either.
    const size_t mark = field.find_first_of(separator == Separator::tab ? ";," : ",");
    if (mark == std::string_view::npos) return {};
    std::string_view time;
    // The part before the mark must be a date by itself, or the mark explains nothing. For
    // "06/06/2000 ;" the mark is at 11 and the trimmed part is "06/06/2000".
    if (!ReadDateField(TrimBlanks(field.substr(0, mark)), time)) return {};
    return Quoted(field) + " is not a date: this line is split at its " +
           (separator == Separator::tab ? "tabs" : "semicolons") + ", and the \"" + field[mark] +
           "\" beside one stays in the field";
}
}  // namespace

std::string NoDateReason(std::span<const std::string_view> fields, Separator separator) {
    for (std::string_view field : fields)
        if (std::string reason = SeparatorLeftIn(field, separator); !reason.empty()) return reason;
    return "no date";
}

LineReading ReadLineByShape(std::span<const std::string_view> fields, std::vector<LineDrawing>& drawings) {
    LineDrawing drawing;
    // A draw-time field wins over a time that only stamps the date ("12/19/2026 12:00:00 AM").
    bool timeField = false;
    std::string_view dateTime;
    // Works on a copy of i, so a field that is no time, or one that contradicts the time already
    // taken, leaves i where it was for the caller to read otherwise.
    auto takeTime = [&](size_t& i) {
        size_t at = i;
        auto time = DrawTimeAt(fields, at);
        if (!time) return false;
        if (timeField && !MergeDrawTime(drawing.draw, *time)) return false;
        // The first time field replaces the draw outright, whatever time stamped the date; later
        // ones must merge with it.
        if (!timeField) drawing.draw = *time;
        timeField = true;
        i = at;
        return true;
    };
    size_t i = 0;
    bool dated = false;
    for (; i < fields.size() && !dated; ++i) {
        if (fields[i].empty()) continue;
        auto date = ReadDateField(fields[i], dateTime);
        std::optional<DrawTime> stamped;
        if (date && !dateTime.empty()) stamped = StampedTime(dateTime);
        // A date followed by something that is no time does not count as the date; the search goes
        // on behind it.
        if (date && (dateTime.empty() || stamped)) {
            drawing.date = *date;
            // A draw time found ahead of the date stands against the stamp.
            if (stamped && !timeField) drawing.draw = *stamped;
            dated = true;
        } else {
            // The answer is ignored: before the date, a field that is no time is simply passed
            // over.
            takeTime(i);
        }
    }
    if (!dated) return {};
    // i is already behind the date, since the first loop's ++i ran before its test of dated.
    for (; i < fields.size(); ++i) {
        const std::string_view field = fields[i];
        // A draw time is tried before a drawing, so a field that would read as both is taken as
        // the time.
        if (field.empty() || takeTime(i)) continue;
        if (auto numbers = ReadDrawingField(field)) {
            drawing.numbers = *numbers;
        } else if (IsSingleDigit(field)) {
            // The whole run is counted before any digit is used. Five single digits in a row are
            // refused, where taking the first three or four would make up a drawing.
            size_t run = 0;
            while (i + run < fields.size() && IsSingleDigit(fields[i + run])) ++run;
            auto digits = run == 3 || run == 4 ? ReadDigitFields(fields.subspan(i, run)) : std::nullopt;
            if (!digits)
                return Bad(std::to_string(run) + (run == 1 ? " single digit" : " single digits") +
                           " in a row: a drawing has 3 or 4");
            drawing.numbers = *digits;
        } else {
            return Bad(Quoted(field) + " is not a drawing");
        }
        LineReading reading;
        reading.outcome = LineReading::Outcome::drawings;
        drawings.push_back(drawing);
        return reading;
    }
    // Reached when only empty fields and draw times follow the date.
    return Bad("no drawing after the date");
}

RowReader::RowReader(RowColumns columns) : columns(std::move(columns)) {
    // The parameter hides the member and has been moved from by now, hence this->. Each draw-time
    // column gets its own list, which TimeOf finds by the column's place in header.drawTimes.
    lastTimes.resize(this->columns.header.drawTimes.size());
}

const RowReader::Date* RowReader::DateOf(std::string_view text) {
    // The pointer leads into lastDate, so it holds only until the next call reads another date. A
    // text that fails leaves the kept date as it was.
    if (lastDate && lastDate->text == text) return &*lastDate;
    std::string_view time;
    auto date = ReadDateField(text, time);
    if (!date) return nullptr;
    std::optional<DrawTime> stamped;
    if (!time.empty() && !(stamped = StampedTime(time))) return nullptr;
    if (!lastDate) lastDate.emplace();
    // Copied into a string, because text is a view of a line that is gone by the next row.
    lastDate->text = text;
    lastDate->date = *date;
    lastDate->stamped = stamped.value_or(DrawTime{});
    return &*lastDate;
}

std::optional<DrawTime> RowReader::TimeOf(size_t column, std::string_view text) {
    // A day's draws come round again and again: a few texts kept catch them all.
    constexpr size_t kept = 4;
    std::vector<Time>& times = lastTimes[column];
    for (const Time& time : times)
        if (time.text == text) return time.time;
    auto time = ReadDrawTime(text);
    if (!time) return std::nullopt;
    // The text kept longest goes, even if it was matched a moment ago: after A, B, C and D, a
    // fifth text E pushes out A.
    if (times.size() == kept) times.erase(times.begin());
    times.push_back({std::string(text), *time});
    return time;
}

LineReading RowReader::Read(std::span<const std::string_view> fields, std::vector<LineDrawing>& drawings) {
    const HeaderColumns& header = columns.header;
    // Only empty fields beyond the header's width are dropped. With 5 names, a row of 7 fields
    // whose last is empty counts as 6 and is refused.
    size_t used = fields.size();
    while (used > columns.names.size() && fields[used - 1].empty()) --used;
    if (used > columns.names.size())
        return Bad(std::to_string(used) + " fields where the header names " + std::to_string(columns.names.size()));
    // A row shorter than the header reads as empty in its missing columns, so the checks for empty
    // cells below cover it.
    auto cell = [&](int index) {
        const auto i = static_cast<size_t>(index);
        return i < fields.size() ? fields[i] : std::string_view();
    };
    auto name = [&](int index) { return columns.names[static_cast<size_t>(index)]; };

    LineDrawing drawing;
    const std::string_view dateCell = cell(header.date);
    if (dateCell.empty()) return Bad("no date in column " + name(header.date));
    const Date* date = DateOf(dateCell);
    if (!date) {
        std::string reason = SeparatorLeftIn(dateCell, columns.separator);
        return Bad(reason.empty() ? Quoted(dateCell) + " is not a date" : reason);
    }
    drawing.date = date->date;
    // A column of draw times wins over a time that only stamps the date.
    if (header.drawTimes.empty()) drawing.draw = date->stamped;
    std::string_view firstTime;
    for (size_t k = 0; k < header.drawTimes.size(); ++k) {
        const std::string_view text = cell(header.drawTimes[k]);
        if (text.empty()) continue;
        auto time = TimeOf(k, text);
        if (!time) return Bad(Quoted(text) + " is not a draw time");
        // Empty cells were passed over above, so an empty firstTime means that no time has been
        // taken yet.
        if (firstTime.empty()) {
            drawing.draw = *time;
            firstTime = text;
        } else if (!MergeDrawTime(drawing.draw, *time)) {
            return Bad("two draw times, " + Quoted(firstTime) + " and " + Quoted(text));
        }
    }
    // Where the header has draw-time columns, one of them must be filled; a time stamped on the
    // date does not stand in.
    if (!header.drawTimes.empty() && firstTime.empty()) {
        std::string names;
        for (int index : header.drawTimes) names += (names.empty() ? "" : " or ") + name(index);
        return Bad("no draw time in column " + names);
    }

    LineReading reading;
    reading.outcome = LineReading::Outcome::drawings;
    const size_t before = drawings.size();
    std::string_view cells[4];  // a drawing has one column, or one for each of 3 or 4 digits
    for (size_t k = 0; k < columns.chosen.drawings.size(); ++k) {
        const DrawingColumn& column = columns.chosen.drawings[k];
        const std::span<std::string_view> read(cells, column.fields.size());
        bool empty = true;
        for (size_t d = 0; d < read.size(); ++d) {
            read[d] = cell(column.fields[d]);
            // Only a column with all its digit cells empty counts as empty; one filled in part
            // goes on to be read and judged.
            empty &= read[d].empty();
        }
        if (empty) {
            if (!columns.chosen.chosen) return Bad("no drawing in column " + column.name);
            // The outcome stays drawings even when each cell was empty and the row added none;
            // emptyCells tells the caller.
            ++reading.emptyCells;
            continue;
        }
        auto numbers = read.size() == 1 ? ReadDrawingField(read[0]) : ReadDigitFields(read);
        if (!numbers) {
            // Takes back what earlier columns of this row appended, so a row with an unreadable
            // cell gives no drawings.
            drawings.resize(before);
            if (read.size() == 1) return Bad(Quoted(read[0]) + " is not a drawing");
            std::string values;
            for (std::string_view value : read) values += (values.empty() ? "" : ", ") + Quoted(value);
            return Bad(values + " in " + column.name + " are not one digit each");
        }
        // The place among the chosen columns, not the field's index in the row. Date and draw time
        // stay as set above for each drawing of the row.
        drawing.column = static_cast<std::int16_t>(k);
        drawing.numbers = *numbers;
        drawings.push_back(drawing);
    }
    return reading;
}
