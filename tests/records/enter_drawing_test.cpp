#include "records/enter_drawing.h"

#include <gtest/gtest.h>

#include "records_fixture.h"

namespace {
struct Outcome {
    bool cancelled;
    std::string date;       // dateText, 8 characters
    std::string positions;  // posA..posD
};

const char* Name(EntryKind kind) {
    return kind == EntryKind::drawing ? "drawing" : kind == EntryKind::ticket ? "ticket" : "pattern";
}

Outcome Enter(TestApp& app, EntryKind kind) {
    std::optional<Record> entered;
    bool finished = app.Run([&](App& a) { entered = EnterDrawing(a, kind, 50); });
    EXPECT_TRUE(finished) << "still waiting for a key";
    EXPECT_FALSE(app.terminal.KeysLeft()) << "keys left over";
    const Record record = entered.value_or(Record{});
    return {!entered, record.Date(), std::string{record.posA, record.posB, record.posC, record.posD}};
}
}  // namespace

TEST(EnterDrawing, ChecksEachFieldAndFollowsTheEscRules) {
    const struct {
        EntryKind kind;
        std::string_view keys;
        Outcome expected;
        int beeps;
    } cases[] = {
        // a one-digit month and day get a leading 0; the year is kept as typed
        {EntryKind::drawing, "7{Enter}4{Enter}5{Enter}1234{Enter}", {false, "07/04/5 ", "1234"}, 0},
        {EntryKind::drawing, "123199123{Enter}{Enter}", {false, "12/31/99", "123A"}, 0},
        // month 0 and 13 are refused; February takes 29 in any year but not 30
        {EntryKind::drawing,
         "0{Enter}13"
         "2{Enter}30"
         "29"
         "01"
         "1234{Enter}",
         {false, "02/29/01", "1234"},
         3},
        // 31 is refused in the 30-day months
        {EntryKind::drawing,
         "1131"
         "30"
         "1{Enter}"
         "0000{Enter}",
         {false, "11/30/1 ", "0000"},
         1},
        {EntryKind::drawing, "{Esc}", {true, "        ", "    "}, 0},
        // Esc at the day, the year, A, B, D and the question starts again at the month
        {EntryKind::drawing,
         "1{Enter}{Esc}"
         "1{Enter}1{Enter}{Esc}"
         "1{Enter}1{Enter}1{Enter}{Esc}"
         "3{Enter}7{Enter}5{Enter}1{Esc}"
         "3{Enter}7{Enter}5{Enter}123{Esc}"
         "3{Enter}7{Enter}5{Enter}1234{Esc}"
         "3{Enter}7{Enter}5{Enter}9876{Enter}",
         {false, "03/07/5 ", "9876"},
         0},
        // a bet has no date; Esc at A leaves, Esc later restarts
        {EntryKind::ticket, "{Esc}", {true, "        ", "    "}, 0},
        {EntryKind::ticket, "12{Esc}5678{Enter}", {false, "        ", "5678"}, 0},
        // a letter at B is refused and B asked again with A kept; Enter at an empty A is refused
        {EntryKind::ticket, "{Enter}1x234{Enter}", {false, "        ", "1234"}, 2},
        // an empty D means no fourth position; other keys at the question beep
        {EntryKind::ticket, "123{Enter}q{Enter}", {false, "        ", "123A"}, 1},
        {EntryKind::ticket, "123a{Esc}4567{Enter}", {false, "        ", "4567"}, 1},
        // a search pattern may leave any position empty
        {EntryKind::pattern, "{Enter}{Enter}5{Enter}{Enter}", {false, "        ", "  5A"}, 0},
        {EntryKind::pattern, "{Esc}", {true, "        ", "    "}, 0},
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        Outcome outcome = Enter(app, c.kind);
        EXPECT_EQ(outcome.cancelled, c.expected.cancelled) << Name(c.kind) << " " << c.keys;
        if (!c.expected.cancelled) {
            EXPECT_EQ(outcome.date, c.expected.date) << Name(c.kind) << " " << c.keys;
            EXPECT_EQ(outcome.positions, c.expected.positions) << Name(c.kind) << " " << c.keys;
        }
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << Name(c.kind) << " " << c.keys;
    }
}

TEST(EnterDrawing, DrawsTheBoxAndTheTypedValues) {
    TestApp app("7{Enter}4{Enter}5{Enter}123{Enter}");  // stops at the question
    EXPECT_FALSE(app.Run([&](App& a) { EnterDrawing(a, EntryKind::drawing, 50); }));

    EXPECT_EQ(app.Text(10, 50, 21),
              "\xC9\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(app.Text(12, 50, 21),
              "\xCC\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xB9");
    EXPECT_EQ(app.Text(14, 50, 21),
              "\xC8\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xBC");
    EXPECT_EQ(app.Text(11, 50, 21), "\xBA  A \xBA  B \xBA  C \xBA  D \xBA");
    EXPECT_EQ(app.Text(13, 50, 21), "\xBA  1 \xBA  2 \xBA  3 \xBA    \xBA");  // D left empty shows a blank
    EXPECT_EQ(app.At(11, 53).fg, 4);
    EXPECT_EQ(app.At(11, 58).fg, 0);
    EXPECT_EQ(app.At(11, 53).bg, 7);
    EXPECT_EQ(app.Text(9, 54, 13), "DATE 07/04/.5");
    EXPECT_EQ(app.At(8, 50).bg, 7);
    EXPECT_EQ(app.TrimmedRow(24).substr(2), std::string(15, ' ') + "PRESS [Enter] TO ACCEPT        [ESC] = RESTART");
    EXPECT_EQ(app.At(24, 25).fg, 4);
    EXPECT_EQ(app.At(24, 50).fg, 4);
}
