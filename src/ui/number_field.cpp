/*
 * Asks for a number in a dialogue field until the entry can be read within its bounds, then writes
 * it back over the field. AskNumber gets the text from an entry field, ReadEntry turns it into a
 * number or refuses it, and Echo forms the text to show. Refused entries beep and start the field
 * afresh.
 */
#include "ui/number_field.h"

#include <cmath>
#include <limits>
#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "ui/app.h"
#include "ui/entry_field.h"
#include "ui/status.h"

namespace {
// The bounds are 64-bit but the result is 32-bit, so low and high must themselves fit in 32 bits
// for the casts to keep the value.
std::optional<std::int32_t> ReadEntry(const NumberField& field, const std::string& entry) {
    switch (field.reading) {
        case NumberReading::digits: return NumberInRange(entry, field.low, field.high);
        case NumberReading::numberInBounds: {
            // Checked as read, before narrowing, so no number too large for the field wraps into it.
            const double value = ReadNumber(entry);
            // Written as a negated "within", so a value that is not a number is refused too. With
            // bounds 1 to 100, 0.6 and 100.4 are both refused here.
            if (!(value >= static_cast<double>(field.low) && value <= static_cast<double>(field.high)))
                return std::nullopt;
            return static_cast<std::int32_t>(RoundHalfEven(value));
        }
        case NumberReading::roundedInBounds: {
            const double value = ReadNumber(entry);
            // Keeps the value well inside 64 bits before it is rounded.
            if (!std::isfinite(value) || std::abs(value) >= 1e15) return std::nullopt;
            const std::int64_t number = RoundHalfEven(value);
            // The bounds apply after rounding: with 1 to 100, 0.6 is taken as 1 and 100.4 as 100.
            if (number < field.low || number > field.high) return std::nullopt;
            return static_cast<std::int32_t>(number);
        }
    }
    return std::nullopt;
}

std::string Echo(const NumberField& field, std::string entry, std::int32_t number) {
    const auto width = static_cast<size_t>(field.width);
    switch (field.echo) {
        case NumberEcho::sixDigits: return SixDigits(number);
        case NumberEcho::rightAligned: entry = std::to_string(number); break;
        case NumberEcho::typedText: break;
    }
    const char fill = field.echo == NumberEcho::typedText ? '0' : ' ';
    // At width 6 a right-aligned 42 gets four blanks before it, and a typed "2.5" shows as
    // "0002.5" though the number returned is 2. Text already as wide as the field stays whole.
    if (entry.size() < width) entry.insert(0, width - entry.size(), fill);
    return entry;
}
}  // namespace

std::optional<std::int32_t> AskNumber(App& app, const NumberField& field) {
    Console& console = app.console;
    for (;;) {
        // The entry field sets a foreground alone, so the grey background has to be in place
        // before each try.
        console.SetColor(blackOnGrey);
        const std::optional<std::string> typed = field.byDefault
                                                     ? EnterName(console, field.width, field.row, field.col, 0)
                                                     : EnterDigits(console, field.width, field.row, field.col, 0);
        if (!typed) return std::nullopt;
        // The default goes through ReadEntry like typed text, so it must lie within the bounds or
        // Enter is refused.
        const std::string entry = typed->empty() && field.byDefault ? std::to_string(*field.byDefault) : *typed;
        if (const auto number = ReadEntry(field, entry)) {
            console.SetColor(blackOnGrey);
            console.WriteAt(field.row, field.col, Echo(field, entry, *number));
            return number;
        }
        Beep(console);
    }
}

std::optional<std::int32_t> NumberInRange(std::string_view digits, std::int64_t lo, std::int64_t hi) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
        // Tested after each digit: value is at most 2147483647 before the next multiplication, so
        // the 64-bit sum can't overflow. Leading zeros do no harm; "000042" reads as 42.
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    if (value < lo || value > hi) return std::nullopt;
    return static_cast<std::int32_t>(value);
}
