// Numbers as the program writes them: templates, the plain form and the two text forms.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Nearest whole number, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int64_t RoundHalfEven(double value);

// "###.#" and the like: right-aligned digits, "%" and the full text when the value does not fit,
// characters other than "#" and "." copied as they stand.
std::string FormatNumber(std::string_view pattern, double value);
// Several values laid out in one write with one template, applied to each in turn: a value that
// overflows lengthens the text, and the values behind it move right by as much.
std::string FormatNumbers(std::string_view pattern, std::span<const double> values);

// A text field between two backslashes ("\\" takes two characters): cut or padded on the right.
std::string FormatText(std::string_view pattern, std::string_view text);

// Sign position, digits, one trailing blank: 7 -> " 7 ", -12 -> "-12 ".
std::string PlainNumber(std::int64_t value);
// Sign position and digits: 7 -> " 7".
std::string NumberText(std::int64_t value);
// Digits only, "-" for a negative value: 7 -> "7".
std::string TrimmedNumber(std::int64_t value);
// Record numbers: six digits with leading zeros (42 -> "000042").
std::string SixDigits(std::int64_t value);

// The numeric reading of typed text: leading blanks, a sign, digits, a fraction and an
// exponent; text that does not start with a number reads as 0 ("2.5x" -> 2.5, "x" -> 0).
double ReadNumber(std::string_view text);
