/*
 * Drives the making of a wheel from typed keys: the amounts for positions A to D, the lines
 * entered within those amounts, and the picture drawn beside the entry box. DesignWheel stores the
 * shape as a single record and returns it; DesignNewWheel asks for the name first and goes on to
 * the lines, the first of which takes that record's place. Many tests let the keys run out on
 * purpose, so that the screen can be read at the question still waiting.
 */
#include "bets/design_wheel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bets/wheel_picture.h"
#include "support/test_app.h"

namespace {
// A new wheel named "w", then the keys of its shape and lines.
struct Design {
    // The keys follow the name in one queue, and the whole run happens in this constructor. If
    // they run out before DesignNewWheel returns, finished is false and made stays empty, but the
    // screen and files can still be read.
    explicit Design(std::string_view keys) : app("w{Enter}") {
        app.Type(keys);
        finished = app.Run([&](App& a) { made = DesignNewWheel(a); });
    }
    TestApp app;
    bool finished = false;
    std::optional<std::string> made;
};

// A wheel line is stored as a record with the shape in the date field.
Record Line(std::string_view shape, char a, char b, char c, char d) { return Drawing(shape, a, b, c, d); }
}  // namespace

TEST(DesignWheel, StoresTheShapeAsTyped) {
    // An amount is taken at its digit, without Enter. In "0322x9{Enter}" the 0 beeps at A, 3, 2
    // and 2 are taken, x beeps at D, 9 is taken and Enter accepts: 3229 with two beeps.
    const struct {
        const char* keys;  // amounts and the accept key
        const char* shape;
        int beeps;
    } cases[] = {
        {"322{Enter}{Enter}", "322z", 0},   // D left empty
        {"3220{Enter}", "3220", 0},         // D typed as 0: no position D either
        {"0322x9{Enter}", "3229", 2},       // an A of 0 and a D that is no digit are refused
        {"32{Esc}1119{Enter}", "1119", 0},  // Esc at C starts the grid again
        {"1119x{Enter}", "1119", 1},        // the accept question beeps at other keys
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        std::optional<Record> shape;
        EXPECT_TRUE(app.Run([&](App& a) { shape = DesignWheel(a, "w.dmw", 30); })) << c.keys;
        ASSERT_TRUE(shape.has_value()) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        auto records = app.ReadRecords("w.dmw");
        ASSERT_EQ(records.size(), 1u) << c.keys;
        EXPECT_EQ(records[0].Date(), std::string(c.shape) + "    ") << c.keys;
        EXPECT_EQ(records[0], *shape) << c.keys;
    }
}

TEST(DesignWheel, EscAtTheFirstAmountWritesNothing) {
    // The first Esc, at C, goes back to A; the second, at A, leaves.
    TestApp app("32{Esc}{Esc}");
    app.WriteFile("w.dmw", "");
    // Starts with a value, so the check below proves that DesignWheel returned an empty one.
    std::optional<Record> shape = Record{};
    EXPECT_TRUE(app.Run([&](App& a) { shape = DesignWheel(a, "w.dmw", 30); }));
    EXPECT_FALSE(shape.has_value());
    EXPECT_EQ(app.ReadFile("w.dmw"), "");
}

TEST(DesignWheel, AsksInAGridTwoRowsHigher) {
    TestApp app("3");
    EXPECT_FALSE(app.Run([&](App& a) { DesignWheel(a, "w.dmw", 30); }));
    EXPECT_EQ(app.Text(1, 9, 5), "W.DMW");
    EXPECT_EQ(app.At(1, 9).fg, 14);
    EXPECT_EQ(app.Text(12, 30, 1), "\xC9");
    EXPECT_EQ(app.Text(13, 33, 1), "A");
    EXPECT_EQ(app.Text(14, 30, 1), "\xCC");
    EXPECT_EQ(app.Text(15, 33, 1), "3");
    EXPECT_EQ(app.At(15, 33).fg, 4);
    EXPECT_EQ(app.Text(16, 30, 1), "\xC8");
    EXPECT_EQ(Status(app), "Enter The Amount Of Numbers For Position B");
}

