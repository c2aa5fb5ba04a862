/*
 * Lays out numbers and text in templates, writes whole numbers in fixed forms, and reads typed
 * text back as a number. FormatNumber does the main work: it finds the first field in the pattern,
 * prints the value with that many decimals, then pads or marks the result. FormatNumbers repeats
 * this for each value and joins the results. No state is kept between calls.
 */
#include "console/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The rounded value must fit in 64 bits, as the conversion is undefined beyond that. The cast
// alone would cut 2.7 to 2.
std::int64_t RoundHalfEven(double value) {
    // nearbyint follows the default rounding mode, which rounds ties to even.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::string FormatNumber(std::string_view pattern, double value) {
    size_t start = pattern.find_first_of("#.");
    if (start == std::string_view::npos) return std::string(pattern);
    size_t stop = pattern.find_first_not_of("#.", start);
    if (stop == std::string_view::npos) stop = pattern.size();
    std::string_view field = pattern.substr(start, stop - start);

    size_t point = field.find('.');
    int decimals = point == std::string_view::npos ? 0 : static_cast<int>(field.size() - point - 1);
    int intDigits = static_cast<int>(point == std::string_view::npos ? field.size() : point);

    // The largest double has 309 digits before the point, so with sign, point and terminator there
    // is room for 88 decimals.
    char buffer[400];
    // %f rounds the exact binary value, ties to even.
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string digits = buffer;
    // A small negative value can round to zero: -0.2 in "##" prints as "-0" and becomes "0".
    if (digits.find_first_of("123456789") == std::string::npos && digits[0] == '-') digits.erase(0, 1);
    if (intDigits == 0) {
        // No digit position before the point: no "0" is written there.
        size_t zero = digits.find("0.");
        // With ".##", 0.5 goes from "0.50" to ".50"; the look at the character before keeps the 0
        // in "10.50".
        if (zero != std::string::npos && zero + 2 <= digits.size() && (zero == 0 || digits[zero - 1] == '-'))
            digits.erase(zero, 1);
    }
    std::string out(pattern.substr(0, start));
    // A minus sign takes up a position: in "##", -5 fits but -12 becomes "%-12".
    if (digits.size() > field.size())
        out += "%" + digits;
    else
        out += std::string(field.size() - digits.size(), ' ') + digits;
    // Only the first field is filled; a later "#" is copied as it stands.
    out += pattern.substr(stop);
    return out;
}

std::string FormatNumbers(std::string_view pattern, std::span<const double> values) {
    std::string text;
    for (double value : values) text += FormatNumber(pattern, value);
    return text;
}

std::string FormatText(std::string_view pattern, std::string_view text) {
    size_t open = pattern.find('\\');
    if (open == std::string_view::npos) return std::string(pattern);
    size_t close = pattern.find('\\', open + 1);
    // A lone backslash makes a field one character wide.
    if (close == std::string_view::npos) close = open;
    size_t width = close - open + 1;
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return std::string(pattern.substr(0, open)) + field + std::string(pattern.substr(close + 1));
}

std::string NumberText(std::int64_t value) { return value < 0 ? std::to_string(value) : " " + std::to_string(value); }

std::string PlainNumber(std::int64_t value) { return NumberText(value) + " "; }

std::string TrimmedNumber(std::int64_t value) { return std::to_string(value); }

std::string SixDigits(std::int64_t value) {
    char buffer[32];
    // Six is a minimum width: 1234567 keeps all seven digits. The sign counts towards it, so -42
    // gives "-00042".
    std::snprintf(buffer, sizeof buffer, "%06lld", static_cast<long long>(value));
    return buffer;
}

double ReadNumber(std::string_view text) {
    size_t i = 0;
    auto digitAt = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Only accepted characters are collected, which keeps strtod from reading "inf" or
    // hexadecimal: "0x10" gives 0.
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
    bool any = false;
    while (digitAt(i)) {
        number += text[i++];
        any = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (digitAt(i)) {
            number += text[i++];
            any = true;
        }
    }
    // A sign or point without a digit, as in "-.", is no number.
    if (!any) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        size_t k = i + 1;
        // strtod does not know "d" as an exponent letter, so "1d3" is passed on as "1e3", which is
        // 1000.
        std::string exponent = "e";
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) exponent += text[k++];
        // An exponent without digits is left out: "2e+" reads as 2.
        if (digitAt(k)) {
            while (digitAt(k)) exponent += text[k++];
            number += exponent;
        }
    }
    return std::strtod(number.c_str(), nullptr);
}
