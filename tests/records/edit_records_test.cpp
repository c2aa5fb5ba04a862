/*
 * Drives EditRecords and EnterWheelLine with scripted keys, then checks what they leave in the
 * data file, on the screen, in the beep count and on the fake printer. A test writes its records
 * first, because Operate stamps the file just before it starts the operation. A true result means
 * that the operation ended by itself; the tests of prompts let the keys run out instead, so that
 * the panel and the unanswered question can be read. Each case gets its own TestApp and file.
 */
#include "records/edit_records.h"

#include <gtest/gtest.h>
#include <ctime>

#include "disk/file_lock.h"
#include "disk/file_names.h"
#include "records_fixture.h"

namespace {
// Runs one operation on file name of kind, as shown by the browser just before; true when it
// returned before the keys ran out.
bool Operate(TestApp& app, FileKind kind, std::string_view name, RecordOperation operation) {
    // Describes the file as it is at this moment, so the records have to be written before Operate
    // is called.
    const FileStamp shown = StampOf(FilePath(app.folder.path, name));
    return app.Run([&](App& a) { EditRecords(a, kind, std::string(name), 50, operation, shown); });
}

// Takes record numbers counted from 1, as the user types them: {1, 4, 5} picks from[0], from[3]
// and from[4]. There is no range check, so each number must lie in 1..from.size().
std::vector<Record> Pick(const std::vector<Record>& from, std::initializer_list<int> numbers) {
    std::vector<Record> picked;
    for (int n : numbers) picked.push_back(from[n - 1]);
    return picked;
}

// Keeps empty parts, so n separators give n + 1 parts: "a;b;" split at ";" gives "a", "b" and "".
// The print test relies on that last empty part to see that the text ended with a separator. The
// separator must not be empty, since the scan moves on by its length.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t next; (next = text.find(separator, at)) != std::string::npos; at = next + separator.size())
        parts.push_back(text.substr(at, next - at));
    parts.push_back(text.substr(at));
    return parts;
}

// std::tm counts years from 1900 and months from 0, so 7 March 2024 goes in as 124, 2, 7. The -1
// lets mktime work out daylight saving time, and noon keeps clear of midnight, where an hour's
// shift would change the day.
std::chrono::system_clock::time_point LocalNoon(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

const Record typedDrawing = Drawing("03/07/5", '9', '8', '7', '6');
constexpr std::string_view typeDrawing = "3{Enter}7{Enter}5{Enter}9876{Enter}";
}  // namespace

// Edit replaces the record of the number typed; insert puts the new one before it, so inserting at
// 3 of 3 leaves the old third record last. In the case with three refusals, 4, 0 and 999999 beep
// once each; the six digits fill the field, so no Enter stands before the Esc that ends the
// operation.
TEST(EditRecords, EditAndInsertTakeAWholeNewRecord) {
    const auto old = Numbered(3);
    Record bet = Drawing("", '1', '2', '3');
    const struct {
        FileKind kind;
        RecordOperation operation;
        std::string keys;
        std::vector<Record> expected;
        int beeps;
    } cases[] = {
        {FileKind::game,
         RecordOperation::edit,
         "2{Enter}" + std::string(typeDrawing),
         {old[0], typedDrawing, old[2]},
         0},
        {FileKind::game,
         RecordOperation::insert,
         "1{Enter}" + std::string(typeDrawing),
         {typedDrawing, old[0], old[1], old[2]},
         0},
        {FileKind::game,
         RecordOperation::insert,
         "3{Enter}" + std::string(typeDrawing),
         {old[0], old[1], typedDrawing, old[2]},
         0},
        // insert takes 1..n: n + 1 is the add screen's; 0 and a number past any file are refused
        {FileKind::game, RecordOperation::insert, "4{Enter}0{Enter}999999{Esc}", old, 3},
        // Esc at the month, the day, A and D and at the question restarts at the record number
        {FileKind::game,
         RecordOperation::edit,
         "1{Enter}{Esc}"
         "1{Enter}3{Enter}{Esc}"
         "1{Enter}3{Enter}7{Enter}5{Enter}{Esc}"
         "1{Enter}3{Enter}7{Enter}5{Enter}987{Esc}"
         "1{Enter}3{Enter}7{Enter}5{Enter}9876{Esc}"
         "1{Enter}" +
             std::string(typeDrawing),
         {typedDrawing, old[1], old[2]},
         0},
        // a bet has no date; an empty D stores the no-number mark; letters are refused
        {FileKind::bet, RecordOperation::edit, "2{Enter}x123{Enter}{Enter}", {old[0], bet, old[2]}, 1},
        {FileKind::bet,
         RecordOperation::insert,
         "1{Enter}{Esc}"
         "3{Enter}12{Esc}"
         "3{Enter}123{Enter}q{Enter}",
         {old[0], old[1], bet, old[2]},
         1},
        {FileKind::bet, RecordOperation::edit, "{Esc}", old, 0},
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        app.WriteRecords("f", old);
        EXPECT_TRUE(Operate(app, c.kind, "f", c.operation)) << c.keys;
        EXPECT_EQ(app.ReadRecords("f"), c.expected)
            << KindInfo(c.kind).name << " " << static_cast<int>(c.operation) << " " << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        EXPECT_EQ(app.Text(1, 28, 21), std::string(21, ' ')) << c.keys;
    }
}

