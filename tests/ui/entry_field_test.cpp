#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/keys.h"
#include "support/test_app.h"
#include "ui/entry_field.h"

namespace {
enum class Field { digits, text, name };

constexpr int fieldRow = 11;
constexpr int fieldCol = 20;
constexpr int fieldColor = 14;

std::optional<std::string> Call(Field field, App& app, int maxLen) {
    switch (field) {
        case Field::digits: return EnterDigits(app.console, maxLen, fieldRow, fieldCol, fieldColor);
        case Field::text: return EnterText(app.console, maxLen, fieldRow, fieldCol, fieldColor);
        case Field::name: return EnterName(app.console, maxLen, fieldRow, fieldCol, fieldColor);
    }
    return {};
}

// A case's result: waiting when the keys ran out before the field ended, escaped for Esc.
constexpr std::nullopt_t waiting = std::nullopt;
const std::optional<std::string> escaped = std::nullopt;

struct FieldCase {
    Field field;
    int maxLen;
    std::string_view keys;
    std::optional<std::optional<std::string>> result;
    std::string_view shown;  // the field's cells afterwards
    int blink;               // offset of the blinking cursor dot, -1 for none
    int beeps;
    int keysLeft;
};

const FieldCase fieldCases[] = {
    // Digits: the field ends by itself when full; Enter right-aligns a short entry.
    {Field::digits, 2, "123", "12", "12", -1, 0, 1},
    {Field::digits, 2, "1{Enter}", "1", ".1", -1, 0, 0},
    {Field::digits, 3, "{Enter}a {Bs}{Left}7{Enter}", "7", "..7", -1, 5, 0},
    {Field::digits, 4, "12{Bs}{Bs}{Bs}3{Enter}", "3", "...3", -1, 1, 0},
    // Text: upper case on the screen, typed case in the result.
    {Field::text, 8, "ab{Enter}", "ab", "......AB", -1, 0, 0},
    {Field::text, 8, "aB1!{Enter}", "aB1!", "....AB1!", -1, 0, 0},
    {Field::text, 8, "ab{Bs}", waiting, "A.......", 1, 0, 0},
    {Field::text, 8, "ab{Bs}{Enter}", "a", ".......A", -1, 0, 0},
    {Field::text, 8, "ab{Left}{Left}c{Enter}", "c", ".......C", -1, 0, 0},
    {Field::text, 3, "{Enter}xyz", "xyz", "XYZ", -1, 1, 0},
    // In the first position Backspace, Left and other extended keys are characters.
    {Field::text, 8, "{Bs}x{Enter}", "\bx", "......\bX", -1, 0, 0},
    // The extended key is two characters of the result but one cell of the field.
    {Field::text, 2, "{Left}x", std::string{'\0', 'K', 'x'}, std::string_view("\0X", 2), -1, 0, 0},
    {Field::text, 8, "a{Home}{Enter}", std::string{'a', '\0', 'G'}, std::string_view("......A\0", 8), -1, 0, 0},
    {Field::text, 8, "{Left}{Bs}{Bs}{Enter}", "\b", ".......\b", -1, 0, 0},
    // A key that matches nothing (an unknown sequence, Alt with a key) is refused in every field.
    {Field::text, 8, "a{Unknown}b{Enter}", "ab", "......AB", -1, 1, 0},
    {Field::digits, 2, "{Unknown}4{Enter}", "4", ".4", -1, 1, 0},
    {Field::name, 8, "{Unknown}{F11}{F12}q{Enter}", "q", ".......Q", -1, 3, 0},
    // Name: codes 35 to 122; Enter on an empty field returns "".
    {Field::name, 8, "{Enter}", "", "........", 0, 0, 0},
    {Field::name, 8, " !\"{{|}~{Left}{Bs}{F1}#z{Enter}", "#z", "......#Z", -1, 10, 0},
    {Field::name, 8, "a{Enter}", "a", ".......A", -1, 0, 0},
    {Field::name, 8, "ab{Bs}{Bs}{Enter}", "", "........", 0, 0, 0},
    // Esc at any point, the typed characters and the cursor staying on the screen.
    {Field::digits, 4, "12{Esc}", escaped, "12..", 2, 0, 0},
    {Field::text, 8, "{Esc}x", escaped, "........", 0, 0, 1},
    {Field::name, 8, "abc{Esc}", escaped, "ABC.....", 3, 0, 0},
};
}  // namespace

