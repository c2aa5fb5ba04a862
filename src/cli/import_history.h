// Reading a drawing history from the text and CSV files players already have, and finding
// where a new download continues a game file. Pure functions: no files, no screen.
#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"

struct ImportedDrawing {
    std::chrono::year_month_day date;
    int drawTime = -1;             // minutes after midnight; -1 when the line names none
    std::array<char, 4> digits{};  // "0"-"9"; the fourth is noNumberMark for three numbers
    int numbers = 0;               // 3 or 4
    int line = 0;                  // in the source, from 1
};

struct BadLine {
    int line = 0;
    std::string text;  // the line, cut to 60 characters
    std::string reason;
};

struct ParsedHistory {
    std::vector<ImportedDrawing> drawings;  // oldest first: by date, then draw time
    std::vector<BadLine> badLines;          // in line order
    int numbers = 0;                        // 3 or 4; 0 when no line holds a drawing
};

// Each line is read on its own (comma, semicolon, tab or blanks; quotes as in CSV); a first
// line without a date is a header. Slash dates are month first unless the file's own dates
// show day first. A line is never guessed at: it is a drawing or a bad line with its reason,
// and so is a drawing whose count of numbers or day/month order differs from most of the file.
ParsedHistory ParseHistory(std::string_view text);

// The record the add screen writes for the drawing: MM/DD/YY, "A" in posD for three numbers.
Record GameRecordOf(const ImportedDrawing& drawing);

// The date of a stored drawing ("MM/DD/YY" or a one-digit year); a year of up to two digits
// is 19YY from 70 up and 20YY below. False when the text is no such date.
bool StoredDrawingDate(const Record& record, std::chrono::year_month_day& date);

// Where drawings (oldest first) continue a game file whose records are existing: the index of
// the first drawing after the file's last record, found by its date and numbers. agrees is
// false, with a reason, when the drawings hold that date but not that drawing.
struct AppendStart {
    bool agrees = true;
    std::size_t first = 0;
    std::string reason;
};
AppendStart FindAppendStart(const std::vector<Record>& existing, const std::vector<ImportedDrawing>& drawings);

// A date given on the command line, in the forms a source's dates take: a slash date is month
// first unless only the day-first reading is a date (13/05/2026). nullopt for other text and for
// a day the calendar does not have.
std::optional<std::chrono::year_month_day> ReadDate(std::string_view text);

// MM/DD/YYYY, for messages.
std::string DateText(const std::chrono::year_month_day& date);