TEST(WheelFormula, ThreeLinesOfAThreePositionWheel) {
    // Shape 3, 2, 2 with no D; 4 at A is refused (1 - 3 only), Esc at C restarts line 2.
    Design d(
        "322{Enter}{Enter}"
        "111{Enter}"
        "21{Esc}4221{Enter}"
        "312{Enter}"
        "{Esc}");
    ASSERT_TRUE(d.finished);
    EXPECT_EQ(d.app.terminal.Beeps(), 1);
    EXPECT_EQ(d.app.ReadRecords("w.dmw"),
              (std::vector<Record>{Line("322z", '1', '1', '1', 'A'), Line("322z", '2', '2', '1', 'A'),
                                   Line("322z", '3', '1', '2', 'A')}));
    EXPECT_EQ(d.app.Text(1, 55, 23), "    ENTER WHEEL FORMULA");
    EXPECT_EQ(d.app.Text(1, 9, 5), "W.DMW");
    EXPECT_EQ(d.app.Text(2, 3, 76), std::string(76, '\xCD'));
    EXPECT_EQ(d.app.Text(12, 31, 11), "TICKET # 4 ");
}

TEST(WheelFormula, ThePromptsFollowTheShape) {
    // The upper limit in a prompt is the shape's amount for that position: after 3 at A, B allows
    // 1 to 2.
    Design d(
        "322{Enter}{Enter}"
        "3");
    EXPECT_FALSE(d.finished);
    EXPECT_EQ(Status(d.app), "Enter The Number For Clubs (1 - 2)");
    Design e("322{Enter}{Enter}");
    EXPECT_EQ(Status(e.app), "Enter The Number For Position A (1 - 3)");
    Design f(
        "3224{Enter}"
        "111");
    EXPECT_EQ(Status(f.app), "Enter The Number For Spades (1 - 4)");
}

TEST(WheelFormula, EscAtTheShapeLeavesAnEmptyWheel) {
    // Only the shape is given up: the file has already been named and created, so its name still
    // comes back.
    Design d("{Esc}");
    EXPECT_TRUE(d.finished);
    EXPECT_EQ(d.made, "w.dmw");
    EXPECT_EQ(d.app.state.wheelFileName, "w.dmw") << "the new wheel stays current";
    EXPECT_TRUE(d.app.Exists("w.dmw"));
    EXPECT_EQ(d.app.ReadFile("w.dmw"), "");
    EXPECT_EQ(d.app.Text(1, 55, 23), "       DESIGN NEW WHEEL");
}

TEST(WheelFormula, ALineNeverAcceptedKeepsTheShapeAlone) {
    // The first Esc restarts the line and the second leaves. The shape's own record remains
    // because no accepted line has replaced it.
    Design d(
        "1119{Enter}"
        "11{Esc}{Esc}");
    EXPECT_TRUE(d.finished);
    auto records = d.app.ReadRecords("w.dmw");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Date(), "1119    ");
}

