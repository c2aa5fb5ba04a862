/*
 * Pins down how numbers and text become fixed-width screen fields, and how typed text becomes a
 * number. Templates of '#' set a minimum width that an oversized value breaks through, and a run
 * of values repeats one template. The simpler forms differ in the blanks around the digits.
 * Rounding goes to the even neighbour on a tie, in the templates as in RoundHalfEven.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/number_format.h"

// Each '#' and the point take one column, and the value is right-aligned in them. A value too wide
// is printed in full behind '%', so 100 in "##" takes four columns. A minus sign needs a column
// too, which is why -12 overflows "##" but fits "####".
TEST(FormatNumber, LaysOutTemplates) {
    const struct {
        const char* pattern;
        double value;
        const char* text;
    } cases[] = {
        {"###.#", 12.34, " 12.3"},     {"####", 5, "   5"},
        {"##", 100, "%100"},           {"###", 1234, "%1234"},
        {"###.#", 0.3, "  0.3"},       {"##.###", 0.125, " 0.125"},
        {"###  ", 7, "  7  "},         {"####", -12, " -12"},
        {"##", -12, "%-12"},           {"###.#", 100, "100.0"},
        {"###.#", 1000, "%1000.0"},    {"####", 2.5, "   2"},  // halves go to the even neighbour
        {"####", 3.5, "   4"},         {"###.#", 0.25, "  0.2"},
        {"###.#", -0.01, "  0.0"},  // no "-0.0"
        {"###", 32767 * 4, "%131068"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
}

// The blanks after the '#' belong to the template and are repeated for each value. 12000 in "####"
// prints as six characters, so what follows starts two columns further right; 123456 shifts it by
// three.
TEST(FormatNumber, ARunOfValuesGrowsByEachOverflow) {
    const struct {
        const char* pattern;
        std::vector<double> values;
        const char* text;
    } cases[] = {
        {"####      ", {2396, 12, 0}, "2396        12         0      "},
        // Five and six digits: the values behind move right, the blanks between stay.
        {"####      ", {12000, 2396, 5}, "%12000      2396         5      "},
        {"####      ", {5, 123456, 7}, "   5      %123456         7      "},
        {"###   ", {1437, 489}, "%1437   489   "},
        {"###  ", {1, 99999, 22}, "  1  %99999   22  "},
        {"##", {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumbers(c.pattern, c.values), c.text) << c.pattern << " " << c.values.size();
}

TEST(FormatNumber, TextFields) {
    EXPECT_EQ(FormatText("\\\\", "ABC"), "AB");
    EXPECT_EQ(FormatText("\\\\", "A"), "A ");
    EXPECT_EQ(FormatText(" \\\\", "XY"), " XY");
    EXPECT_EQ(FormatText("\\  \\", "ABCDEF"), "ABCD");
}

// The sign column is blank for zero and above. PlainNumber adds a blank behind, NumberText leaves
// that out, and TrimmedNumber drops the sign column as well.
TEST(NumberForms, PlainTextAndTrimmed) {
    const struct {
        long value;
        const char* plain;
        const char* text;
        const char* trimmed;
    } cases[] = {
        {7, " 7 ", " 7", "7"},
        {0, " 0 ", " 0", "0"},
        {250, " 250 ", " 250", "250"},
        {-12, "-12 ", "-12", "-12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlainNumber(c.value), c.plain) << c.value;
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
        EXPECT_EQ(TrimmedNumber(c.value), c.trimmed) << c.value;
    }
    EXPECT_EQ(SixDigits(42), "000042");
}

TEST(NumberForms, RoundsHalfToEven) {
    const std::pair<double, long> cases[] = {{2.5, 2},   {3.5, 4},  {-2.5, -2}, {12.5, 12},
                                             {40.5, 40}, {0.49, 0}, {2.51, 3}};
    for (auto [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

// Reading takes the longest number at the start and ignores the rest, so "1e" is 1 and "0x10"
// stops after its 0. Text with no number gives 0, and so does "inf".
TEST(NumberForms, ReadsTypedNumbers) {
    const std::pair<const char*, double> cases[] = {
        {"12", 12}, {"2.5", 2.5}, {"0002.5", 2.5}, {"", 0},   {"abc", 0},       {"7x", 7},  {" 3", 3},
        {"-4", -4}, {".5", 0.5},  {"1e2", 100},    {"1e", 1}, {"65537", 65537}, {"inf", 0}, {"0x10", 0},
    };
    for (auto [text, value] : cases) EXPECT_DOUBLE_EQ(ReadNumber(text), value) << text;
}
