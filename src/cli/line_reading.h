// One line of a download read as drawings: by its shape where no header names the columns, or
// by the columns its header names. Dates stay as written until the whole file is read.
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/draw_times.h"
#include "cli/drawing_dates.h"
#include "cli/drawing_numbers.h"
#include "cli/import_columns.h"

struct LineDrawing {
    WrittenDate date;
    DrawTime draw;
    int column = 0;  // of the chosen columns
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
};

// A row under a header: the named columns only. More fields than the header names (a comma
// that moved the columns) make it a bad line, empty ones at the end aside; fewer leave the
// missing cells empty.
LineReading ReadRow(std::span<const std::string_view> fields, const RowColumns& columns,
                    std::vector<LineDrawing>& drawings);
