/*
 * Reads typed keys into a row of cells on the screen, one cell per key, and gives back the text or
 * nullopt for Esc. The three public entry functions differ in the Field value they hand to Enter,
 * which runs the key loop and asks Accepts whether a key may go in. AskDigit builds on them with a
 * field of one cell and repeats the entry until the character lies in its range. A field ends on
 * Enter or as soon as its last cell is filled, so a one-cell field answers on the first accepted
 * key.
 */
#include "ui/entry_field.h"
#include "console/text.h"

#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "ui/status.h"

namespace {
enum class Field { digits, text, name };

// Enter deals with Esc, Enter and, past the first cell, Backspace and Left before it asks here. In
// the first cell those last two do arrive: a text field takes them as characters, the other two
// refuse them.
bool Accepts(Field field, const std::string& key) {
    switch (field) {
        case Field::digits: return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
        case Field::text: return key != keys::unknown;  // Esc and Enter are handled before the test
        case Field::name: {
            if (key.size() != 1) return false;
            unsigned char code = static_cast<unsigned char>(key[0]);
            // The range leaves out the blank (32), "!" (33) and the double quote (34), and ends at
            // "z" (122).
            return code >= 35 && code <= 122;
        }
    }
    return false;
}

// An extended key is two characters of the text but one cell of the field: it shows as its
// code 0, so neither the typing nor the redraw on Enter spills past the field's last cell.
std::string Shown(const std::string& key, bool upper) {
    if (keys::IsExtended(key)) return key.substr(0, 1);
    return upper ? UpperCase(key) : key;
}

std::optional<std::string> Enter(Field field, Console& console, int maxLen, int row, int col, int color) {
    std::string text;
    std::string shown;  // the field's cells, one per typed key
    // The bytes each key added to text, so that Backspace can take back a whole key. After "a" and
    // an extended key, text holds 3 bytes, shown 2 cells, and this 1 and 2.
    std::vector<size_t> keyLengths;
    console.SetColor(color);
    console.WriteAt(row, col, std::string(maxLen, '.'));
    bool showUpper = field != Field::digits;
    // d is the cell being typed, from 1, and moves in step with col. A refused key changes
    // neither, so the same cell is read again.
    for (int d = 1; d <= maxLen;) {
        // Adding 16 to the foreground makes the dot blink as the cursor; the plain colour is set
        // again before the key is shown.
        console.SetColor(color + 16);
        console.WriteLineAt(row, col, ".");
        console.MoveTo(row, col);
        console.SetColor(color);
        std::string key = console.WaitKey();
        if (key == keys::esc) return std::nullopt;
        if (key == keys::enter) {
            if (text.empty() && field != Field::name) {
                Beep(console);
                continue;
            }
            if (text.empty()) return text;
            int len = static_cast<int>(shown.size());
            // col has moved one cell per key, so col - len is the field's first cell. The text is
            // then moved to the right end behind dots: "ABC" in a field of 6 becomes "...ABC".
            console.MoveTo(row, col - len);
            console.Write(std::string(maxLen - len, '.'));
            console.WriteLine(shown);
            return text;
        }
        if (d > 1 && (key == keys::backspace || key == keys::left)) {
            // The blinking dot becomes a plain one before the cursor steps back; the next turn of
            // the loop puts a blinking dot over the erased character.
            console.WriteLineAt(row, col, ".");
            --col;
            --d;
            text.resize(text.size() - keyLengths.back());
            keyLengths.pop_back();
            shown.pop_back();
            continue;
        }
        if (!Accepts(field, key)) {
            Beep(console);
            continue;
        }
        std::string cell = Shown(key, showUpper);
        console.WriteLineAt(row, col, cell);
        text += key;
        shown += cell;
        keyLengths.push_back(key.size());
        ++col;
        ++d;
    }
    return text;
}
}  // namespace

std::optional<std::string> EnterDigits(Console& console, int maxLen, int row, int col, int color) {
    return Enter(Field::digits, console, maxLen, row, col, color);
}

std::optional<std::string> EnterText(Console& console, int maxLen, int row, int col, int color) {
    return Enter(Field::text, console, maxLen, row, col, color);
}

std::optional<std::string> EnterName(Console& console, int maxLen, int row, int col, int color) {
    return Enter(Field::name, console, maxLen, row, col, color);
}

std::optional<char> AskDigit(Console& console, const DigitField& field) {
    for (;;) {
        std::optional<std::string> typed;
        switch (field.keys) {
            case DigitKeys::digits: typed = EnterDigits(console, 1, field.row, field.col, field.color); break;
            case DigitKeys::anyKey: typed = EnterText(console, 1, field.row, field.col, field.color); break;
            case DigitKeys::orEmpty: typed = EnterName(console, 1, field.row, field.col, field.color); break;
        }
        if (!typed) return std::nullopt;
        // An empty answer can come from EnterName alone, since the other two refuse Enter on an
        // empty field. The blank replaces the cursor dot still standing in the cell.
        if (typed->empty()) {
            console.WriteAt(field.row, field.col, " ");
            return field.empty;
        }
        const char digit = (*typed)[0];
        // The size test turns away an extended key, which a text field returns as two bytes.
        if (typed->size() == 1 && digit >= field.low && digit <= field.high) return digit;
        Beep(console);
    }
}
