/*
 * Runs the file picker on a fake screen with typed keys, over files the test has made, and reads
 * back the grid, colours, tones and result. A run starts on the first name, five names to a row;
 * arrows move the cursor and a refused move beeps. Enter returns the name in select mode; in erase
 * mode it asks first, deletes and lists the files anew. Esc at the list ends the run without a
 * name. If the keys run out first, Run returns false with the picker still waiting, which some
 * tests use to look at a screen midway.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "files/file_picker.h"
#include "support/test_app.h"

namespace {

// F01.DMG, F02.DMG, ... with the given number of digits.
void MakeFiles(TestApp& app, int count, int digits = 2) {
    // The picker sorts by name, so zero padding is what keeps file numbers equal to pick numbers;
    // without it F10.DMG would come before F2.DMG.
    for (int i = 1; i <= count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%0*d.DMG", digits, i);
        app.WriteFile(name, "");
    }
}

// The picker over the game files; false when it still waited for a key. picked gets its result.
bool PickGame(TestApp& app, PickMode mode = PickMode::select, std::optional<std::string>* picked = nullptr) {
    // The result is stored after PickFile returns, so a run that ends still waiting leaves *picked
    // as it was.
    return app.Run([&](App& a) {
        std::optional<std::string> name = PickFile(a, FileKind::game, mode, "*.dmg");
        if (picked) *picked = name;
    });
}

// Picks count from 1, five to a row from row 3, in cells 15 columns apart from column 4.
// Subtracting 1 first keeps pick 5 on row 3. Pick 8 is at row 3 + 7 / 5 = 4 and column 4 + 15 * 2
// = 34.
int RowOf(int pick) { return 3 + (pick - 1) / 5; }
int ColOf(int pick) { return 4 + 15 * ((pick - 1) % 5); }
}  // namespace

TEST(FilePicker, ShowsGridAndSelects) {
    TestApp app("{Right}{Right}{Enter}");
    app.WriteFile("A.DMG", "");
    app.WriteFile("B.DMG", "");
    std::optional<std::string> picked;
    ASSERT_TRUE(PickGame(app, PickMode::select, &picked));

    EXPECT_EQ(app.Text(1, 49, 28), "            SELECT GAME FILE");
    EXPECT_EQ(app.TrimmedRow(2), "  DIRECTORY LISTING: GAME FILES");
    EXPECT_EQ(app.At(2, 78).bg, 7);
    EXPECT_EQ(app.TrimmedRow(24), "     MOVE HI-LITE AND PRESS [Enter] TO SELECT FILE.          [ESC] = EXIT");
    // Column 30 is the E of Enter and 63 the E of ESC; the bracket at 29 keeps the row's own
    // colour.
    EXPECT_EQ(app.At(24, 30).fg, 4);
    EXPECT_EQ(app.At(24, 63).fg, 4);
    EXPECT_EQ(app.At(24, 29).fg, 0);

    EXPECT_EQ(app.Text(3, 4, 12), "       A.DMG");
    EXPECT_EQ(app.Text(3, 19, 12), "       B.DMG");
    EXPECT_EQ(app.At(3, 4).fg, 15);
    EXPECT_EQ(app.At(3, 4).bg, 1);
    EXPECT_EQ(app.At(3, 19).fg, 0);  // the cursor stays on the chosen name
    EXPECT_EQ(app.At(3, 19).bg, 7);
    EXPECT_EQ(app.TrimmedRow(4), "");

    EXPECT_EQ(app.terminal.Count(beepTone), 1);  // Right beyond B.DMG
    EXPECT_EQ(app.state.gameFileName, "") << "the caller makes the pick current";
    EXPECT_EQ(picked, "B.DMG");
}

TEST(FilePicker, TitlesByKindAndModeAndEscChangesNoName) {
    const struct {
        FileKind kind;
        const char* pattern;
        PickMode mode;
        const char* title;
        const char* listing;
    } cases[] = {
        {FileKind::game, "*.dmg", PickMode::erase, "             ERASE GAME FILE", "DIRECTORY LISTING: GAME FILES"},
        {FileKind::bet, "*.dmb", PickMode::erase, "              ERASE BET FILE", "DIRECTORY LISTING: BET FILES"},
        {FileKind::wheel, "*.dmw", PickMode::erase, "            ERASE WHEEL FILE", "DIRECTORY LISTING: WHEEL FILES"},
        {FileKind::game, "*.dmg", PickMode::select, "            SELECT GAME FILE", "DIRECTORY LISTING: GAME FILES"},
        {FileKind::bet, "*.dmb", PickMode::select, "             SELECT BET FILE", "DIRECTORY LISTING: BET FILES"},
        {FileKind::wheel, "*.dmw", PickMode::select, "           SELECT WHEEL FILE", "DIRECTORY LISTING: WHEEL FILES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        TestApp app("{Right}{Esc}");
        for (const char* name : {"one.dmg", "one.dmb", "one.dmw", "two.dmg", "two.dmb", "two.dmw"})
            app.WriteFile(name, "");
        app.state.gameFileName = "G.DMG";
        app.state.betFileName = "B.DMB";
        app.state.wheelFileName = "W.DMW";
        std::optional<std::string> picked = "none";
        ASSERT_TRUE(app.Run([&](App& a) { picked = PickFile(a, c.kind, c.mode, c.pattern); }));
        EXPECT_EQ(app.Text(1, 49, 28), c.title);
        EXPECT_EQ(app.Text(2, 3, 76).substr(0, std::string(c.listing).size()), c.listing);
        EXPECT_EQ(app.Text(3, 19, 12), "     two" + std::string(c.pattern).substr(1));
        EXPECT_FALSE(picked.has_value());
        EXPECT_EQ(app.state.gameFileName, "G.DMG");
        EXPECT_EQ(app.state.betFileName, "B.DMB");
        EXPECT_EQ(app.state.wheelFileName, "W.DMW");
        EXPECT_EQ(app.ReadFile("two.dmg"), "");  // nothing erased by Esc
    }
}

TEST(FilePicker, CursorMovesAndRefusals) {
    // Left and Right change the pick by 1, Up and Down by 5. In the sixth case the cursor goes 1,
    // 6, 7, 8, is refused 13 and stays, so 8 is chosen with one beep.
    const struct {
        const char* keys;
        int chosen;
        int beeps;
    } cases[] = {
        {"{Enter}", 1, 0},
        {"{Up}{Left}{Enter}", 1, 2},
        {"{Down}{Down}{Enter}", 11, 0},
        {"{Down}{Down}{Down}{Enter}", 11, 1},                  // 16 is beyond the last name
        {"{Right}{Right}{Right}{Right}{Right}{Enter}", 5, 1},  // column 64 is the last
        {"{Down}{Right}{Right}{Down}{Enter}", 8, 1},           // 13 is beyond the last name
        {"{Down}{Down}{Right}{Right}{Enter}", 12, 1},
        {"{Down}{Down}{Up}{Right}{Left}{Left}{Enter}", 6, 1},  // no wrap to the row above
        {"x{PgDn}{Home} {Down}{Enter}", 6, 0},                 // other keys: ignored, no beep
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TestApp app(c.keys);
        MakeFiles(app, 12);
        std::optional<std::string> picked;
        ASSERT_TRUE(PickGame(app, PickMode::select, &picked));
        char expected[16];
        std::snprintf(expected, sizeof expected, "F%02d.DMG", c.chosen);
        EXPECT_EQ(picked, expected);
        EXPECT_EQ(app.terminal.Count(beepTone), c.beeps);
        for (int pick = 1; pick <= 12; ++pick) {
            char cell[16];
            std::snprintf(cell, sizeof cell, "     F%02d.DMG", pick);
            EXPECT_EQ(app.Text(RowOf(pick), ColOf(pick), 12), cell) << pick;
            // Just one cell may be lit at the end, so a cell the cursor left must have its
            // background put back to 1.
            EXPECT_EQ(app.At(RowOf(pick), ColOf(pick)).bg, pick == c.chosen ? 7 : 1) << pick;
        }
    }
}

TEST(FilePicker, NamesPast100ShowOnRow23AsTheCursorPasses) {
    TestApp app;
    MakeFiles(app, 107, 3);
    // Without keys the picker draws the list and waits. Pick 100 is the last on row 22, and row 23
    // stays blank until the cursor gets there.
    EXPECT_FALSE(PickGame(app));
    EXPECT_EQ(app.Text(22, 64, 12), "    F100.DMG");
    EXPECT_EQ(app.TrimmedRow(23), "");

    // The keys make 21 Downs and 5 Rights: 20 Downs go from pick 1 to 101 on row 23, and 4 Rights
    // to 105; the last of each is refused.
    app.Type(
        "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
        "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
        "{Right}{Right}{Right}{Right}{Right}{Enter}");
    std::optional<std::string> picked;
    ASSERT_TRUE(PickGame(app, PickMode::select, &picked));
    EXPECT_EQ(app.terminal.Count(beepTone), 2);  // Down on row 23, Right at column 64
    EXPECT_EQ(picked, "F105.DMG");               // 106 and 107 are never offered
    EXPECT_EQ(app.Text(23, 4, 12), "    F101.DMG");
    EXPECT_EQ(app.At(23, 4).bg, 1);
    EXPECT_EQ(app.Text(23, 64, 12), "    F105.DMG");
    EXPECT_EQ(app.At(23, 64).bg, 7);
}

TEST(FilePicker, NoMatchingFile) {
    TestApp app("q");
    app.WriteFile("x.dmb", "");
    // The directory and the pipe match the pattern by name, yet neither may be offered as a file.
    std::filesystem::create_directory(app.PathOf("dir.dmg"));
    ASSERT_EQ(::mkfifo(app.PathOf("pipe.dmg").c_str(), 0644), 0);
    app.state.gameFileName = "G.DMG";
    std::optional<std::string> picked = "none";
    ASSERT_TRUE(PickGame(app, PickMode::select, &picked));
    EXPECT_EQ(app.Text(24, 3, 76),
              std::string(15, ' ') + "NO MATCHING FILES FOUND.   PRESS A KEY TO EXIT" + std::string(15, ' '));
    EXPECT_EQ(app.At(24, 3).fg, 14);
    EXPECT_EQ(app.At(24, 3).bg, 4);
    EXPECT_EQ(app.terminal.Count(errorTone), 1);
    EXPECT_FALSE(picked.has_value());
    EXPECT_EQ(app.state.gameFileName, "G.DMG");
    EXPECT_FALSE(app.terminal.KeysLeft());
    EXPECT_TRUE(std::filesystem::is_directory(app.PathOf("dir.dmg")));
}

TEST(FilePicker, SortsWithoutCaseAndMarksLongNames) {
    TestApp app("{Right}{Right}{Enter}");
    // Plain byte order would put Old.dmg first, as capitals come before small letters. The 12
    // characters of abcdefgh.dmg just fit, while the longer name shows 11 and a mark in the
    // twelfth place.
    for (const char* name : {"zed.DMG", "averyverylongname.dmg", "Old.dmg", "abcdefgh.dmg"}) app.WriteFile(name, "");
    std::optional<std::string> picked;
    ASSERT_TRUE(PickGame(app, PickMode::select, &picked));
    EXPECT_EQ(app.Text(3, 4, 12), "abcdefgh.dmg");
    EXPECT_EQ(app.Text(3, 19, 12), "averyverylo\xAF");
    EXPECT_EQ(app.Text(3, 34, 12), "     Old.dmg");
    EXPECT_EQ(app.Text(3, 49, 12), "     zed.DMG");
    EXPECT_EQ(picked, "Old.dmg");

    app.Type("{Right}{Enter}");
    ASSERT_TRUE(PickGame(app, PickMode::select, &picked));
    EXPECT_EQ(picked, "averyverylongname.dmg");  // the real name, not the cell's
}

TEST(FilePicker, EraseAsksDeletesAndStartsAgain) {
    // Right and Enter choose B.DMG, the second Enter confirms, and Esc leaves the list that starts
    // again.
    TestApp app("{Right}{Enter}{Enter}{Esc}");
    for (const char* name : {"A.DMG", "B.DMG", "C.DMG"}) app.WriteRecords(name, {Drawing("01/01/90", '1', '2', '3')});
    app.state.gameFileName = "C.DMG";  // another file of the kind is current
    app.state.betFileName = "X.DMB";
    std::optional<std::string> picked = "none";
    ASSERT_TRUE(PickGame(app, PickMode::erase, &picked));
    EXPECT_FALSE(app.Exists("B.DMG"));
    EXPECT_TRUE(app.Exists("A.DMG"));
    EXPECT_TRUE(app.Exists("C.DMG"));
    EXPECT_EQ(app.Text(1, 49, 28), "             ERASE GAME FILE");
    EXPECT_EQ(app.Text(1, 35, 14), std::string(14, ' '));  // the erasing marker is gone
    EXPECT_EQ(app.Text(3, 4, 27), "       A.DMG          C.DMG");
    EXPECT_EQ(app.At(3, 4).bg, 7);  // the list starts again with its cursor on the first name
    // C.DMG's cell ends at column 19 + 11 = 30; a third cell left from the old list would make the
    // row longer.
    EXPECT_EQ(app.TrimmedRow(3).size(), 30u);
    // Erasing a file clears the current name of its kind even when that name is another file; the
    // bet name is kept.
    EXPECT_EQ(app.state.gameFileName, "");
    EXPECT_EQ(app.state.betFileName, "X.DMB");
    EXPECT_FALSE(picked.has_value());
    EXPECT_EQ(app.terminal.Count(errorTone), 1);
}

TEST(FilePicker, EraseQuestion) {
    TestApp app("{Enter}");
    app.WriteFile("A.DMG", "1");
    app.WriteFile("B.DMG", "2");
    EXPECT_FALSE(PickGame(app, PickMode::erase));
    EXPECT_EQ(app.Text(24, 3, 76),
              std::string(11, ' ') + "PRESS [Enter] To ERASE FILE            [ESC] = Cancel" + std::string(12, ' '));
    // These are the first and last letters of Enter and ESC, in 15; the brackets at 20 and 26 have
    // the message's 14.
    for (int col : {21, 25, 54, 56}) {
        EXPECT_EQ(app.At(24, col).fg, 15) << col;
        EXPECT_EQ(app.At(24, col).bg, 4) << col;
    }
    EXPECT_EQ(app.At(24, 20).fg, 14);
    EXPECT_EQ(app.At(24, 26).fg, 14);
    EXPECT_EQ(app.terminal.Count(errorTone), 1);

    // Another key asks again; Esc keeps the file and starts the picker again at the first name.
    app.Type("{Enter}x{Esc}{Right}{Enter}{Enter}{Esc}");
    ASSERT_TRUE(PickGame(app, PickMode::erase));
    // Each showing of the question sounds the tone: for the first Enter, again after x, and for
    // B.DMG.
    EXPECT_EQ(app.terminal.Count(errorTone), 1 + 3);
    EXPECT_TRUE(app.Exists("A.DMG"));
    EXPECT_FALSE(app.Exists("B.DMG"));
}

TEST(FilePicker, ErasingTheLastFileEndsWithTheNoFileMessage) {
    // The second Enter erases the one file, the list starts again and finds none, and q answers
    // that message.
    TestApp app("{Enter}{Enter}q");
    app.WriteFile("ONLY.DMG", "");
    app.state.gameFileName = "ONLY.DMG";
    std::optional<std::string> picked = "none";
    ASSERT_TRUE(PickGame(app, PickMode::erase, &picked));
    EXPECT_FALSE(app.Exists("ONLY.DMG"));
    EXPECT_EQ(app.TrimmedRow(24), std::string(17, ' ') + "NO MATCHING FILES FOUND.   PRESS A KEY TO EXIT");
    EXPECT_EQ(app.state.gameFileName, "");
    EXPECT_FALSE(picked.has_value());
}
