// Dates as the command line reads them, from a downloaded history or an argument, and as game
// records store them.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/record.h"

// The years a two-digit year stands for: 19YY from 70 up, 20YY below.
inline constexpr int firstYear = 1970;
inline constexpr int lastYear = 2069;

// A date as written, before a file's order of day and month is known.
struct WrittenDate {
    // Small: a download's dates are all kept until its order of day and month is known.
    enum class Form : std::uint8_t { slash, iso, dot } form = Form::slash;
    std::uint8_t first = 0;  // slash: month or day; iso: month; dot: day
    std::uint8_t second = 0;
    std::int16_t year = 0;  // with its century

    // A slash date that can be read only one way (13/05/2026, 05/13/2026).
    bool OnlyDayFirst() const { return form == Form::slash && first > 12 && second <= 12; }
    bool OnlyMonthFirst() const { return form == Form::slash && second > 12 && first <= 12; }
    bool operator==(const WrittenDate&) const = default;
};

// "12/19/2026", "12/19/26", "2026-12-19", "19.12.2026"; nothing else in text.
std::optional<WrittenDate> ReadWrittenDate(std::string_view text);

// A date field of a download: the date, then perhaps a time after a blank or a "T"
// ("12/19/2026 12:00:00 AM", "2026-12-19T19:50"), which goes to timeText.
std::optional<WrittenDate> ReadDateField(std::string_view text, std::string_view& timeText);

// The calendar date, a slash date read day first when dayFirst. Empty, with the reason, when it
// is no such date or its year does not fit a game record's two digits.
std::optional<std::chrono::year_month_day> CalendarDate(const WrittenDate& date, bool dayFirst, std::string& reason);

// Why a slash date that reads only one way is refused where the file's order is dayFirst.
std::string_view DayMonthOrderReason(bool dayFirst);

// A date given on the command line, in the forms a source's dates take: a slash date is month
// first unless only the day-first reading is a date (13/05/2026). nullopt for other text and for
// a day the calendar does not have.
std::optional<std::chrono::year_month_day> ReadDate(std::string_view text);

// The date of a stored drawing ("MM/DD/YY" or a one-digit year), empty when the text is none.
// Month 2 may have day 29 in any year, as the add screen takes it; such a date still orders.
std::optional<std::chrono::year_month_day> StoredDrawingDate(const Record& record);

// MM/DD/YYYY, for messages.
std::string DateText(const std::chrono::year_month_day& date);
