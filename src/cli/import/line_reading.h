// One line of a download read as drawings: by its shape where no header names the columns, or
// by the columns its header names. Dates stay as written until the whole file is read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/import/draw_times.h"
#include "cli/import/drawing_dates.h"
#include "cli/import/drawing_numbers.h"
#include "cli/import/import_columns.h"
#include "cli/import/source_lines.h"

struct LineDrawing {
    WrittenDate date;
    DrawTime draw;
    std::int16_t column = 0;  // of the chosen columns
    DrawnNumbers numbers;
};

struct LineReading {
    enum class Outcome { drawings, noDate, bad } outcome = Outcome::noDate;
    std::string reason;  // for bad
    int emptyCells = 0;  // chosen columns without a drawing
};

// Fields before the date (a draw number, a game's name) are passed over, as are empty fields;
// after the date and an optional draw time (a name, a clock or a name then a clock) the next
// field, or the next three or four one-digit fields, must be the drawing. What follows is not
// looked at.
LineReading ReadLineByShape(std::span<const std::string_view> fields, std::vector<LineDrawing>& drawings);

struct RowColumns {
    HeaderColumns header;
    ChosenColumns chosen;
    std::vector<std::string> names;  // of the header's fields
    Separator separator = Separator::comma;
};

// Why a line split at separator has no date, where a field holds a date and then another
// separator, which the split left in it ("06/06/2000 ;" of a line split at tabs); "no date"
// for any other line.
std::string NoDateReason(std::span<const std::string_view> fields, Separator separator);

// Reads the rows under a header: the named columns only. More fields than the header names (a
// comma that moved the columns) make a bad line, empty ones at the end aside; fewer leave the
// missing cells empty. The dates and draw times read last are kept, since a download repeats
// them from row to row.
class RowReader {
public:
    explicit RowReader(RowColumns columns);
    LineReading Read(std::span<const std::string_view> fields, std::vector<LineDrawing>& drawings);

private:
    struct Date {
        std::string text;
        WrittenDate date;
        DrawTime stamped;
    };
    struct Time {
        std::string text;
        DrawTime time;
    };
    const Date* DateOf(std::string_view text);  // null when text is no date
    std::optional<DrawTime> TimeOf(size_t column, std::string_view text);

    RowColumns columns;
    std::optional<Date> lastDate;
    std::vector<std::vector<Time>> lastTimes;  // of each draw-time column, the few it has held
};