// Both scripts stop in the middle of a record, which leaves the panel and the current prompt on
// the screen. A drawing shows its record number on row 8 with the date below it; a bet has no date
// and shows the number on row 9. The grey is checked one row above the number each time.
TEST(EditRecords, DrawsTheEditPanel) {
    TestApp app("2{Enter}3{Enter}");
    app.WriteRecords("f.dmg", Numbered(3));
    EXPECT_FALSE(Operate(app, FileKind::game, "f.dmg", RecordOperation::insert));
    EXPECT_EQ(app.Text(1, 49, 28), "   INSERT RECORD IN DATABASE");
    EXPECT_EQ(app.Text(8, 52, 13), "Record 000002");
    EXPECT_EQ(app.Text(9, 54, 13), "DATE 03/../..");
    EXPECT_EQ(app.At(7, 50).bg, 7);
    // A cell is a bar and four columns, so four cells and the closing bar make 21; the letters
    // fall on columns 53, 58, 63 and 68. The byte BA is the double vertical bar of code page 437.
    EXPECT_EQ(app.Text(11, 50, 21), "\xBA  A \xBA  B \xBA  C \xBA  D \xBA");
    EXPECT_NE(app.TrimmedRow(24).find("ENTER THE DAY OF THE GAME DRAWING"), std::string::npos);

    TestApp bet("1{Enter}1");
    bet.WriteRecords("f.dmb", Numbered(3));
    EXPECT_FALSE(Operate(bet, FileKind::bet, "f.dmb", RecordOperation::edit));
    EXPECT_EQ(bet.Text(1, 49, 28), "     EDIT RECORD IN DATABASE");
    EXPECT_EQ(bet.Text(9, 52, 13), "Record 000001");
    EXPECT_EQ(bet.At(8, 50).bg, 7);
    EXPECT_NE(bet.TrimmedRow(24).find("Enter The Value For Clubs"), std::string::npos);
}

// Delete asks for the first number, the last number and a confirming Enter. In the fourth case 6
// is refused as the first number and 3 taken, 2 and 6 are refused as the last number and 4 taken,
// and x beeps at the question: four beeps, and records 3 and 4 go.
TEST(EditRecords, DeleteRemovesARange) {
    const auto old = Numbered(5);
    const struct {
        std::string_view keys;
        std::vector<Record> expected;
        int beeps;
    } cases[] = {
        {"2{Enter}3{Enter}{Enter}", Pick(old, {1, 4, 5}), 0},
        {"1{Enter}5{Enter}{Enter}", {}, 0},
        {"5{Enter}5{Enter}{Enter}", Pick(old, {1, 2, 3, 4}), 0},
        // last below first and numbers past the file are refused; other keys at the question beep
        {"6{Enter}3{Enter}2{Enter}6{Enter}4{Enter}x{Enter}", Pick(old, {1, 2, 5}), 4},
        // Esc at the last number and at the question restarts; Esc at the first leaves
        {"2{Enter}{Esc}2{Enter}3{Enter}{Esc}{Esc}", old, 0},
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        app.WriteRecords("f.dmb", old);
        EXPECT_TRUE(Operate(app, FileKind::bet, "f.dmb", RecordOperation::remove)) << c.keys;
        EXPECT_EQ(app.ReadRecords("f.dmb"), c.expected) << c.keys;
        // A record takes 13 bytes, so the three left by the first case must make 39. This catches
        // a removal that moves records up without shortening the file.
        EXPECT_EQ(app.ReadFile("f.dmb").size(), c.expected.size() * 13) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
    }
}

