// A number typed into a field of a dialogue and asked for again until it lies within its bounds.
// The dialogues differ only in what the options below say.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

struct App;

// How the typed text becomes a number.
enum class NumberReading {
    // Whole digits only; any other character refuses the entry.
    digits,
    // Any text read as a number (text that starts with none reads as 0); the number as read must
    // lie within the bounds, and is then rounded half to even.
    numberInBounds,
    // Any text read as a number and rounded half to even; the whole number must lie within the
    // bounds.
    roundedInBounds,
};

// How the accepted number is written back over the field.
enum class NumberEcho {
    sixDigits,     // with leading zeros: 000042
    rightAligned,  // across the field's width, blanks before it
    typedText,     // the text as typed (the default's digits for Enter alone), "0" before it to the width
};

struct NumberField {
    int row = 0;
    int col = 0;
    int width = 6;  // the characters that can be typed
    std::int64_t low = 1;
    std::int64_t high = 1;
    // Taken for Enter on the empty field. A field with a default takes any text (EnterName), one
    // without only digits, and Enter on it empty is refused (EnterDigits).
    std::optional<std::int32_t> byDefault = std::nullopt;
    NumberReading reading = NumberReading::digits;
    NumberEcho echo = NumberEcho::sixDigits;
};

// Reads the field in 0 on 7, beeping at every entry out of bounds, and writes the accepted number
// back as echo says; nullopt when the user pressed Esc. The prompt on the status line is the
// caller's.
std::optional<std::int32_t> AskNumber(App& app, const NumberField& field);

// Digits typed into a record-number field read as a number in lo..hi, or nullopt; never
// wraps, whatever the length.
std::optional<std::int32_t> NumberInRange(std::string_view digits, std::int64_t lo, std::int64_t hi);
