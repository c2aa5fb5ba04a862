/*
 * Pins down the 13 bytes of a record: eight for the date, four for the positions and one for the
 * delete mark. Records built from text are encoded and compared with literal bytes, and the same
 * bytes are decoded again, so a changed layout fails here even if it still round-trips.
 */
#include <gtest/gtest.h>

#include <string>

#include "records/record.h"

namespace {
std::string Bytes(const Record& record) {
    RecordBytes bytes = EncodeRecord(record);
    return std::string(bytes.begin(), bytes.end());
}

// The text must hold at least 13 characters, because that many are copied without looking at its
// length.
RecordBytes FromText(std::string_view text) {
    RecordBytes bytes{};
    std::copy_n(text.begin(), recordSize, bytes.begin());
    return bytes;
}

Record Make(std::string_view date, std::string_view positions) {
    Record record;
    record.SetDate(date);
    for (int i = 0; i < 4; ++i) record.Position(i) = positions[static_cast<size_t>(i)];
    return record;
}
}  // namespace

TEST(RecordLayout, ExactBytesOfTheThreeKinds) {
    using namespace std::string_literals;
    const struct {
        const char* what;
        Record record;
        std::string bytes;
    } cases[] = {
        {"four-number drawing", Make(DrawingDate(3, 7, "5"), "1234"), "03/07/5 1234\0"s},
        {"three-number drawing", Make(DrawingDate(12, 31, "99"), "007A"), "12/31/99007A\0"s},
        {"ticket, date left blank", Make("", "5678"), "        5678\0"s},
        {"ticket from a wheel without D", Make("", "905 "), "        905 \0"s},
        {"wheel shape and first line", Make("322z", "121A"), "322z    121A\0"s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bytes(c.record), c.bytes) << c.what;
        EXPECT_EQ(DecodeRecord(FromText(c.bytes)), c.record) << c.what;
    }
}

TEST(RecordLayout, DeleteMarkIsReadButNeverWritten) {
    Record record = Make("01/02/03", "9999");
    record.deleteMark = 'y';
    EXPECT_EQ(Bytes(record).back(), '\0');

    // A file from elsewhere reads as it is, mark included.
    Record read =
        DecodeRecord(FromText("ab\x01\xFF"
                              "cdefWXYZy"));
    // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
    // and c, d, e and f are such digits.
    EXPECT_EQ(read.Date(),
              "ab\x01\xFF"
              "cdef");
    EXPECT_EQ(std::string({read.posA, read.posB, read.posC, read.posD}), "WXYZ");
    EXPECT_EQ(read.deleteMark, 'y');
}

TEST(RecordLayout, DatesArePaddedCutAndBuilt) {
    Record record;
    record.SetDate("03/07/5");
    EXPECT_EQ(record.Date(), "03/07/5 ");
    record.SetDate("12/31/1999");
    EXPECT_EQ(record.Date(), "12/31/19");
    record.SetDate("");
    EXPECT_EQ(record.Date(), "        ");

    // Month and day are filled to two digits while the year stays as given, so "5" yields 03/07/5,
    // only seven characters; SetDate pads the eighth.
    const struct {
        int month, day;
        const char* year;
        const char* date;
    } dates[] = {
        {3, 7, "5", "03/07/5"}, {12, 31, "99", "12/31/99"}, {1, 10, "0", "01/10/0"}, {11, 9, "05", "11/09/05"}};
    for (const auto& d : dates) EXPECT_EQ(DrawingDate(d.month, d.day, d.year), d.date) << d.date;
}

TEST(RecordLayout, WheelShapeFromRecordOne) {
    const struct {
        const char* date;
        int a, b, c, d;
    } cases[] = {
        {"322z    ", 3, 2, 2, 0},  // D left empty
        {"9990    ", 9, 9, 9, 0},  // D given as 0
        {"1234    ", 1, 2, 3, 4},
    };
    for (const auto& c : cases) {
        WheelShape shape = DecodeWheelShape(Make(c.date, "111A"));
        EXPECT_EQ(shape.amountA, c.a) << c.date;
        EXPECT_EQ(shape.amountB, c.b) << c.date;
        EXPECT_EQ(shape.amountC, c.c) << c.date;
        EXPECT_EQ(shape.amountD, c.d) << c.date;
        // The raw characters are kept beside the amounts, since an amount of 0 does not tell
        // whether D was stored as z or as 0.
        EXPECT_EQ(std::string(shape.characters.begin(), shape.characters.end()), std::string(c.date, 4));
    }
}
