// The drawing of a downloaded line, read from one field or from one digit a field, and the game
// record it becomes.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/import/draw_times.h"
#include "records/record.h"

struct DrawnNumbers {
    std::array<char, 4> digits{};  // "0"-"9"; the fourth is noNumberMark for three numbers
    std::uint8_t count = 0;        // 3 or 4
};

// "407", "4071", "4-0-7", "4 0 7", "4,0,7": three or four digits in one field.
std::optional<DrawnNumbers> ReadDrawingField(std::string_view text);

bool IsSingleDigit(std::string_view text);

// Three or four one-digit fields; a fourth that is empty leaves three numbers.
std::optional<DrawnNumbers> ReadDigitFields(std::span<const std::string_view> fields);

// "407", "4071": for messages.
std::string_view NumbersText(const DrawnNumbers& numbers);

struct ImportedDrawing {
    std::chrono::year_month_day date;
    DrawTime draw;            // none when the source names no draw time
    std::int16_t column = 0;  // of the columns chosen for a file of one column a drawing, from 0
    DrawnNumbers numbers;
    int line = 0;  // in the source, from 1
};

// The record the add screen writes for the drawing: MM/DD/YY, "A" in posD for three numbers.
Record GameRecordOf(const ImportedDrawing& drawing);
