/*
 * Types drawings and bets into AddRecords and compares the list on the screen with the bytes that
 * reach the file. Most tests go through Add, which plays one session to its end, so their keys
 * have to close with {Esc}; the test of the record limit calls Run itself because it expects a
 * failure. Files that must hold records are written before the session starts.
 */
#include "records/add_records.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "console/failure.h"
#include "records/record_file.h"
#include "records_fixture.h"

namespace {
void Add(TestApp& app, FileKind kind, const std::string& file, AddMode mode = AddMode::add) {
    EXPECT_TRUE(app.Run([&](App& a) { AddRecords(a, kind, mode, file); }));
    // A key left over would mean that the session ended earlier than the test intended.
    EXPECT_FALSE(app.terminal.KeysLeft());
}
}  // namespace

TEST(AddRecords, AnEmptyFileSaysSoThenListsTheFirstRecord) {
    TestApp app("{Esc}");
    Add(app, FileKind::game, "pick.dmg");
    EXPECT_EQ(app.Text(1, 3, 14), "FILE: PICK.DMG");
    EXPECT_EQ(app.At(1, 9).fg, 14);
    EXPECT_EQ(app.Text(1, 55, 23), "ADD RECORDS TO DATABASE");
    EXPECT_EQ(app.Text(2, 4, 25), "Record  Date      A B C D");
    EXPECT_EQ(app.At(2, 22).fg, 4);
    EXPECT_EQ(app.At(2, 24).fg, 0);
    EXPECT_EQ(app.Text(3, 4, 21), "** No Data In File **");
    EXPECT_EQ(app.At(3, 4).fg, 7);
    EXPECT_EQ(app.At(3, 4).bg, 1);
    EXPECT_EQ(app.Text(23, 3, 76), std::string(76, '\xCD'));

    // A three-number drawing, then a four-number one; the first is stored with "A" in D.
    app.Type(
        "3{Enter}7{Enter}5{Enter}123{Enter}{Enter}"
        "1231999998{Enter}{Esc}");
    Add(app, FileKind::game, "pick.dmg");
    // A one-digit month or day is ended by Enter and gets a leading zero, while the year 5 stays
    // as typed. Full parts need no Enter: 1231999998 is read as 12, 31, 99 and the numbers 9 9 9
    // 8.
    ASSERT_EQ(app.ReadRecords("pick.dmg"),
              (std::vector<Record>{Drawing("03/07/5", '1', '2', '3'), Drawing("12/31/99", '9', '9', '9', '8')}));
    // The date fills eight bytes, here with a blank at its end, then come four numbers and a zero
    // byte: 8 + 4 + 1 = 13.
    EXPECT_EQ(app.ReadFile("pick.dmg").substr(0, 13), std::string("03/07/5 123A\0", 13));
    EXPECT_EQ(app.TrimmedRow(3), "   000001  03/07/5   1 2 3");
    EXPECT_EQ(app.TrimmedRow(4), "   000002  12/31/99  9 9 9 8   <--- LAST");
    EXPECT_EQ(app.Text(1, 25, 21), std::string(21, ' '));  // the updating marker is gone
}

TEST(AddRecords, ListsTheLatestTwentyRecords) {
    TestApp app("{Esc}");
    app.WriteRecords("pick.dmg", Numbered(25));
    Add(app, FileKind::game, "pick.dmg");
    // Rows 3 to 22 hold twenty records, so of 25 the first one shown is 25 - 20 + 1 = 6.
    EXPECT_EQ(app.Text(3, 4, 6), "000006");
    EXPECT_EQ(app.Text(22, 4, 6), "000025");
    EXPECT_EQ(app.Text(22, 32, 9), "<--- LAST");
    EXPECT_EQ(app.Text(21, 32, 9), std::string(9, ' '));
}

TEST(AddRecords, BetsShowNoDateAndAppendBehindTheLastRecord) {
    TestApp app("4567{Enter}{Esc}");
    // A partial record behind the last one stays behind the records.
    auto bets = Numbered(2);
    app.WriteRecords("mine.dmb", bets);
    app.WriteFile("mine.dmb", app.ReadFile("mine.dmb") + "xyz");
    Add(app, FileKind::bet, "mine.dmb");
    EXPECT_EQ(app.TrimmedRow(3), "   000001  None      1 0 0 4");
    EXPECT_EQ(app.TrimmedRow(5), "   000003  None      4 5 6 7   <--- LAST");
    std::string bytes = app.ReadFile("mine.dmb");
    EXPECT_EQ(bytes.size(), 3u * 13 + 3);
    // The new record starts at byte 26, behind two records, and its numbers 8 bytes later; xyz has
    // moved behind it.
    EXPECT_EQ(bytes.substr(26 + 8), std::string("4567\0xyz", 8));
}

TEST(AddRecords, CreateModeEndsWhenTheNameIsLeft) {
    TestApp app("{Esc}");
    Add(app, FileKind::game, "old.dmg", AddMode::create);
    EXPECT_EQ(app.Text(1, 55, 23), "   CREATE NEW GAME FILE");  // the add title never came
}

TEST(AddRecords, CreateModeAddsToTheNewFile) {
    TestApp app(
        "pick{Enter}"
        "1234{Enter}{Esc}");
    Add(app, FileKind::bet, "", AddMode::create);
    EXPECT_EQ(app.Text(1, 55, 23), "ADD RECORDS TO DATABASE");
    EXPECT_EQ(app.Text(1, 9, 8), "PICK.DMB");
    EXPECT_EQ(app.ReadRecords("pick.dmb").size(), 1u);
    EXPECT_EQ(app.TrimmedRow(3), "   000001  None      1 2 3 4   <--- LAST");
}

TEST(AddRecords, TheLastRecordNumberIsTakenAndNoneAfterIt) {
    TestApp app("1234{Enter}1234{Enter}");
    app.WriteFile("full.dmb", "");
    // Growing the file with truncate fills it with zero bytes, a quick way to get 999,998 records.
    ASSERT_EQ(::truncate(app.PathOf("full.dmb").c_str(), off_t{maxRecordCount - 1} * recordSize), 0);
    // Record 999,999 is written; record 1,000,000 is Overflow before anything is written.
    EXPECT_EQ(FailureOf([&] { app.Run([](App& a) { AddRecords(a, FileKind::bet, AddMode::add, "full.dmb"); }); }),
              failures::overflow);
    EXPECT_EQ(std::filesystem::file_size(app.PathOf("full.dmb")), std::uintmax_t{maxRecordCount} * recordSize);
    EXPECT_EQ(app.TrimmedRow(22), "   999999  None      1 2 3 4   <--- LAST");
}