TEST(EditRecords, DeleteAsksBeforeItWrites) {
    TestApp app("2{Enter}4{Enter}");
    app.WriteRecords("w.dmw", Numbered(5));
    EXPECT_FALSE(Operate(app, FileKind::wheel, "w.dmw", RecordOperation::remove));
    EXPECT_EQ(app.Text(1, 49, 28), "   DELETE RECORDS FROM WHEEL");
    EXPECT_EQ(app.Text(10, 52, 13), "Record 000002");
    EXPECT_EQ(app.Text(13, 52, 13), "Record 000004");
    EXPECT_EQ(app.Text(24, 12, 58), "Press [Enter] To Delete Records      [ESC] = Cancel Delete");
    EXPECT_EQ(app.At(24, 12).fg, 14);
    EXPECT_EQ(app.At(24, 12).bg, 4);
    // The text starts at column 12, which puts the E of [Enter] on column 19 and the E of [ESC] on
    // column 50; both are drawn in colour 15, while the line begins in 14.
    EXPECT_EQ(app.At(24, 19).fg, 15);
    EXPECT_EQ(app.At(24, 50).fg, 15);
    EXPECT_EQ(app.terminal.tones.back(), (PlayedTone{2000, 5}));
    EXPECT_EQ(app.ReadRecords("w.dmw").size(), 5u);

    // The question stands for the range typed: Enter deletes records 2 to 4.
    TestApp confirmed("2{Enter}4{Enter}{Enter}");
    confirmed.WriteRecords("w.dmw", Numbered(5));
    EXPECT_TRUE(Operate(confirmed, FileKind::wheel, "w.dmw", RecordOperation::remove));
    EXPECT_EQ(confirmed.ReadRecords("w.dmw"), Pick(Numbered(5), {1, 5}));
}

// 120 records take pages of 50, 50 and 20; 100 records fill two pages exactly and must not bring
// out a third with just a header.
TEST(EditRecords, PrintsFiftyRecordsAPage) {
    for (int count : {120, 100}) {
        TestApp app("{Enter}{Enter}{Enter}");
        app.app.wallClock = [] { return LocalNoon(2024, 3, 7); };
        app.WriteRecords("pick.dmg", Numbered(count));
        EXPECT_TRUE(Operate(app, FileKind::game, "pick.dmg", RecordOperation::print));
        // The defaults take the whole file: its first and last records are printed.
        EXPECT_NE(app.printer.output.find(" 000001  "), std::string::npos) << count;
        EXPECT_NE(app.printer.output.find(" " + SixDigits(count) + "  "), std::string::npos) << count;

        const std::string header = "PICK.DMG DATABASE: Records 1 - " + std::to_string(count) + " " +
                                   std::string(30, ' ') + "03-07-2024\r\n" + std::string(79, '-') + "\r\n" +
                                   " Record    Date    A B C D\r\n" + std::string(79, '-') + "\r\n";
        // The part behind the closing form feed is empty and counts too: 120 records give 169 / 50
        // = 3 pages and 4 parts, 100 records give 149 / 50 = 2 pages and 3 parts.
        std::vector<std::string> pages = Split(app.printer.output, "\f");
        // Every page but the last is full, and the closing form feed follows the last record.
        ASSERT_EQ(pages.size(), static_cast<size_t>((count + 49) / 50 + 1)) << count;
        EXPECT_EQ(pages.back(), "") << count;
        int record = 1;
        for (size_t p = 0; p + 1 < pages.size(); ++p) {
            ASSERT_EQ(pages[p].substr(0, header.size()), header) << count << " page " << p;
            // Each record line ends in CR LF, so the split yields an empty last part, which is
            // dropped before the lines are counted.
            std::vector<std::string> lines = Split(pages[p].substr(header.size()), "\r\n");
            EXPECT_EQ(lines.back(), "");
            lines.pop_back();
            EXPECT_EQ(lines.size(), std::min<size_t>(50, static_cast<size_t>(count - record + 1)));
            EXPECT_EQ(lines.front().substr(0, 7), " " + SixDigits(record)) << count << " page " << p;
            record += static_cast<int>(lines.size());
        }
        EXPECT_EQ(record, count + 1);
    }
}

