/*
 * Reads dates in slash, dash and dot forms, settles which part is the month, and writes dates out
 * for messages. For a download it works in two steps: ReadWrittenDate or ReadDateField keeps the
 * parts as written, and CalendarDate makes a date of them once the caller knows whether the file
 * puts the day first. ReadDate does both at once for a single date, with no file to go by.
 * StoredDrawingDate has a looser parser of its own for the text in game records. No state is kept
 * between calls.
 */
#include "cli/import/drawing_dates.h"

#include <cstdio>

#include "cli/import/source_lines.h"

namespace {
using std::chrono::year_month_day;

// A number of minDigits to maxDigits digits and nothing else.
std::optional<int> Number(std::string_view text, size_t minDigits, size_t maxDigits) {
    // The length limit also keeps value small, and a least length of 1 refuses an empty part.
    if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char ch : text) {
        if (!IsDigit(ch)) return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

int FullYear(int year, size_t digits) {
    // The digits written decide, not the value: "69" becomes 2069 and "70" 1970, while a year
    // written "0069" stays 69.
    if (digits > 2) return year;
    return year >= 70 ? 1900 + year : 2000 + year;
}

year_month_day Ymd(int year, int month, int day) {
    // Checks nothing; callers bound month and day first, and ask ok() where the day must exist in
    // its month.
    return year_month_day(std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                          std::chrono::day(static_cast<unsigned>(day)));
}
}  // namespace

namespace {
// The date at the start of text: three runs of digits with the same mark between them, read in
// one pass since every line of a download has one. end is where it stops.
std::optional<WrittenDate> ReadDateAtStart(std::string_view text, size_t& end) {
    int parts[3];
    size_t digits[3];
    char mark = 0;
    size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        // A run stops after four digits, so a fifth is left at end, where both callers refuse it:
        // "12/19/20261" is no date.
        const size_t start = i;
        int value = 0;
        while (i < text.size() && i - start < 4 && IsDigit(text[i])) value = value * 10 + (text[i++] - '0');
        parts[k] = value;
        digits[k] = i - start;
        if (k == 2) break;
        if (i == text.size()) return std::nullopt;
        const char ch = text[i++];
        // The first mark may be any of the three, the second must equal it: "12/19-2026" fails.
        if (k == 1 ? ch != mark : ch != '/' && ch != '-' && ch != '.') return std::nullopt;
        mark = ch;
    }
    end = i;
    auto made = [](WrittenDate::Form form, int first, int second, int year) {
        // The narrow types hold every value only because the digit counts are checked before each
        // call: at most 99 for first and second, 9999 for the year.
        return WrittenDate{form, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second),
                           static_cast<std::int16_t>(year)};
    };
    auto fits = [&](int k, size_t least, size_t most) { return digits[k] >= least && digits[k] <= most; };
    if (mark == '/') {
        if (!fits(0, 1, 2) || !fits(1, 1, 2) || !(digits[2] == 2 || digits[2] == 4)) return std::nullopt;
        return made(WrittenDate::Form::slash, parts[0], parts[1], FullYear(parts[2], digits[2]));
    }
    if (mark == '-') {
        if (!fits(0, 4, 4) || !fits(1, 1, 2) || !fits(2, 1, 2)) return std::nullopt;
        return made(WrittenDate::Form::iso, parts[1], parts[2], parts[0]);
    }
    if (!fits(0, 1, 2) || !fits(1, 1, 2) || !fits(2, 4, 4)) return std::nullopt;
    return made(WrittenDate::Form::dot, parts[0], parts[1], parts[2]);
}
}  // namespace

std::optional<WrittenDate> ReadWrittenDate(std::string_view text) {
    size_t end = 0;
    auto date = ReadDateAtStart(text, end);
    // Empty text passes this test with end still 0, but date is nullopt then.
    if (end != text.size()) return std::nullopt;
    return date;
}

std::optional<WrittenDate> ReadDateField(std::string_view text, std::string_view& timeText) {
    size_t end = 0;
    auto date = ReadDateAtStart(text, end);
    timeText = {};
    if (!date || end == text.size()) return date;
    // One character parts date and time, a blank or a capital T; any other means the field is no
    // date. timeText is a view into text, so it lasts only as long as the characters of text do.
    if (!IsBlank(text[end]) && text[end] != 'T') return std::nullopt;
    timeText = TrimBlanks(text.substr(end + 1));
    return date;
}

// dayFirst is the order of the file, so the wording names the opposite order for the refused date.
std::string_view DayMonthOrderReason(bool dayFirst) {
    return dayFirst ? "month before day, where the rest of the file has the day first"
                    : "day before month, where the rest of the file has the month first";
}

std::optional<year_month_day> CalendarDate(const WrittenDate& date, bool dayFirst, std::string& reason) {
    int month = date.first, day = date.second;
    if (date.form == WrittenDate::Form::dot || (date.form == WrittenDate::Form::slash && dayFirst))
        std::swap(month, day);
    // Comes before the range checks so that 05/13/2026 in a day-first file is told as a wrong
    // order and not as "no such date". 13/13/2026 reads neither way and falls through to that
    // reason.
    if (dayFirst ? date.OnlyMonthFirst() : date.OnlyDayFirst()) {
        reason = DayMonthOrderReason(dayFirst);
        return std::nullopt;
    }
    // Records keep two digits of the year, so 1969 would be stored as 69 and read back as 2069.
    if (date.year < firstYear || date.year > lastYear) {
        reason = "year " + std::to_string(date.year) + " does not fit a two-digit year (1970-2069)";
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || !Ymd(date.year, month, day).ok()) {
        reason = "no such date";
        return std::nullopt;
    }
    return Ymd(date.year, month, day);
}

std::optional<year_month_day> ReadDate(std::string_view text) {
    auto written = ReadWrittenDate(TrimBlanks(text));
    if (!written) return std::nullopt;
    int month = written->first, day = written->second;
    // 13/05/2026 is swapped to month 5, day 13, while 05/06/2026 stays May 6. Unlike CalendarDate,
    // no range of years is applied here.
    if (written->form == WrittenDate::Form::dot || written->OnlyDayFirst()) std::swap(month, day);
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const year_month_day date = Ymd(written->year, month, day);
    if (!date.ok()) return std::nullopt;
    return date;
}

std::optional<year_month_day> StoredDrawingDate(const Record& record) {
    const std::string_view text = TrimBlanks(std::string_view(record.dateText.data(), record.dateText.size()));
    const size_t one = text.find('/');
    // Without the first slash the search must not go on: npos + 1 wraps to 0 and would start again
    // at the beginning.
    const size_t two = one == std::string_view::npos ? one : text.find('/', one + 1);
    if (two == std::string_view::npos) return std::nullopt;
    const auto month = Number(text.substr(0, one), 1, 2);
    const auto day = Number(text.substr(one + 1, two - one - 1), 1, 2);
    const std::string_view yearText = text.substr(two + 1);
    const auto year = Number(yearText, 1, 4);
    if (!month || !day || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
    // Returned without asking ok(), so 02/29/25 gives a date that compares in order but is not
    // ok(); callers must not count on a real calendar day.
    return Ymd(FullYear(*year, yearText.size()), *month, *day);
}

std::string DateText(const year_month_day& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}
