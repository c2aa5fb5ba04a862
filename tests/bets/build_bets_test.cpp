#include "bets/build_bets.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "console/failure.h"
#include "records/record_file.h"
#include "support/test_app.h"

namespace {
// A wheel line is stored as a record with the shape in the date field.
Record Line(std::string_view shape, char a, char b, char c, char d = noNumberMark) {
    return Drawing(shape, a, b, c, d);
}

// The wheel of the worked example: shape 3, 2, 2 without D and three lines.
const std::vector<Record> exampleWheel = {Line("322z", '1', '1', '1'), Line("322z", '2', '2', '1'),
                                          Line("322z", '3', '1', '2')};

struct Build {
    Build(const std::vector<Record>& wheel, std::string_view keys) : app(keys) {
        app.WriteRecords("w.dmw", wheel);
        app.state.wheelFileName = "w.dmw";
    }
    bool Run() { return app.Run(BuildBets, "w.dmw"); }
    std::set<std::string> Files() const { return FileNamesIn(app.folder.path); }
    TestApp app;
};

BetRecord Ticket(std::string_view shape, char a, char b, char c, char d) { return Line(shape, a, b, c, d); }
}  // namespace

TEST(BuildBets, TheWorkedExample) {
    // A = 4, 7, 9 (a second 7 is refused), B = 0, 5, C = 2, 8.
    Build b(exampleWheel,
            "mine{Enter}"
            "4779"
            "05"
            "28{Enter}");
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(b.app.terminal.Beeps(), 1);
    EXPECT_EQ(b.app.ReadRecords("mine.dmb"),
              (std::vector<BetRecord>{Ticket("322z", '4', '0', '2', ' '), Ticket("322z", '7', '5', '2', ' '),
                                      Ticket("322z", '9', '0', '8', ' ')}));
    EXPECT_EQ(b.app.state.betFileName, "mine.dmb");
    EXPECT_EQ(b.app.state.wheelFileName, "w.dmw");
    EXPECT_EQ(b.Files(), (std::set<std::string>{"w.dmw", "mine.dmb"}));  // no work file stays
}

TEST(BuildBets, ChosenNumbersAndTheirPicture) {
    Build b(exampleWheel,
            "mine{Enter}"
            "479"
            "05"
            "28");
    EXPECT_FALSE(b.Run());
    const TestApp& app = b.app;
    EXPECT_EQ(app.Text(1, 3, 18), "FILE: MINE.DMB    ");
    EXPECT_EQ(app.Text(1, 30, 9), "WHEEL: W ");
    EXPECT_EQ(app.At(1, 37).fg, 14);
    EXPECT_EQ(app.Text(1, 55, 23), " CREATE BETS WITH WHEEL");
    // The small picture from column 28 with top row 8; the numbers sit in its boxes on row 12.
    EXPECT_EQ(app.Text(12, 28, 23),
              "\xBA"
              "4\xBA\xBA"
              "7\xBA\xBA"
              "9\xBA \xBA"
              "0\xBA\xBA"
              "5\xBA \xBA"
              "2\xBA\xBA"
              "8\xBA");
    EXPECT_EQ(app.At(12, 29).fg, 4);
    EXPECT_EQ(app.At(12, 39).fg, 0);
    EXPECT_EQ(app.Text(9, 32, 1), "A");
    EXPECT_EQ(Status(app), "PRESS [Enter] TO ACCEPT        [ESC] = RESTART");
}

TEST(BuildBets, StatusNamesTheAmountOfThePosition) {
    Build b(exampleWheel,
            "mine{Enter}"
            "479"
            "0");
    EXPECT_FALSE(b.Run());
    EXPECT_EQ(Status(b.app), "Enter The 2 Number(s) For Position B");
}

TEST(BuildBets, TheNameBoxIsGoneBeforeThePicture) {
    // Shape 1, 1, 1: the picture (columns 34-45) is narrower than the name box (30-51).
    Build b({Line("111z", '1', '1', '1')}, "mine{Enter}");
    EXPECT_FALSE(b.Run());
    for (int row = 10; row <= 13; ++row)
        for (int col : {29, 30, 31, 46, 51}) EXPECT_EQ(b.app.At(row, col), (Cell{' ', 15, 1})) << row << "," << col;
}

