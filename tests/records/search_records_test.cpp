/*
 * Drives the record search with typed keys and checks the pattern comparison, the listing on the
 * screen and the beeps. A screen test writes a small record file, runs the command until it
 * returns or the keys run out, then reads cells at fixed rows and columns. Keys must follow the
 * order of the prompts: first and last record, positions A to D, a confirming Enter, then the keys
 * of the list.
 */
#include "records/search_records.h"

#include <gtest/gtest.h>

#include "records/record_screen.h"
#include "records_fixture.h"
#include "shell/dispatch.h"

namespace {
// Enter at First and at Last takes the whole file, so three records on disk give the range 1 to 3.
constexpr std::string_view wholeRange = "{Enter}{Enter}";
// Four Enters leave A to D blank and the fifth accepts the pattern. A typed digit moves on by
// itself: 1{Enter}3{Enter}{Enter} means A = 1, B blank, C = 3, D blank, accept.
constexpr std::string_view emptyPattern = "{Enter}{Enter}{Enter}{Enter}{Enter}";

// True when the command returned, false when the keys ran out while it still waited for one.
bool Search(TestApp& t, FileKind kind) {
    return t.Run([&](App& app) { SearchRecords(app, kind, kind == FileKind::game ? "pick.dmg" : "pick.dmb", 50); });
}

Record Pattern(char a, char b, char c, char d) {
    Record pattern;
    pattern.posA = a;
    pattern.posB = b;
    pattern.posC = c;
    pattern.posD = d;
    return pattern;
}
}  // namespace

// Bit 0 of the result stands for A and bit 3 for D, so A and C equal give 0b0101.
TEST(SearchRecords, MatchedPositions) {
    const Record four = Drawing("01/02/25", '1', '2', '3', '4');
    const Record three = Drawing("01/02/25", '1', '2', '3');
    const struct {
        Record pattern;
        // Bound to a temporary in the last case. Brace initialization of the aggregate keeps that
        // temporary alive as long as the array; a constructor taking the record would not.
        const Record& record;
        unsigned matched;
    } cases[] = {
        {Pattern('1', ' ', '3', 'A'), four, 0b0101},
        {Pattern('1', '2', '3', '4'), four, 0b1111},
        {Pattern('4', '3', '2', '1'), four, 0},
        {Pattern(' ', ' ', ' ', '5'), three, 0},  // D is not compared for three numbers
        {Pattern(' ', ' ', ' ', 'A'), three, 0},  // an empty D never equals the three-number mark
        {Pattern(' ', ' ', ' ', '4'), four, 0b1000},
        {Pattern(' ', ' ', ' ', 'A'), Pattern(' ', ' ', ' ', '4'), 0},  // blanks take no part
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchedPositions(c.pattern, c.record), c.matched)
            << PositionsText(c.pattern) << " against " << PositionsText(c.record);
}

// One beep sounds for each equal position: records 1 and 3 match in A and C, record 2 nowhere,
// which makes 4.
TEST(SearchRecords, EqualPositionsBlinkAndAreCounted) {
    for (FileKind kind : {FileKind::game, FileKind::bet}) {
        TestApp t(std::string(wholeRange) + "1{Enter}3{Enter}{Enter}");
        t.WriteRecords(kind == FileKind::game ? "pick.dmg" : "pick.dmb",
                       {Drawing("03/07/25", '1', '2', '3', '4'), Drawing("03/08/25", '5', '6', '7', '8'),
                        Drawing("03/09/25", '1', '9', '3')});
        EXPECT_FALSE(Search(t, kind));
        const std::string date = kind == FileKind::game ? "03/07/25" : "None    ";
        EXPECT_EQ(t.Text(3, 4, 33), "000001  " + date + "  1 2 3 4       2") << KindInfo(kind).name;
        // Foreground 31 is bright white 15 plus 16 for blinking; positions that differ stay at 15.
        EXPECT_EQ(t.At(3, 22), (Cell{'1', 31, 1})) << KindInfo(kind).name;
        EXPECT_EQ(t.At(3, 24), (Cell{'2', 15, 1})) << KindInfo(kind).name;
        EXPECT_EQ(t.At(3, 26), (Cell{'3', 31, 1})) << KindInfo(kind).name;
        EXPECT_EQ(t.At(3, 28), (Cell{'4', 15, 1})) << KindInfo(kind).name;
        EXPECT_EQ(t.Text(4, 33, 4), "   0") << KindInfo(kind).name;
        EXPECT_EQ(t.Text(5, 22, 15), "1 9 3         2") << KindInfo(kind).name;
        EXPECT_EQ(t.terminal.Beeps(), 4) << KindInfo(kind).name;
        EXPECT_EQ(t.Text(2, 32, 7), "Matched") << KindInfo(kind).name;
        EXPECT_EQ(t.At(2, 32).bg, 7) << KindInfo(kind).name;
        EXPECT_EQ(t.Text(24, 18, 46), "[PGUP]-[PGDN]-[HOME]-[END]        [ESC] = QUIT") << KindInfo(kind).name;
        // First letters of the bracketed key names: the legend starts at column 18 with a bracket,
        // so the P of PGUP is at 19.
        for (int col : {19, 26, 33, 40, 53}) EXPECT_EQ(t.At(24, col).fg, 4) << KindInfo(kind).name << " " << col;
        EXPECT_EQ(t.Text(1, 49, 28), "             SEARCH DATABASE") << KindInfo(kind).name;
    }
}

