/*
 * Turns a Record into its 13 bytes and back, and reads a wheel's shape out of record 1.
 * EncodeRecord and DecodeRecord share one layout, dateText at 0-7, positions at 8-11 and the mark
 * at 12, so a change to one needs the same change in the other.
 */
#include "records/record.h"

#include <algorithm>

void Record::SetDate(std::string_view text) {
    // Blanks first, so a shorter text leaves nothing of the old date behind.
    dateText.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), dateText.size()), dateText.begin());
}

char& Record::Position(int index) {
    switch (index) {
        case 0: return posA;
        case 1: return posB;
        case 2: return posC;
        default: return posD;
    }
}

// The cast only reaches the other overload, which writes nothing, and the character is returned by
// value.
char Record::Position(int index) const { return const_cast<Record*>(this)->Position(index); }

std::string DrawingDate(int month, int day, std::string_view year) {
    auto twoDigits = [](int value) {
        std::string text = std::to_string(value);
        return text.size() < 2 ? "0" + text : text;
    };
    return twoDigits(month) + "/" + twoDigits(day) + "/" + std::string(year);
}

RecordBytes EncodeRecord(const Record& record) {
    RecordBytes bytes{};
    std::copy(record.dateText.begin(), record.dateText.end(), bytes.begin());
    bytes[8] = record.posA;
    bytes[9] = record.posB;
    bytes[10] = record.posC;
    bytes[11] = record.posD;
    bytes[12] = 0;
    return bytes;
}

void AppendRecordBytes(std::string& bytes, const Record& record) {
    const RecordBytes encoded = EncodeRecord(record);
    bytes.append(encoded.begin(), encoded.end());
}

Record DecodeRecord(const RecordBytes& bytes) {
    Record record;
    std::copy_n(bytes.begin(), 8, record.dateText.begin());
    record.posA = bytes[8];
    record.posB = bytes[9];
    record.posC = bytes[10];
    record.posD = bytes[11];
    record.deleteMark = bytes[12];
    return record;
}

WheelShape DecodeWheelShape(const Record& first) {
    WheelShape shape;
    std::copy_n(first.dateText.begin(), 4, shape.characters.begin());
    // Any character but a digit counts as 0, so "532z" gives amounts 5, 3, 2 and 0, while
    // characters keeps the "z".
    auto digit = [](char ch) { return ch >= '0' && ch <= '9' ? ch - '0' : 0; };
    shape.amountA = digit(shape.characters[0]);
    shape.amountB = digit(shape.characters[1]);
    shape.amountC = digit(shape.characters[2]);
    shape.amountD = digit(shape.characters[3]);  // "0" and "z" both give 0
    return shape;
}