TEST(BuildBets, FourPositionsAndTheLargePicture) {
    // 9 + 9 + 9 + 1 numbers: one row of boxes per position, typed from column 7.
    std::vector<Record> wheel = {Line("9991", '9', '1', '5', '1'), Line("9991", '1', '9', '1', '1')};
    Build b(wheel,
            "big{Enter}"
            "123456789"
            "987654321"
            "012345678"
            "5{Enter}");
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(b.app.ReadRecords("big.dmb"),
              (std::vector<BetRecord>{Ticket("9991", '9', '9', '4', '5'), Ticket("9991", '1', '1', '0', '5')}));
    EXPECT_EQ(b.app.Text(5, 7, 1), "1");
    EXPECT_EQ(b.app.Text(8, 31, 1), "1");
    EXPECT_EQ(b.app.Text(14, 7, 1), "5");
}

TEST(BuildBets, OverwriteQuestion) {
    const std::vector<Record> old = {Ticket("", '1', '2', '3', '4')};
    {  // "n" asks the name again; the old file stays until a build replaces it.
        Build b(exampleWheel,
                "old{Enter}n"
                "new{Enter}"
                "479"
                "05"
                "28{Enter}");
        b.app.WriteRecords("old.dmb", old);
        ASSERT_TRUE(b.Run());
        EXPECT_EQ(b.app.ReadRecords("old.dmb"), old);
        EXPECT_EQ(b.app.ReadRecords("new.dmb").size(), 3u);
        EXPECT_EQ(b.app.terminal.Count(errorTone), 1);
    }
    {  // "y" erases it at once; Esc at the first number then leaves no file of that name.
        Build b(exampleWheel,
                "old{Enter}y"
                "{Esc}"
                "{Esc}");
        b.app.WriteRecords("old.dmb", old);
        ASSERT_TRUE(b.Run());
        EXPECT_FALSE(b.app.Exists("old.dmb"));
        EXPECT_EQ(Status(b.app), "Enter Up To Eight Characters For A New Bet File Name.     [ESC] = CANCEL")
            << "left at the name";
        EXPECT_EQ(b.app.state.betFileName, "");
    }
    {  // An existing but empty file is taken over without a question.
        Build b(exampleWheel,
                "old{Enter}"
                "479"
                "05"
                "28{Enter}");
        b.app.WriteFile("old.dmb", "");
        ASSERT_TRUE(b.Run());
        EXPECT_EQ(b.app.terminal.Count(errorTone), 0);
        EXPECT_EQ(b.app.ReadRecords("old.dmb").size(), 3u);
    }
}

TEST(BuildBets, EscWalksBackOneStep) {
    // Esc at B types all numbers again; Esc at A asks the name again; Esc at the accept
    // question goes back to the numbers. The same digit may serve A and B.
    Build b(exampleWheel,
            "one{Enter}"
            "479{Esc}"
            "{Esc}"
            "two{Enter}"
            "479"
            "05"
            "28{Esc}"
            "479"
            "70"
            "28{Enter}");
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(b.app.terminal.Beeps(), 0);
    EXPECT_EQ(b.app.ReadRecords("two.dmb"),
              (std::vector<BetRecord>{Ticket("322z", '4', '7', '2', ' '), Ticket("322z", '7', '0', '2', ' '),
                                      Ticket("322z", '9', '7', '8', ' ')}));
}

TEST(BuildBets, ADamagedWheelChangesNothing) {
    const std::vector<Record> old = {Ticket("", '1', '2', '3', '4')};
    const struct {
        std::vector<Record> wheel;
        int failure;
    } cases[] = {
        {{}, 62},                                                         // no shape record
        {{Line("022z", '1', '1', '1')}, 0},                               // an amount of 0 for A
        {{Line("32 x", '1', '1', '1')}, 0},                               // neither digits nor "z"
        {{Line("322z", '1', '1', '1'), Line("322z", '4', '1', '1')}, 9},  // A above its amount
        {{Line("322z", '1', '1', '1'), Line("322z", '1', '0', '1')}, 9},  // index 0
        {{Line("322z", '1', '1', '1'), Line("322z", '1', '1', 'A')}, 9},  // no digit
        {{Line("3222", '1', '1', '1', '3')}, 9},                          // D above its amount
        {{Line("3222", '1', '1', '1', 'A')}, 9},                          // D missing where the wheel has one
    };
    for (const auto& c : cases) {
        Build b(c.wheel,
                "old{Enter}y"
                "479"
                "05"
                "28{Enter}");
        b.app.WriteRecords("old.dmb", old);
        const auto before = b.Files();
        EXPECT_EQ(FailureOf([&] { b.Run(); }), c.failure);
        // A shape that is garbage says so, before a name is asked.
        if (c.failure == 0) {
            EXPECT_EQ(Status(b.app), "NOT A WHEEL: RECORD 1 HOLDS NO SHAPE... PRESS A KEY");
        }
        EXPECT_EQ(b.Files(), before);
        EXPECT_EQ(b.app.ReadRecords("old.dmb"), old);
    }
}