TEST(SearchRecords, NoFourthPositionToCompare) {
    TestApp t(std::string(wholeRange) + "{Enter}{Enter}{Enter}5{Enter}{Enter}");
    t.WriteRecords("pick.dmg", {Drawing("03/07/25", '1', '2', '3'), Drawing("03/08/25", '1', '2', '3', '5')});
    Search(t, FileKind::game);
    // Columns 28 to 36 reach from position D to the match count. A three-number record leaves D
    // blank and counts 0 even though the pattern asks for D.
    EXPECT_EQ(t.Text(3, 28, 9), "        0");
    EXPECT_EQ(t.Text(4, 28, 9), "5       1");
    EXPECT_EQ(t.At(4, 28).fg, 31);
    EXPECT_EQ(t.terminal.Beeps(), 1);
}

TEST(SearchRecords, PagesOverTheRange) {
    // Rows 3 to 22 hold 20 records and the range has 30. PgDn therefore shows a short page of 10
    // and the next one wraps to the start, while End fills the page backwards from 40.
    const struct {
        std::string_view keys;
        int first, last;  // the records shown from row 3 on
    } cases[] = {
        {"", 11, 30},
        {"{PgDn}", 31, 40},
        {"{PgDn}{PgDn}", 11, 30},
        {"{End}", 21, 40},
        {"{End}{PgUp}", 11, 30},
        {"{PgDn}{Home}", 11, 30},
        {"{PgDn}x{Down}", 31, 40},  // other keys are ignored
    };
    for (const auto& c : cases) {
        TestApp t(std::string("11{Enter}40{Enter}") + std::string(emptyPattern) + std::string(c.keys));
        t.WriteRecords("pick.dmg", Numbered(45));
        EXPECT_FALSE(Search(t, FileKind::game)) << c.keys;
        EXPECT_EQ(t.Text(3, 4, 6), SixDigits(c.first)) << c.keys;
        // Records 31 to 40 end on row 3 + 40 - 31 = 12, so row 13 must be blank.
        const int lastRow = 3 + c.last - c.first;
        EXPECT_EQ(t.Text(lastRow, 4, 6), SixDigits(c.last)) << c.keys;
        if (lastRow < 22) {
            EXPECT_EQ(t.TrimmedRow(lastRow + 1), "") << c.keys;
        }
        EXPECT_EQ(t.terminal.Beeps(), 0) << c.keys;
        // No page shows a record outside the range 11 to 40.
        for (int row = 3; row <= 22; ++row) {
            const std::string number = t.Text(row, 4, 6);
            // Rows below a short page are blank, and std::stoi would throw on them.
            if (number == std::string(6, ' ')) continue;
            EXPECT_TRUE(std::stoi(number) >= 11 && std::stoi(number) <= 40) << c.keys << " row " << row;
        }
    }
}

