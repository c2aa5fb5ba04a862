#include "records/browse_records.h"

#include <gtest/gtest.h>

#include "files/file_picker.h"
#include "records/draw_labels.h"
#include "records_fixture.h"

namespace {
// Browses until the keys run out; the screen then shows the page they led to.
void BrowseUntilKeysRunOut(TestApp& app, FileKind kind, const std::string& file) {
    EXPECT_FALSE(app.Run([&](App& a) { BrowseRecords(a, kind, file); }));
}
}  // namespace

TEST(BrowseRecords, PagesThroughTheFile) {
    const struct {
        int count;
        std::string_view keys;
        int first, last;  // records shown on rows 3 on; 0, 0 for an empty page
    } cases[] = {
        {45, "", 1, 20},
        {45, "{PgDn}", 21, 40},
        {45, "{PgDn}{PgDn}", 41, 45},
        {45, "{PgDn}{PgDn}{PgDn}", 1, 20},
        {45, "{End}", 26, 45},
        {45, "{PgDn}{PgDn}{PgUp}", 7, 26},  // page mark 46 - 40 = 6
        {45, "{End}{PgDn}", 0, 0},          // the page after record 45 is empty
        {45, "{PgDn}{PgUp}", 1, 20},
        {45, "{End}{Home}", 1, 20},
        {45, "{PgDn}x{Down}", 21, 40},  // other keys are ignored
        {40, "{PgDn}", 21, 40},
        {40, "{PgDn}{PgDn}", 0, 0},
        {40, "{PgDn}{PgDn}{PgDn}", 1, 20},
        {12, "{End}", 1, 12},
        {12, "{PgDn}", 1, 12},
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        app.WriteRecords("pick.dmg", Numbered(c.count));
        BrowseUntilKeysRunOut(app, FileKind::game, "pick.dmg");
        for (int row = 3; row <= 22; ++row) {
            int record = c.first + (row - 3);
            if (c.first > 0 && record <= c.last)
                EXPECT_EQ(app.Text(row, 4, 6), SixDigits(record)) << c.count << " " << c.keys << " row " << row;
            else
                EXPECT_EQ(app.Text(row, 1, 40), std::string(40, ' ')) << c.count << " " << c.keys << " row " << row;
        }
        EXPECT_EQ(app.terminal.Beeps(), 0) << c.keys;
    }
}

TEST(BrowseRecords, ShowsTheFrameLegendAndRows) {
    TestApp app;
    Record line = Drawing("322z", '1', '2', '1');
    app.WriteRecords("w.dmw", {line});
    BrowseUntilKeysRunOut(app, FileKind::wheel, "w.dmw");
    EXPECT_EQ(app.Text(1, 49, 28), "             VIEW/EDIT WHEEL");
    EXPECT_EQ(app.Text(24, 3, 75), "[PGUP]-[PGDN]-[HOME]-[END]  [I]NSERT  [D]ELETE  [E]DIT  [P]RINT  [ESC]=EXIT");
    for (int col : {4, 11, 18, 25, 32, 42, 52, 60, 69, 71}) EXPECT_EQ(app.At(24, col).fg, 4) << col;
    for (int col : {3, 8, 33, 68, 72}) EXPECT_EQ(app.At(24, col).fg, 0) << col;
    EXPECT_EQ(app.TrimmedRow(3), "   000001  None      1 2 1");  // a wheel line has no date

    TestApp game;
    game.WriteRecords("pick.dmg", {Drawing("03/07/5", '1', '2', '3')});
    BrowseUntilKeysRunOut(game, FileKind::game, "pick.dmg");
    EXPECT_EQ(game.Text(1, 49, 28), "          VIEW/EDIT DATABASE");
    EXPECT_EQ(game.TrimmedRow(3), "   000001  03/07/5   1 2 3");
}

TEST(BrowseRecords, AnEmptyFileTakesOnlyEsc) {
    TestApp app("{PgDn}ep{Esc}");
    EXPECT_TRUE(app.Run([](App& a) { BrowseRecords(a, FileKind::bet, "pick.dmg"); }));
    EXPECT_EQ(app.Text(3, 4, 21), "** No Data In File **");
    EXPECT_EQ(app.terminal.Beeps(), 3);
}

TEST(BrowseRecords, RestartsAfterAnOperation) {
    // Delete every record with an upper-case D; the browser restarts on an empty page without
    // the empty-file line, and edit then refuses every record number.
    TestApp app(
        "D1{Enter}3{Enter}{Enter}"
        "e1{Enter}{Esc}{Esc}");
    app.WriteRecords("pick.dmg", Numbered(3));
    EXPECT_TRUE(app.Run([](App& a) { BrowseRecords(a, FileKind::game, "pick.dmg"); }));
    EXPECT_EQ(app.ReadFile("pick.dmg"), "");
    EXPECT_EQ(app.Text(3, 1, 80), std::string(80, ' '));
    EXPECT_EQ(app.terminal.Beeps(), 1);
    EXPECT_EQ(app.Text(24, 3, 6), "[PGUP]");
    EXPECT_EQ(app.Text(1, 49, 28), "          VIEW/EDIT DATABASE");
}

