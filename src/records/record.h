// The 13-byte record shared by game, bet and wheel files: 8 bytes of dateText, the four
// position characters and the delete mark. Encoding and decoding only.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "disk/data_file.h"  // recordSize

using RecordBytes = std::array<char, recordSize>;

struct Record {
    std::array<char, 8> dateText{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    char posA = ' ';
    char posB = ' ';
    char posC = ' ';
    char posD = ' ';
    char deleteMark = 0;  // as read; every writer stores 0

    std::string Date() const { return std::string(dateText.begin(), dateText.end()); }
    // Left-aligned, padded with blanks, cut to 8.
    void SetDate(std::string_view text);
    char& Position(int index);  // 0 = A .. 3 = D
    char Position(int index) const;
    bool operator==(const Record&) const = default;
};

// One layout, three readings: a drawing, a ticket, a wheel line.
using GameRecord = Record;
using BetRecord = Record;
using WheelRecord = Record;

// "A" in posD: the drawing or ticket has no fourth position.
constexpr char noNumberMark = 'A';

// A drawing's dateText: month and day as two digits, the year as typed ("03/07/5" for 3, 7, "5").
std::string DrawingDate(int month, int day, std::string_view year);

RecordBytes EncodeRecord(const Record& record);  // the delete mark is always written as 0
// EncodeRecord appended to bytes, for a file built whole in memory.
void AppendRecordBytes(std::string& bytes, const Record& record);
Record DecodeRecord(const RecordBytes& bytes);

// A wheel's shape, from the dateText of its record 1.
struct WheelShape {
    int amountA = 0;
    int amountB = 0;
    int amountC = 0;
    int amountD = 0;                   // 0 when the fourth character is "0" or "z"
    std::array<char, 4> characters{};  // as stored, for the prompts
};
WheelShape DecodeWheelShape(const Record& first);