TEST(SearchRecords, EscInTheListAsksANewPatternForTheSameRange) {
    TestApp t(std::string("11{Enter}40{Enter}") + std::string(emptyPattern) + "{PgDn}{Esc}");
    t.WriteRecords("pick.dmg", Numbered(45));
    EXPECT_FALSE(Search(t, FileKind::game));
    // Behind the pattern box the listing is back at record 1, although the range 11 to 40 is kept
    // for the next search.
    EXPECT_EQ(t.Text(3, 4, 6), "000001");
    EXPECT_EQ(t.Text(22, 4, 6), "000020");
    EXPECT_EQ(t.Text(2, 32, 10), std::string(10, ' '));
    EXPECT_EQ(t.At(10, 50).code, 0xC9) << "the pattern box";
    EXPECT_NE(t.Row(24).find("ENTER THE NUMBER FOR POSITION A"), std::string::npos);
    EXPECT_EQ(t.Text(9, 52, 5), "     ") << "no range panel";

    // The new pattern is compared over the same range: A = 7 in records 17 and 27.
    TestApp again(std::string("11{Enter}40{Enter}") + std::string(emptyPattern) +
                  "{Esc}7{Enter}{Enter}{Enter}{Enter}{Enter}");
    again.WriteRecords("pick.dmg", Numbered(45));
    EXPECT_FALSE(Search(again, FileKind::game));
    EXPECT_EQ(again.Text(3, 4, 6), "000011");
    // Record 17 is the seventh of the range, hence row 9. Record 37 matches too, but it lies on
    // the second page and adds no beep.
    EXPECT_EQ(again.At(9, 22), (Cell{'7', 31, 1}));
    EXPECT_EQ(again.terminal.Beeps(), 2);
}

TEST(SearchRecords, RangeAnswersAndWaysBack) {
    // Each refused answer beeps once and the same prompt stays. In the second case 5 is accepted
    // as First, then 4 is refused as lower than 5 and 46 as beyond the 45 records.
    const struct {
        std::string_view keys;
        int beeps;
        bool ended;         // the command returned
        bool patternAsked;  // the last thing on the screen is the pattern box
    } cases[] = {
        {"0{Enter}46{Enter}x{Enter}{Esc}", 3, true, false},
        {"5{Enter}4{Enter}46{Enter}{Esc}{Esc}", 2, true, false},  // Esc at Last: the first prompt again
        {"{Enter}{Enter}{Esc}", 0, false, false},                 // Esc at A: the range again
        {"{Enter}{Enter}{Esc}{Enter}{Enter}", 0, false, true},
        {"{Enter}{Enter}{Esc}{Esc}", 0, true, false},
    };
    for (const auto& c : cases) {
        TestApp t(c.keys);
        t.WriteRecords("pick.dmg", Numbered(45));
        EXPECT_EQ(Search(t, FileKind::game), c.ended) << c.keys;
        EXPECT_EQ(t.terminal.Beeps(), c.beeps) << c.keys;
        if (c.ended) continue;
        // The cell at column 50 tells the pattern box by its corner, and the text at column 52
        // tells the range panel.
        EXPECT_EQ(t.At(10, 50).code == 0xC9, c.patternAsked) << c.keys;
        EXPECT_EQ(t.Text(10, 52, 6) == "Record", !c.patternAsked) << c.keys;
    }

    // An empty file refuses every range answer; only Esc leaves.
    TestApp t("{Enter}1{Enter}{Esc}");
    t.WriteRecords("pick.dmg", {});
    EXPECT_TRUE(Search(t, FileKind::game));
    EXPECT_EQ(t.terminal.Beeps(), 2);
}

// No file is current, so the Enter after b3 answers the file picker. The keys end at the range
// prompt, and the record already listed shows which of the two files was opened.
TEST(SearchRecords, FromTheBetsMenuTheBetFileIsSearched) {
    TestApp t("b3{Enter}");
    t.WriteRecords("pick.dmb", {Drawing("", '1', '2', '3', '4')});
    t.WriteRecords("pick.dmg", {Drawing("03/07/25", '5', '6', '7', '8')});
    EXPECT_FALSE(t.Run([](App& app) { MainMenuLoop(app, DispatchTable()); }));
    EXPECT_EQ(t.Text(3, 4, 25), "000001  None      1 2 3 4");
    EXPECT_EQ(t.Text(1, 49, 28), "             SEARCH DATABASE");
}
