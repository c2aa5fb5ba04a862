/*
 * Formats integers from the last digit back in a small local array, then appends the finished
 * piece to the buffer, which flushes itself when full.
 */
#include "cli/output_buffer.h"

// Zero still gives one digit, as the loop tests after writing. No terminator is written.
char* WriteDigits(char* end, std::uint64_t value) {
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

OutputBuffer& OutputBuffer::Number(std::int64_t value) {
    char digits[24];
    char* end = digits + sizeof digits;
    const bool negative = value < 0;
    // Negating as unsigned keeps the lowest int64 value defined, whose positive form int64 cannot
    // hold.
    char* begin =
        WriteDigits(end, negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
    if (negative) *--begin = '-';
    return *this << std::string_view(begin, static_cast<size_t>(end - begin));
}

OutputBuffer& OutputBuffer::ZeroPadded(std::int64_t value, int width) {
    if (value < 0) return Number(value);
    char digits[24];
    char* end = digits + sizeof digits;
    char* begin = WriteDigits(end, static_cast<std::uint64_t>(value));
    while (end - begin < width) *--begin = '0';
    return *this << std::string_view(begin, static_cast<size_t>(end - begin));
}

OutputBuffer& OutputBuffer::Right(std::int64_t value, int width) {
    // The array bounds the padding: width may be at most 32.
    char digits[32];
    char* end = digits + sizeof digits;
    const bool negative = value < 0;
    char* begin =
        WriteDigits(end, negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
    if (negative) *--begin = '-';
    // In width 4, 42 gives "  42" and 12345 gives "%12345".
    if (end - begin > width)
        *--begin = '%';
    else
        while (end - begin < width) *--begin = ' ';
    return *this << std::string_view(begin, static_cast<size_t>(end - begin));
}
