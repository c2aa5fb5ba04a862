// The three entry fields: a row of dots, a blinking dot for the cursor, editing only at the end.
// Each returns the typed text as typed (the screen shows it upper-cased where the field says
// so), or the Esc character when the user pressed Esc. col is the first cell of the field.
#pragma once
#include <string>

class Console;

// Digits only; Enter on an empty field is refused.
std::string EnterDigits(Console& console, int maxLen, int row, int col, int color);
// Any key but Esc and Enter; in the first position Backspace and extended keys are characters.
std::string EnterText(Console& console, int maxLen, int row, int col, int color);
// Codes 35 to 122; Enter on an empty field returns "".
std::string EnterName(Console& console, int maxLen, int row, int col, int color);
