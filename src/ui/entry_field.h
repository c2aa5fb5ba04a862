// The three entry fields: a row of dots, a blinking dot for the cursor, editing only at the end.
// Each returns the typed text as typed (the screen shows it upper-cased where the field says
// so), or nullopt when the user pressed Esc. col is the first cell of the field.
#pragma once
#include <optional>
#include <string>

class Console;

// Digits only; Enter on an empty field is refused.
std::optional<std::string> EnterDigits(Console& console, int maxLen, int row, int col, int color);
// Any key but Esc and Enter; in the first position Backspace and extended keys are characters.
std::optional<std::string> EnterText(Console& console, int maxLen, int row, int col, int color);
// Codes 35 to 122; Enter on an empty field returns "".
std::optional<std::string> EnterName(Console& console, int maxLen, int row, int col, int color);

// Which entry field a one-digit field is read with, and so what the cell takes.
enum class DigitKeys {
    digits,   // EnterDigits: any other key beeps in the field
    anyKey,   // EnterText: any key shows in the cell; one that is no digit then beeps
    orEmpty,  // EnterName: and Enter on the empty cell is an answer
};

struct DigitField {
    int row = 0;
    int col = 0;
    int color = 0;  // the foreground; the background is the caller's
    char low = '0';
    char high = '9';
    DigitKeys keys = DigitKeys::digits;
    // What Enter on the empty cell gives (orEmpty only); the cell is blanked.
    char empty = ' ';
};

// One digit in low..high, asked again after a beep until one is; nullopt on Esc.
std::optional<char> AskDigit(Console& console, const DigitField& field);