TEST(BuildBets, ThreePositionWheelsIgnoreD) {
    // A wheel whose D is "0" takes no D numbers, whatever its lines hold in D.
    std::vector<Record> wheel = {Line("1110", '1', '1', '1', '7')};
    EXPECT_NO_THROW(CheckWheel(wheel));
    ChosenNumbers chosen{{{'5'}, {'6'}, {'7'}, {}}};
    EXPECT_EQ(MakeTickets(wheel, CheckWheel(wheel), chosen),
              (std::vector<BetRecord>{Ticket("1110", '5', '6', '7', ' ')}));
}

TEST(BuildBets, AFullDiskLeavesNoHalfBetFile) {
    // "y" has erased the old file, as the question says; the failed build leaves nothing in its place.
    Build b(exampleWheel,
            "old{Enter}y"
            "479"
            "05"
            "28{Enter}");
    b.app.WriteRecords("old.dmb", {Ticket("", '1', '2', '3', '4')});
    auto build = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{30, 30};  // less than the three tickets
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::_Exit(FailureOf([&] { b.Run(); }));
    };
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(build(), testing::ExitedWithCode(61), "");
    EXPECT_EQ(b.Files(), (std::set<std::string>{"w.dmw"}));
}

TEST(BuildBets, AWheelOfTheLargestRecordNumberBuildsAndALargerOneIsRefused) {
    for (std::int32_t lines : {maxRecordCount, maxRecordCount + 1}) {
        Build b({}, "all{Enter}123{Enter}");
        std::string wheel;
        wheel.reserve(static_cast<size_t>(lines) * recordSize);
        for (std::int32_t i = 0; i < lines; ++i) AppendRecordBytes(wheel, Line("111z", '1', '1', '1'));
        b.app.WriteFile("w.dmw", wheel);
        const bool fits = lines <= maxRecordCount;
        EXPECT_EQ(FailureOf([&] { b.Run(); }), fits ? 0 : failures::overflow) << lines;
        EXPECT_EQ(b.app.Exists("all.dmb"), fits) << lines;
        if (fits) {
            EXPECT_EQ(std::filesystem::file_size(b.app.PathOf("all.dmb")), std::uintmax_t(lines) * recordSize);
        }
    }
}

TEST(BuildBets, ABetFileAnotherProgramWroteMeanwhileIsKept) {
    Build b(exampleWheel, "mine{Enter}4790528");
    // Another program writes the bet file while the numbers are confirmed.
    b.app.terminal.Meanwhile([&] { b.app.WriteRecords("mine.dmb", {Ticket("", '1', '1', '1', '1')}); });
    b.app.Type("{Enter}x");
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(Status(b.app), "FILE CHANGED BY ANOTHER PROGRAM - NOTHING WRITTEN... PRESS A KEY");
    EXPECT_EQ(b.app.ReadRecords("mine.dmb"), (std::vector<BetRecord>{Ticket("", '1', '1', '1', '1')}));
}

// Another program redesigns the wheel while the numbers are chosen: no bets from the old one.
TEST(BuildBets, AWheelRedesignedMeanwhileBuildsNothing) {
    Build b(exampleWheel, "mine{Enter}4790528");
    b.app.terminal.Meanwhile([&] {
        b.app.WriteRecords("w.dmw", {Line("322z", '1', '1', '1'), Line("322z", '2', '2', '2')});
    });
    b.app.Type("{Enter}x");
    ASSERT_TRUE(b.Run());
    EXPECT_EQ(Status(b.app), "FILE CHANGED BY ANOTHER PROGRAM - NOTHING WRITTEN... PRESS A KEY");
    EXPECT_EQ(b.app.ReadRecords("mine.dmb"), std::vector<BetRecord>{});
    EXPECT_EQ(b.Files(), (std::set<std::string>{"w.dmw", "mine.dmb"}));
}