TEST(EntryField, AcceptsEditsAndEnds) {
    for (const auto& c : fieldCases) {
        SCOPED_TRACE(std::string(c.keys));
        TestApp app(c.keys);
        app.console.SetColor(3, 7);
        std::optional<std::optional<std::string>> result;
        bool finished = app.Run([&](App& a) { result = Call(c.field, a, c.maxLen); });
        EXPECT_EQ(finished, c.result.has_value());
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(app.Text(fieldRow, fieldCol, c.maxLen), c.shown);
        for (int i = 0; i < c.maxLen; ++i) {
            const Cell& cell = app.At(fieldRow, fieldCol + i);
            EXPECT_EQ(cell.fg, i == c.blink ? fieldColor + 16 : fieldColor) << "cell " << i;
            EXPECT_EQ(cell.bg, 7) << "cell " << i;  // the field keeps the background it was given
        }
        EXPECT_EQ(app.At(fieldRow, fieldCol + c.maxLen).code, ' ');
        EXPECT_EQ(app.terminal.Beeps(), c.beeps);
        int left = 0;
        while (app.terminal.KeysLeft() && !app.terminal.PollKey().empty()) ++left;
        EXPECT_EQ(left, c.keysLeft);
    }
}

namespace {
struct DigitCase {
    DigitField field;
    std::string_view keys;
    std::optional<char> result;  // nullopt: Esc
    char shown;                  // the cell afterwards
    int beeps;
};

constexpr DigitField oneToFive{.row = fieldRow, .col = fieldCol, .color = 4, .low = '1', .high = '5'};
constexpr DigitField anyKey{.row = fieldRow, .col = fieldCol, .color = 4, .keys = DigitKeys::anyKey};
constexpr DigitField orEmpty{.row = fieldRow, .col = fieldCol, .color = 0, .keys = DigitKeys::orEmpty, .empty = 'z'};

const DigitCase digitCases[] = {
    // A letter, Enter alone, and digits out of range each beep; the field is asked again.
    {oneToFive, "x{Enter}095", '5', '5', 4},
    {oneToFive, "3", '3', '3', 0},
    {oneToFive, "0{Esc}", std::nullopt, '.', 1},
    // Any key fills the cell, then beeps unless it is a digit; an extended key is no digit.
    {anyKey, "x{Left}{Bs}0", '0', '0', 3},
    // Enter on the empty cell gives the field's empty answer and blanks the cell.
    {orEmpty, "{Enter}", 'z', ' ', 0},
    {orEmpty, " a7", '7', '7', 2},
    {orEmpty, "{Esc}", std::nullopt, '.', 0},
};
}  // namespace

TEST(EntryField, DigitFieldAsksUntilADigitFits) {
    for (const auto& c : digitCases) {
        SCOPED_TRACE(std::string(c.keys));
        TestApp app(c.keys);
        app.console.SetColor(blackOnGrey);
        std::optional<std::optional<char>> result;
        EXPECT_TRUE(app.Run([&](App& a) { result = AskDigit(a.console, c.field); }));
        EXPECT_EQ(result, std::optional<std::optional<char>>(c.result));
        EXPECT_EQ(app.At(fieldRow, fieldCol).code, static_cast<unsigned char>(c.shown));
        EXPECT_EQ(app.terminal.Beeps(), c.beeps);
        EXPECT_FALSE(app.terminal.KeysLeft());
    }
}
