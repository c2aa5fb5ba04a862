/*
 * Writes game files to a test folder, loads a range of their records and compares the resulting
 * history with the bytes stored. A history is addressed by position, 0 to 3, and by the record's
 * number in the file, not its index in the range. Further checks cover damaged bytes, ranges
 * outside the file and ranges of thousands of records.
 */
#include <gtest/gtest.h>

#include "analysis/position_history.h"
#include "console/failure.h"
#include "drawing_sets.h"
#include "support/test_app.h"

using drawings::RunningDigits;
using drawings::UseRecords;

TEST(PositionHistory, ReadsPositionValues) {
    const std::pair<char, PositionValue> cases[] = {
        {'0', 0}, {'9', 9}, {'5', 5}, {'A', noNumber}, {'a', 0}, {' ', 0}, {'x', 0}, {'\0', 0},
    };
    for (auto [stored, value] : cases) EXPECT_EQ(ReadPositionValue(stored), value) << int(stored);
}

TEST(PositionHistory, LoadsTheRangeByPosition) {
    TestApp app;
    std::vector<Record> records = RunningDigits(5);
    // Index 3 is record 4, so the mark must come back at At(3, 4) and leave record 5 untouched.
    records[3].posD = noNumberMark;
    UseRecords(app, records);
    // A partial record behind the last one is never read.
    app.WriteFile("game.dmg", app.ReadFile("game.dmg") + "12/31/2");

    PositionHistory history = LoadPositionHistory(app.folder.path, "game.dmg", 2, 5);
    EXPECT_EQ(history.firstRecord, 2);
    EXPECT_EQ(history.rangeSize(), 4);
    EXPECT_EQ(history.lastRecord(), 5);
    EXPECT_EQ(history.At(0, 2), 1);
    EXPECT_EQ(history.At(0, 5), 4);
    EXPECT_EQ(history.At(3, 4), noNumber);
    EXPECT_EQ(history.At(3, 5), 0);
    // The seven trailing bytes do not count as a sixth record, so a range ending at 6 must fail.
    EXPECT_THROW(LoadPositionHistory(app.folder.path, "game.dmg", 1, 6), Failure);
}

TEST(PositionHistory, LoadReadsEveryByteAsReadPositionValue) {
    // Record b + 1 holds the byte b in all four positions: damaged bytes read as the frame reads them.
    TestApp app;
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        // Each record is 13 bytes: eight of date, four of numbers and one closing NUL.
        bytes += "01/01/24";
        bytes.append(4, static_cast<char>(b));
        bytes += '\0';
    }
    app.WriteFile("game.dmg", bytes);
    PositionHistory history = LoadPositionHistory(app.folder.path, "game.dmg", 1, 256);
    ASSERT_EQ(history.rangeSize(), 256);
    for (int b = 0; b < 256; ++b)
        for (int p = 0; p < positionCount; ++p)
            EXPECT_EQ(history.At(p, b + 1), ReadPositionValue(static_cast<char>(b))) << b << " " << p;
    EXPECT_EQ(history.At(0, 'A' + 1), noNumber);
    EXPECT_EQ(history.At(2, '7' + 1), 7);
    EXPECT_EQ(history.At(1, 0xFF + 1), 0);
    // The two range errors have different codes: 63 for a first record below 1, 62 for a last
    // record past the file's 256.
    EXPECT_EQ(FailureOf([&] { LoadPositionHistory(app.folder.path, "game.dmg", 0, 3); }), 63);
    EXPECT_EQ(FailureOf([&] { LoadPositionHistory(app.folder.path, "game.dmg", 200, 257); }), 62);
}

TEST(PositionHistory, LoadsLongRangesInOrder) {
    // Longer than one slice of the loader, so the slices must join up.
    TestApp app;
    const int count = 20000;
    UseRecords(app, RunningDigits(count));
    PositionHistory history = LoadPositionHistory(app.folder.path, "game.dmg", 3, count);
    ASSERT_EQ(history.rangeSize(), count - 2);
    for (std::int32_t r : {3, 8194, 8195, 8196, 16388, count}) {
        // Record r holds the number r - 1, units in position 0: record 8195 holds 8194, so
        // positions 0, 1 and 3 read 4, 9 and 8.
        const int i = r - 1;
        EXPECT_EQ(history.At(0, r), i % 10) << r;
        EXPECT_EQ(history.At(1, r), (i / 10) % 10) << r;
        EXPECT_EQ(history.At(3, r), (i / 1000) % 10) << r;
    }
}