TEST(WheelPicture, SmallPictureIsCentred) {
    // 3 + 2 + 2 numbers: 24 columns from column 28 (57 / 2 rounds to even).
    Design d("322{Enter}{Enter}");
    const TestApp& app = d.app;
    EXPECT_EQ(app.At(4, 28).bg, 7);
    EXPECT_EQ(app.At(4, 51).bg, 7);
    EXPECT_EQ(app.At(4, 27).bg, 1);
    EXPECT_EQ(app.At(4, 52).bg, 1);
    EXPECT_EQ(app.At(10, 28).bg, 0);                                        // the shadow below
    EXPECT_EQ(app.Text(4, 28, 9), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");  // A: three boxes wide
    EXPECT_EQ(app.At(4, 28).fg, 4);
    EXPECT_EQ(app.Text(5, 32, 1), "A");
    // The literals are split because a hex escape takes in every hex digit that follows: "\xBA1"
    // would be read as one character.
    EXPECT_EQ(app.Text(8, 28, 9),
              "\xBA"
              "1\xBA\xBA"
              "2\xBA\xBA"
              "3\xBA");
    // A fills columns 28 to 36 and 37 is blank, so B starts at 38.
    EXPECT_EQ(app.Text(4, 38, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");  // B after one blank column
    EXPECT_EQ(app.At(4, 38).fg, 0);
    EXPECT_EQ(app.Text(5, 40, 1), "B");
    EXPECT_EQ(app.Text(8, 45, 6),
              "\xBA"
              "1\xBA\xBA"
              "2\xBA");
    EXPECT_EQ(app.At(8, 46).fg, 4);
    EXPECT_EQ(app.Text(4, 51, 1), " ");  // no D group
    // The entry box sits at column 30.
    EXPECT_EQ(app.Text(12, 31, 10), "TICKET # 1");
    EXPECT_EQ(app.Text(14, 33, 1), "A");
    EXPECT_EQ(app.Text(16, 33, 1), ".");
}

TEST(WheelPicture, LargePictureAndTheBoxAtColumnFifty) {
    // As a small picture this shape would need 3 * 36 + 3 = 111 columns. The large one gives each
    // position its own row, three rows apart, and the entry box moves to column 50.
    Design d("9999{Enter}");
    const TestApp& app = d.app;
    EXPECT_EQ(app.Text(5, 3, 6),
              "\xBA"
              "A\xBA\xBA"
              "1\xBA");
    // The label box starts at column 3 and number n at 3 + 3 * n, so 9 stands at 30.
    EXPECT_EQ(app.Text(5, 30, 3),
              "\xBA"
              "9\xBA");
    EXPECT_EQ(app.At(5, 4).fg, 4);
    EXPECT_EQ(app.Text(8, 4, 1), "B");
    EXPECT_EQ(app.Text(11, 4, 1), "C");
    EXPECT_EQ(app.Text(14, 4, 1), "D");
    EXPECT_EQ(app.At(14, 4).fg, 0);
    EXPECT_EQ(app.Text(12, 51, 10), "TICKET # 1");
    EXPECT_EQ(app.Text(14, 53, 1), "A");
    EXPECT_EQ(Status(app), "Enter The Number For Position A (1 - 9)");
}

TEST(WheelPicture, WidthsAndLeftColumns) {
    const struct {
        int a, b, c, d, width, left;
    } cases[] = {
        {3, 2, 2, 0, 24, 28}, {1, 1, 1, 0, 12, 34}, {9, 9, 6, 0, 75, 3}, {6, 6, 6, 6, 75, 3}, {1, 1, 1, 1, 15, 33},
    };
    for (const auto& c : cases) {
        WheelShape shape{c.a, c.b, c.c, c.d, {}};
        // Three columns for each number plus three blank ones, with or without D: 3 * 7 + 3 = 24
        // for 3, 2, 2.
        EXPECT_EQ(SmallPictureWidth(shape), c.width) << c.a << c.b << c.c << c.d;
        // Half of what 81 leaves after the width, with halves going to the even number: (81 - 12)
        // / 2 = 34.5 gives 34.
        EXPECT_EQ(SmallPictureLeft(shape), c.left) << c.a << c.b << c.c << c.d;
    }
}

TEST(WheelFormula, TheNewNameIsAskedInABoxAtColumnThirty) {
    TestApp app("w");
    // Sets a current wheel, so the empty title below shows that its name was cleared before the
    // new one is accepted.
    app.state.wheelFileName = "old.dmw";
    EXPECT_FALSE(app.Run(DesignNewWheel));
    EXPECT_EQ(app.Text(1, 3, 8), "FILE:   ");  // the old name is gone from the title
    EXPECT_EQ(app.Text(1, 55, 23), "       DESIGN NEW WHEEL");
    EXPECT_EQ(app.Text(11, 31, 13), "File Name  W.");
    EXPECT_EQ(app.At(11, 30).bg, 7);
}