TEST(EditRecords, PrintsTheChosenRangeOfAnyKind) {
    const struct {
        FileKind kind;
        // In the wheel case x, 3 and 0 are refused as the first number, but 1.5 is taken as 2.
        // Then 1 is below it and 3 past the file, so both are refused as the last number; Enter
        // takes the default 2 and the final Enter prints: five beeps and the range 2 - 2. In the
        // last case Esc at the last number and at the question each lead back to the first number.
        std::string_view keys;
        std::string records;  // the lines printed after the header
        std::string range;
        int beeps;
    } cases[] = {
        // a three-number drawing ends with a blank D
        {FileKind::game, "{Enter}{Enter}{Enter}", " 000001  03/07/5   1 2 3  \r\n 000002  12/31/99  4 5 6 7\r\n",
         " 1 - 2 ", 0},
        {FileKind::bet, "2{Enter}{Enter}{Enter}", " 000002  --NONE--  4 5 6 7\r\n", " 2 - 2 ", 0},
        // text that is no number reads as 0; numbers past the file and below the first beep
        {FileKind::wheel,
         "x{Enter}3{Enter}0{Enter}1.5{Enter}"
         "1{Enter}3{Enter}{Enter}"
         "{Enter}",
         " 000002  --NONE--  4 5 6 7\r\n", " 2 - 2 ", 5},
        {FileKind::game,
         "1{Enter}{Esc}"
         "2{Enter}2{Enter}{Esc}"
         "1{Enter}1{Enter}{Enter}",
         " 000001  03/07/5   1 2 3  \r\n", " 1 - 1 ", 0},
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        app.app.wallClock = [] { return LocalNoon(1999, 12, 31); };
        app.WriteRecords("Mine.dmg", {Drawing("03/07/5", '1', '2', '3'), Drawing("12/31/99", '4', '5', '6', '7')});
        // The file was written as Mine.dmg and is asked for as mine.dmg: it has to be found, and
        // the header shows the name in capitals.
        EXPECT_TRUE(Operate(app, c.kind, "mine.dmg", RecordOperation::print)) << c.keys;
        std::string header = "MINE.DMG DATABASE: Records" + c.range + std::string(30, ' ') + "12-31-1999\r\n" +
                             std::string(79, '-') + "\r\n Record    Date    A B C D\r\n" + std::string(79, '-') +
                             "\r\n";
        EXPECT_EQ(app.printer.output, header + c.records + "\f") << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        EXPECT_EQ(app.Text(24, 30, 20), "PRINTING IN PROGRESS") << c.keys;
        EXPECT_EQ(app.At(24, 30).fg, 16) << c.keys;
    }
}

TEST(EditRecords, PrintAsksForTheRange) {
    TestApp app("{Enter}{Enter}");
    app.WriteRecords("f.dmw", Numbered(7));
    EXPECT_FALSE(Operate(app, FileKind::wheel, "f.dmw", RecordOperation::print));
    EXPECT_EQ(app.Text(1, 49, 28), "      PRINT RECORDS IN WHEEL");
    EXPECT_EQ(app.Text(10, 52, 13), "Record 000001");
    EXPECT_EQ(app.Text(13, 52, 13), "Record 000007");
    EXPECT_EQ(app.Text(24, 20, 42), "Press [Enter] To Print      [ESC] = CANCEL");
    EXPECT_EQ(app.At(24, 27).fg, 4);
    EXPECT_EQ(app.At(24, 49).fg, 4);
    EXPECT_EQ(app.printer.output, "");

    TestApp last("{Enter}");
    last.WriteRecords("f.dmg", Numbered(7));
    EXPECT_FALSE(Operate(last, FileKind::game, "f.dmg", RecordOperation::print));
    EXPECT_NE(last.TrimmedRow(24).find("Enter Number Of Last Record To Print (Default = 7)"), std::string::npos);
}

