/*
 * Reads the three or four digits of a drawing, from one field or from a field per digit, and turns
 * a finished drawing into a game record. Both readers fill DrawnNumbers the same way, with
 * noNumberMark in the fourth place when there are three digits, and WriteRecord relies on that, as
 * it copies every place.
 */
#include "cli/import/drawing_numbers.h"

#include <algorithm>

#include "cli/import/source_lines.h"

std::optional<DrawnNumbers> ReadDrawingField(std::string_view text) {
    DrawnNumbers numbers;
    int count = 0;
    const bool separated = text.find_first_not_of("0123456789") != std::string_view::npos;
    bool wantDigit = true;
    for (char ch : text) {
        if (IsDigit(ch)) {
            if (!wantDigit || count == 4) return std::nullopt;
            numbers.digits[static_cast<size_t>(count++)] = ch;
            // In "1234" a digit may always follow; in "1-2-3" a separator must come first, so
            // "12-34" is refused.
            wantDigit = !separated;
        } else if (ch == '-' || ch == ',' || IsBlank(ch)) {
            // A blank may follow another separator, as in "1, 2, 3", but "1 - 2", "1,,2" and a
            // leading blank are refused.
            if (wantDigit && !(IsBlank(ch) && count > 0)) return std::nullopt;
            wantDigit = true;
        } else {
            return std::nullopt;
        }
    }
    // At the end wantDigit equals separated only after a trailing separator, as in "1-2-3-".
    if (count < 3 || wantDigit == separated) return std::nullopt;
    numbers.count = count;
    if (count == 3) numbers.digits[3] = noNumberMark;
    return numbers;
}

bool IsSingleDigit(std::string_view text) { return text.size() == 1 && IsDigit(text[0]); }

std::optional<DrawnNumbers> ReadDigitFields(std::span<const std::string_view> fields) {
    size_t count = fields.size();
    if (count == 4 && fields[3].empty()) count = 3;
    if (count != 3 && count != 4) return std::nullopt;
    DrawnNumbers numbers;
    for (size_t i = 0; i < count; ++i) {
        if (!IsSingleDigit(fields[i])) return std::nullopt;
        numbers.digits[i] = fields[i][0];
    }
    numbers.count = static_cast<int>(count);
    if (count == 3) numbers.digits[3] = noNumberMark;
    return numbers;
}

std::string_view NumbersText(const DrawnNumbers& numbers) {
    // A view into numbers, which must outlive it; the mark in the fourth place is left out.
    return std::string_view(numbers.digits.data(), static_cast<size_t>(numbers.count));
}

namespace {
// The 13 bytes of the drawing's record, as the add screen writes them.
void WriteRecord(const ImportedDrawing& drawing, char* out) {
    const auto month = static_cast<unsigned>(drawing.date.month());
    const auto day = static_cast<unsigned>(drawing.date.day());
    // 2026 is kept as 26, which FullYear turns back into 2026 for the years CalendarDate lets
    // through.
    const auto year = static_cast<unsigned>(static_cast<int>(drawing.date.year()) % 100);
    auto digit = [](unsigned value) { return static_cast<char>('0' + value); };
    const char date[8] = {digit(month / 10), digit(month % 10), '/', digit(day / 10), digit(day % 10), '/',
                          digit(year / 10),  digit(year % 10)};
    std::copy(date, date + 8, out);
    std::copy(drawing.numbers.digits.begin(), drawing.numbers.digits.end(), out + 8);
    out[12] = 0;
}
}  // namespace

Record GameRecordOf(const ImportedDrawing& drawing) {
    RecordBytes bytes;
    WriteRecord(drawing, bytes.data());
    return DecodeRecord(bytes);
}