TEST(BrowseRecords, ShowsDrawNamesAfterTheNumbersAndClearsThemWhenPaging) {
    // 45 drawings, the first 25 with a draw name: the page of 21 to 40 shows five of them.
    const std::vector<Record> records = Numbered(45);
    const DrawLabel night{"Afternoon", 23 * 60 + 34};  // the longest name and clock there are
    DrawLabelsWriter writer;
    for (size_t i = 0; i < records.size(); ++i) writer.Add(EncodeRecord(records[i]), i < 25 ? &night : nullptr);
    const std::string labels = writer.Finish();
    for (const auto& [keys, first] : {std::pair{"", 1}, std::pair{"{PgDn}", 21}, std::pair{"{PgDn}{PgDn}{Home}", 1}}) {
        TestApp app(keys);
        app.WriteRecords("pick.dmg", records);
        SaveDrawLabels(app.PathOf("pick.dmg"), labels);
        TestApp plain(keys);
        plain.WriteRecords("pick.dmg", records);
        BrowseUntilKeysRunOut(app, FileKind::game, "pick.dmg");
        BrowseUntilKeysRunOut(plain, FileKind::game, "pick.dmg");
        for (int row = 3; row <= 22; ++row) {
            const int record = first + row - 3;
            SCOPED_TRACE(std::string(keys) + " row " + std::to_string(row));
            // The numbers stand as in a file without names; the name after them, or nothing.
            EXPECT_EQ(app.Text(row, 1, 30), plain.Text(row, 1, 30));
            EXPECT_EQ(app.Text(row, 31, 50),
                      record <= 25 ? "Afternoon 11:34pm " + std::string(32, ' ') : std::string(50, ' '));
        }
    }
    // The page of 41 to 45 is cleared of the names of the page before it.
    TestApp app("{PgDn}{PgDn}");
    app.WriteRecords("pick.dmg", records);
    SaveDrawLabels(app.PathOf("pick.dmg"), labels);
    BrowseUntilKeysRunOut(app, FileKind::game, "pick.dmg");
    for (int row = 3; row <= 22; ++row) EXPECT_EQ(app.Text(row, 29, 22), std::string(22, ' ')) << row;
}

namespace {
// A second copy of the program on app's folder, erasing name through GAMES [5].
void EraseFromAnotherCopy(const TestApp& app, std::string_view name) {
    TestApp other("{Enter}{Enter}{Esc}");
    other.app.folder = app.folder.path;
    ASSERT_TRUE(other.Run([](App& a) { PickFile(a, FileKind::game, PickMode::erase, "*.dmg"); }));
    EXPECT_FALSE(app.Exists(name));
}
}  // namespace

// Another copy erases the file being browsed: a page key does not make it again, and the
// browser says so and goes back to the menu.
TEST(BrowseRecords, AFileErasedMeanwhileIsNotMadeAgain) {
    TestApp app;
    app.WriteRecords("g.dmg", Numbered(45));
    app.terminal.Meanwhile([&] { EraseFromAnotherCopy(app, "g.dmg"); });
    app.Type("{PgDn}");
    std::string status;
    app.terminal.Meanwhile([&] { status = Status(app); });
    app.Type("x");
    ASSERT_TRUE(app.Run([](App& a) { BrowseRecords(a, FileKind::game, "g.dmg"); }));
    EXPECT_EQ(status, "FILE ERASED BY ANOTHER PROGRAM... PRESS A KEY");
    EXPECT_FALSE(app.Exists("g.dmg"));
}

// An insert prepared on a file another copy erases meanwhile is refused, and the file stays
// erased.
TEST(BrowseRecords, AChangePreparedOnAFileErasedMeanwhileIsRefused) {
    TestApp app;
    app.WriteRecords("g.dmg", Numbered(3));
    app.Type("i1{Enter}3{Enter}7{Enter}5{Enter}9876");
    app.terminal.Meanwhile([&] { EraseFromAnotherCopy(app, "g.dmg"); });
    app.Type("{Enter}");
    std::string status;
    app.terminal.Meanwhile([&] { status = Status(app); });
    app.Type("x");
    std::string after;
    app.terminal.Meanwhile([&] { after = Status(app); });
    app.Type("x");
    ASSERT_TRUE(app.Run([](App& a) { BrowseRecords(a, FileKind::game, "g.dmg"); }));
    EXPECT_EQ(status, "FILE CHANGED BY ANOTHER PROGRAM - NOTHING WRITTEN... PRESS A KEY");
    EXPECT_EQ(after, "FILE ERASED BY ANOTHER PROGRAM... PRESS A KEY");
    EXPECT_FALSE(app.Exists("g.dmg"));
}