// The date text of a wheel line carries the shape, one character for each position: in 322z A goes
// up to 3, B and C up to 2, and D is not used. In the first case 4 is refused at A, 3 at B and 0
// at C, which makes three beeps and leaves 321.
TEST(EnterWheelLine, TakesIndexesWithinTheShape) {
    // Shape 3, 2, 2 and no D ("z"), with a second line.
    const Record first = Drawing("322z", '1', '1', '1');
    const Record second = Drawing("322z", '2', '2', '2');
    const Record typed = Drawing("322z", '3', '2', '1');
    const struct {
        RecordOperation operation;
        std::string_view keys;
        std::vector<Record> expected;
        int beeps;
    } cases[] = {
        // A in 1..3, B and C in 1..2; D is not asked and stores the no-number mark
        {RecordOperation::edit,
         "1{Enter}4"
         "3"
         "3"
         "2"
         "0"
         "1"
         "{Enter}",
         {typed, second},
         3},
        // Esc at A returns to the record number; the line typed after it is written
        {RecordOperation::insert,
         "2{Enter}{Esc}"
         "2{Enter}321{Enter}",
         {first, typed, second},
         0},
        // Esc at B, C and the question starts the line again at A
        {RecordOperation::edit,
         "2{Enter}1{Esc}"
         "12{Esc}"
         "121{Esc}"
         "321{Enter}",
         {first, typed},
         0},
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        app.WriteRecords("w.dmw", {first, second});
        EXPECT_TRUE(Operate(app, FileKind::wheel, "w.dmw", c.operation)) << c.keys;
        EXPECT_EQ(app.ReadRecords("w.dmw"), c.expected) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
    }
}

// Each script in the table ends at the prompt to be tested, so Run gives false. A 0 for D works
// like z: the entry goes from C straight to the question.
TEST(EnterWheelLine, PromptsWithTheShape) {
    const struct {
        std::string_view shape;
        std::string_view keys;
        std::string_view prompt;
        char cellD;  // blank when D is not asked, the field's dot while it is
    } cases[] = {
        {"322z", "", "Enter The Number For Position A (1 - 3)", ' '},
        {"322z", "3", "Enter The Number For Clubs (1 - 2)", ' '},
        {"322z", "32", "Enter The Number For Diamonds (1 - 2)", ' '},
        {"322z", "321", "PRESS [Enter] TO ACCEPT        [ESC] = RESTART", ' '},
        {"3220", "321", "PRESS [Enter] TO ACCEPT        [ESC] = RESTART", ' '},
        {"3224", "321", "Enter The Number For Spades (1 - 4)", '.'},
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        // EnterWheelLine is given a file name and no shape, so a line must be in the file to
        // supply the limits.
        app.WriteRecords("w.dmw", {Drawing(c.shape, '1', '1', '1')});
        app.console.SetColor(blackOnGrey);
        app.console.WriteAt(13, 50, std::string(21, 'x'));  // the old values are blanked
        EXPECT_FALSE(app.Run([&](App& a) { EnterWheelLine(a, "w.dmw", 50); }));
        std::string row = app.TrimmedRow(24);
        EXPECT_EQ(row.substr(row.find_first_not_of(' ')), c.prompt) << c.shape << " " << c.keys;
        EXPECT_EQ(app.At(13, 68).code, c.cellD) << c.shape << " " << c.keys;
    }

    TestApp spades(
        "1115"
        "4{Enter}");
    spades.WriteRecords("w.dmw", {Drawing("1114", '1', '1', '1')});
    std::optional<Record> record;
    EXPECT_TRUE(spades.Run([&](App& a) { record = EnterWheelLine(a, "w.dmw", 50); }));
    ASSERT_TRUE(record.has_value());
    // The record returned carries the shape 1114 in its date text, like the line already in the
    // file.
    EXPECT_EQ(*record, Drawing("1114", '1', '1', '1', '4'));
    EXPECT_EQ(spades.terminal.Beeps(), 1);
}
