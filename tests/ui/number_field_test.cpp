#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "support/test_app.h"
#include "ui/number_field.h"

namespace {
constexpr int row = 10;
constexpr int col = 20;

struct NumberCase {
    NumberField field;
    std::string_view keys;
    std::optional<std::int32_t> result;  // nullopt: Esc
    std::string_view shown;              // the field afterwards
    long beeps;
};

NumberField Field(std::int64_t low, std::int64_t high, std::optional<std::int32_t> byDefault, NumberReading reading,
                  NumberEcho echo = NumberEcho::sixDigits, int width = 6) {
    return {row, col, width, low, high, byDefault, reading, echo};
}

const NumberCase numberCases[] = {
    // Digits without a default: letters and Enter on the empty field are refused as they are typed.
    {Field(1, 50, std::nullopt, NumberReading::digits), "x{Enter}51{Enter}7{Enter}", 7, "000007", 3},
    {Field(1, 50, std::nullopt, NumberReading::digits), "{Esc}", std::nullopt, "......", 0},
    // Digits with a default: any text can be typed, only whole digits in the bounds are taken.
    {Field(1, 50, 50, NumberReading::digits), "2.5{Enter}{Enter}", 50, "000050", 1},
    {Field(3, 50, 1, NumberReading::digits), "{Enter}3{Enter}", 3, "000003", 1},  // a default out of bounds beeps
    // A number checked as read, then rounded: 4.9 is below 5; the field shows what was typed.
    {Field(5, 10, 10, NumberReading::numberInBounds, NumberEcho::typedText), "4.9{Enter}5.5{Enter}", 6, "0005.5", 1},
    {Field(1, 10, 10, NumberReading::numberInBounds, NumberEcho::typedText), "abc{Enter}{Enter}", 10, "000010", 1},
    {Field(1, 10, 1, NumberReading::numberInBounds), "2.5{Enter}", 2, "000002", 0},
    {Field(1, 10, 1, NumberReading::numberInBounds), "9e999{Enter}1e1{Enter}", 10, "000010", 1},
    // Rounded first, then checked: 4.9 counts as 5.
    {Field(5, 10, 10, NumberReading::roundedInBounds), "4.4{Enter}4.9{Enter}", 5, "000005", 1},
    {Field(1, 10, 10, NumberReading::roundedInBounds), "10.4{Enter}", 10, "000010", 0},
    // Four digits right-aligned; a full field ends without Enter.
    {Field(1, 1000, std::nullopt, NumberReading::digits, NumberEcho::rightAligned, 4), "0{Enter}100107{Enter}", 7,
     "   7", 2},
};
}  // namespace

TEST(NumberField, ReadsChecksAndShowsAsItsOptionsSay) {
    for (const auto& c : numberCases) {
        TestApp t(c.keys);
        t.console.SetColor(whiteOnBlue);  // whatever the caller left: the field is typed in 0 on 7
        std::optional<std::int32_t> result{-1};
        ASSERT_TRUE(t.Run([&](App& app) { result = AskNumber(app, c.field); })) << c.keys;
        EXPECT_EQ(result, c.result) << c.keys;
        EXPECT_EQ(t.Text(row, col, c.field.width), c.shown) << c.keys;
        const Cell& last = t.At(row, col + c.field.width - 1);
        EXPECT_EQ(last.fg, 0) << c.keys;
        EXPECT_EQ(last.bg, 7) << c.keys;
        EXPECT_EQ(t.terminal.Beeps(), c.beeps) << c.keys;
    }
}

TEST(NumberField, DigitsNeverWrapIntoTheBounds) {
    EXPECT_EQ(NumberInRange("4294967297", 1, 10), std::nullopt);  // 2^32 + 1
    EXPECT_EQ(NumberInRange("0000000000007", 1, 10), 7);
    EXPECT_EQ(NumberInRange("", 0, 10), std::nullopt);
    EXPECT_EQ(NumberInRange("1a", 0, 99), std::nullopt);
}
