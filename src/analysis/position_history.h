// The drawings of a range of a game file read into one array per position, and the loader
// that reads them in large blocks; every report computes from this.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "records/record.h"
#include "records/record_range.h"

struct App;

// The value of one stored position character: 0 to 9, or noNumber for the three-number mark.
// One byte, so a long range costs four bytes a drawing.
using PositionValue = std::int8_t;
constexpr PositionValue noNumber = 11;

// The reports walk the numbers 1, 2, ..., 9, 0 as indexes 1 to 10; index 10 stands for 0.
constexpr int numberCount = 10;
constexpr int positionCount = 4;  // A, B, C, D

// "0"-"9" give their digit, "A" gives noNumber, anything else reads as 0.
PositionValue ReadPositionValue(char stored);
// The index (1 to 10) a value counts under, or 0 for noNumber.
inline int NumberIndexOf(PositionValue value) { return value == 0 ? 10 : (value >= 1 && value <= 9 ? value : 0); }

// A drawing as one number below drawingCodeCount, for tables over every drawing there can be:
// the digits of A, B, C, D in base 11, where 0 to 9 stand for themselves and anything else
// (noNumber) for 10.
constexpr int drawingCodeBase = 11;
constexpr int drawingCodeCount = drawingCodeBase * drawingCodeBase * drawingCodeBase * drawingCodeBase;
inline int DrawingCode(PositionValue a, PositionValue b, PositionValue c, PositionValue d) {
    auto digit = [](PositionValue value) { return value >= 0 && value <= 9 ? value : 10; };
    return ((digit(a) * drawingCodeBase + digit(b)) * drawingCodeBase + digit(c)) * drawingCodeBase + digit(d);
}

// The drawings of records firstRecord..lastRecord, one array per position.
struct PositionHistory {
    std::int32_t firstRecord = 1;
    std::array<std::vector<PositionValue>, positionCount> positions;  // [p][r - firstRecord]

    std::int32_t rangeSize() const { return static_cast<std::int32_t>(positions[0].size()); }
    std::int32_t lastRecord() const { return firstRecord + rangeSize() - 1; }
    // position 0 = A .. 3 = D; record counted from 1 as in the file.
    PositionValue At(int position, std::int32_t record) const {
        return positions[static_cast<size_t>(position)][static_cast<size_t>(record - firstRecord)];
    }
    // A three-number game: the range's first drawing has no D. An empty range has all four.
    bool threeNumbers() const { return rangeSize() > 0 && At(3, firstRecord) == noNumber; }
};

// Adds the drawings behind those already held.
void AppendDrawings(PositionHistory& history, std::span<const Record> records);

// Reads records first..last of the game file name in folder in large blocks, straight into the
// four arrays; throws the file's failures (before sizing anything for a range past the end).
PositionHistory LoadPositionHistory(const std::filesystem::path& folder, std::string_view name, std::int32_t first,
                                    std::int32_t last);
