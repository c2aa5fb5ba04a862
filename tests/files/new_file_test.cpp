/*
 * Plays scripted keys into the prompt that names a new game, bet or wheel file, then checks the
 * screen, the three current names in ProgramState and the test folder. Run returns true when the
 * call ended by itself and false when the keys ran out while it still waited, which leaves the
 * prompt or question on the screen to be read. Where a failure is expected, FailureOf turns it
 * into a number that is compared afterwards. Files, folders and names have to be set up before the
 * call, since the prompt looks at them as soon as a name is complete.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "console/failure.h"
#include "files/file_picker.h"
#include "files/new_file.h"
#include "files/unprivileged.h"
#include "support/test_app.h"

namespace {

const std::string namePrompt = "Enter Up To Eight Characters For A File Name.     [ESC] = CANCEL";
const std::string overwriteQuestion = "File Exists.  Do You Wish To Overwrite It? (Y/N)";

// Fills the screen with X in 7 on 0, so a test sees which cells were cleared.
void FillScreen(TestApp& app) {
    app.console.SetColor(7, 0);
    for (int row = 1; row <= 23; ++row) app.console.WriteAt(row, 1, std::string(80, 'X'));
}

// Gives the three kinds different current names, so that NamesKept can tell a call that left them
// all alone from one that changed or emptied a single one.
void KeepNames(ProgramState& state) {
    state.gameFileName = "G.DMG";
    state.betFileName = "B.DMB";
    state.wheelFileName = "W.DMW";
}

bool NamesKept(const ProgramState& state) {
    return state.gameFileName == "G.DMG" && state.betFileName == "B.DMB" && state.wheelFileName == "W.DMW";
}

}  // namespace

TEST(NewFileName, AsksInItsBox) {
    TestApp app("pi");
    FillScreen(app);
    // The keys hold no Enter, so the prompt is still waiting when they run out and its box stays
    // on the screen.
    EXPECT_FALSE(app.Run([](App& a) { EnterNewFileName(a, FileKind::game, 50); }));
    EXPECT_EQ(Status(app), namePrompt);
    EXPECT_EQ(app.At(24, 59).fg, 4);
    EXPECT_EQ(app.Text(24, 59, 3), "ESC");
    EXPECT_EQ(app.Text(11, 51, 10), "File Name ");
    // Typed letters show in capitals and unused places as dots: 2 + 6 = 8, the longest name.
    EXPECT_EQ(app.Text(11, 62, 8), "PI......");
    EXPECT_EQ(app.At(11, 51).fg, 0);
    EXPECT_EQ(app.At(11, 51).bg, 7);
    // The name starts at column 62, so after two letters the cursor stands at 62 + 2 = 64.
    EXPECT_EQ(app.At(11, 64).fg, 16);  // the blinking cursor
    EXPECT_EQ(app.Text(10, 50, 22), std::string(22, ' '));
    EXPECT_EQ(app.At(13, 49).bg, 0);  // the shadow
    // The box covers columns 50 to 71, so column 72 must still hold the X from FillScreen.
    EXPECT_EQ(app.At(10, 72).code, 'X');

    // A wheel's box is at column 30 whatever the caller passed.
    TestApp wheel("w");
    EXPECT_FALSE(wheel.Run([](App& a) { EnterNewFileName(a, FileKind::wheel, 50); }));
    EXPECT_EQ(wheel.Text(11, 31, 10), "File Name ");
    EXPECT_EQ(wheel.Text(11, 42, 8), "W.......");
}

TEST(NewFileName, NewNameCreatesAnEmptyFileAndClearsTheBox) {
    const struct {
        FileKind kind;
        const char* keys;
        // A pointer to member lets one loop check the name field that belongs to each kind.
        std::string ProgramState::*field;
        const char* file;  // the kind's extension behind the name
        // First and last cleared column, both included: 49 to 71 is 71 - 49 + 1 = 23 cells,
        // starting one column left of the box because its shadow falls there.
        int clearLeft, clearRight;
    } cases[] = {
        {FileKind::game, "pick3{Enter}", &ProgramState::gameFileName, "pick3.dmg", 49, 71},
        {FileKind::bet, "Tix{Enter}", &ProgramState::betFileName, "Tix.dmb", 49, 71},
        {FileKind::wheel, "w12345678", &ProgramState::wheelFileName, "w1234567.dmw", 29, 52},
    };
    // The wheel keys hold no Enter. The name stops at eight characters, w1234567, the ninth key is
    // not part of it, and the call still ends by itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(KindInfo(c.kind).name);
        TestApp app(c.keys);
        FillScreen(app);
        std::optional<std::string> named;
        ASSERT_TRUE(app.Run([&](App& a) { named = EnterNewFileName(a, c.kind, 50); }));
        EXPECT_TRUE(app.Exists(c.file));
        EXPECT_EQ(app.ReadFile(c.file), "");
        EXPECT_EQ(app.state.*c.field, c.file);
        EXPECT_EQ(named, c.file);
        for (int row = 10; row <= 15; ++row) {
            EXPECT_EQ(app.Text(row, c.clearLeft, c.clearRight - c.clearLeft + 1),
                      std::string(c.clearRight - c.clearLeft + 1, ' '))
                << row;
            // Background 1 marks a cleared cell, and the X on either side shows that the clearing
            // stops exactly at its edges.
            EXPECT_EQ(app.At(row, c.clearLeft).bg, 1) << row;
            EXPECT_EQ(app.At(row, c.clearLeft - 1).code, 'X') << row;
            EXPECT_EQ(app.At(row, c.clearRight + 1).code, 'X') << row;
        }
        EXPECT_EQ(app.Text(24, 3, 76), std::string(76, ' '));
        EXPECT_EQ(app.At(24, 3).bg, 7);
        EXPECT_EQ(app.terminal.Count(errorTone), 0);
    }
}

TEST(NewFileName, OverwriteQuestionForAFileWithRecords) {
    const std::vector<Record> held = {Drawing("01/01/90", '1', '2', '3'), Drawing("01/02/90", '4', '5', '6')};

    // The name matches PICK3.DMG without regard to case, so it is that file.
    TestApp asked("pick3{Enter}");
    asked.WriteRecords("PICK3.DMG", held);
    // No key answers the question, so the checks below see the state while it waits.
    EXPECT_FALSE(asked.Run([](App& a) { EnterNewFileName(a, FileKind::game, 50); }));
    EXPECT_EQ(Status(asked), overwriteQuestion);
    EXPECT_EQ(asked.At(24, 3).fg, 14);
    EXPECT_EQ(asked.At(24, 3).bg, 4);
    EXPECT_EQ(asked.terminal.Count(errorTone), 1);
    // The current name is set before the answer is given, and in the spelling found on disk rather
    // than the one typed.
    EXPECT_EQ(asked.state.gameFileName, "PICK3.DMG");
    EXPECT_FALSE(asked.Exists("pick3.dmg"));

    const struct {
        const char* keys;
        // Whether the call returned before the keys ran out; kept tells whether PICK3.DMG is still
        // there with its records.
        bool finished;
        bool kept;
        const char* gameName;
        bool cancelled;
    } cases[] = {
        {"pick3{Enter}y", true, false, "PICK3.DMG", false},
        {"PICK3{Enter}xY", true, false, "PICK3.DMG", false},  // other keys are ignored
        {"pick3{Enter}n", false, true, "PICK3.DMG", false},   // asks for the name again
        {"pick3{Enter}n{Esc}", true, true, "", true},         // Esc empties every name
        {"pick3{Enter}Nother{Enter}", true, true, "other.dmg", false},
    };
    // In the last case N answers the question and the letters behind it are the second name, so
    // other.dmg becomes current while PICK3.DMG keeps its records.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TestApp app(c.keys);
        app.WriteRecords("PICK3.DMG", held);
        KeepNames(app.state);
        // Starts with a value, so the cancelled case passes only if the call itself returned an
        // empty optional.
        std::optional<std::string> named = "none";
        EXPECT_EQ(app.Run([&](App& a) { named = EnterNewFileName(a, FileKind::game, 50); }), c.finished);
        // After Y the old file is gone although its name stays current; no empty file has taken
        // its place when the call returns.
        EXPECT_EQ(app.Exists("PICK3.DMG"), c.kept);
        if (c.kept) {
            EXPECT_EQ(app.ReadRecords("PICK3.DMG"), held);
        }
        EXPECT_EQ(app.state.gameFileName, c.gameName);
        if (c.finished) {
            EXPECT_EQ(named.has_value(), !c.cancelled);
            if (named) {
                EXPECT_EQ(*named, c.gameName);
            }
        } else {
            EXPECT_EQ(Status(app), namePrompt);
        }
        if (c.cancelled) {
            EXPECT_TRUE(app.state.betFileName.empty() && app.state.wheelFileName.empty());
        }
        EXPECT_EQ(app.terminal.Count(errorTone), 1);
    }
}

TEST(NewFileName, FileWithoutWholeRecordIsTakenOverUntouched) {
    TestApp app("OLD{Enter}");
    // Five bytes are less than one record of 13, so the file counts as holding none and is taken
    // without a question.
    app.WriteFile("old.dmb", "12345");
    ASSERT_TRUE(app.Run([](App& a) { EnterNewFileName(a, FileKind::bet, 50); }));
    EXPECT_EQ(app.state.betFileName, "old.dmb");
    EXPECT_EQ(app.ReadFile("old.dmb"), "12345");
    EXPECT_EQ(app.terminal.Count(errorTone), 0);
}

TEST(NewFileName, UnsafeNamesAreFailure64AndTouchNothing) {
    const char* cases[] = {
        "a/b{Enter}",   "../x{Enter}",   "/{Enter}",       ".{Enter}",     "..{Enter}",
        "{Bs}x{Enter}", "{Left}{Enter}", "{Home}a{Enter}", "{Nul}{Enter}", "a{Tab}b{Enter}",
    };
    for (const char* keys : cases) {
        SCOPED_TRACE(keys);
        TestApp app(keys);
        // The folder a gives a/b a real place to land in, and work gives ../x a parent inside the
        // test folder. Without them such a name could fail merely for lack of a path.
        std::filesystem::create_directories(app.PathOf("work/a"));
        app.app.folder = app.PathOf("work");
        KeepNames(app.state);
        int failure = 0;
        EXPECT_TRUE(app.Run([&](App& a) { failure = FailureOf([&] { EnterNewFileName(a, FileKind::game, 50); }); }));
        EXPECT_EQ(failure, 64);
        EXPECT_TRUE(NamesKept(app.state));
        EXPECT_TRUE(std::filesystem::is_empty(app.PathOf("work/a")));
        // One entry in work, the folder a, and one in the folder above it, work itself: a stray
        // file in either place would raise a count to 2.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app.PathOf("work")), {}), 1);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(app.folder.path), {}), 1);
    }
}

TEST(NewFileName, NameOfSomethingNotARegularFileIsFailure75) {
    TestApp app("x{Enter}");
    // The typed x matches X.DMG without regard to case, so the name leads to a folder instead of a
    // file.
    std::filesystem::create_directory(app.PathOf("X.DMG"));
    KeepNames(app.state);
    int failure = 0;
    EXPECT_TRUE(app.Run([&](App& a) { failure = FailureOf([&] { EnterNewFileName(a, FileKind::game, 50); }); }));
    EXPECT_EQ(failure, 75);
    EXPECT_TRUE(NamesKept(app.state));
    EXPECT_TRUE(std::filesystem::is_directory(app.PathOf("X.DMG")));
}

TEST(NewFileName, WriteProtectedFolder) {
    // Each case reports the failure it met, 100 more when a name changed, 200 for a changed file.
    const struct {
        const char* what;
        // Returns a number instead of asserting, because it may run in a child process, where a
        // failed expectation would not reach the parent's test.
        std::function<int(TestApp&)> check;
        int result;
    } cases[] = {
        {"a new name cannot be created",
         [](TestApp& app) {
             app.Type("new{Enter}");
             ::chmod(app.folder.path.c_str(), 0555);
             // Mode 0555 lets the folder be read and entered but not written, so looking for the
             // name works and creating new.dmg fails.
             int failure = FailureOf([&] { EnterNewFileName(app.app, FileKind::game, 50); });
             return failure + (NamesKept(app.state) ? 0 : 100) + (app.Exists("new.dmg") ? 200 : 0);
         },
         70},
        {"overwriting is refused and the file stays",
         [](TestApp& app) {
             app.Type("old{Enter}y");
             app.WriteRecords("old.dmg", {Drawing("01/01/90", '1', '2', '3')});
             ::chmod(app.folder.path.c_str(), 0555);
             // Removing a file needs write permission on its folder, not on the file, so the
             // folder's mode is enough to refuse the overwrite. The name is already old.dmg by
             // then, as it is set before the question.
             int failure = FailureOf([&] { EnterNewFileName(app.app, FileKind::game, 50); });
             return failure + (app.state.gameFileName == "old.dmg" ? 0 : 100) + (app.Exists("old.dmg") ? 0 : 200);
         },
         70},
        {"erasing is refused and the file stays current",
         [](TestApp& app) {
             app.Type("{Enter}{Enter}");
             app.WriteFile("G.DMG", "");
             ::chmod(app.folder.path.c_str(), 0555);
             // G.DMG is the file picked and also the current game name, so NamesKept shows that a
             // refused erase does not empty it.
             int failure = FailureOf([&] { PickFile(app.app, FileKind::game, PickMode::erase, "*.dmg"); });
             return failure + (NamesKept(app.state) ? 0 : 100) + (app.Exists("G.DMG") ? 0 : 200);
         },
         70},
    };
    for (const auto& c : cases) {
        std::optional<int> result = RunUnprivileged([&] {
            // Built inside the function that runs as the ordinary user, so that the folder belongs
            // to that user, which chmod requires.
            TestApp app;
            KeepNames(app.state);
            return c.check(app);
        });
        // GTEST_SKIP returns from the test body, so the cases after this one are skipped too.
        if (!result) GTEST_SKIP() << "no unprivileged user to test permissions with";
        EXPECT_EQ(*result, c.result) << c.what;
    }
}

TEST(NameNewFile, CreateModeTitleAndName) {
    const struct {
        FileKind kind;
        const char* extension;
        const char* title;
        const char* shown;
    } cases[] = {
        {FileKind::game, ".dmg", "   CREATE NEW GAME FILE", "NEW.DMG"},
        {FileKind::bet, ".dmb", "    CREATE NEW BET FILE", "NEW.DMB"},
        {FileKind::wheel, ".dmw", "       DESIGN NEW WHEEL", "NEW.DMW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(KindInfo(c.kind).name);
        TestApp app("new{Enter}");
        app.console.SetColor(whiteOnBlue);
        app.console.WriteAt(1, 3, "FILE: ");
        app.console.SetColor(yellowOnBlue);
        // An old name of 20 characters, longer than the new one, shows whether its tail is
        // cleared.
        app.console.WriteAt(1, 9, "AVERYLONGOLDNAME.DMG");
        std::optional<std::string> named;
        ASSERT_TRUE(app.Run([&](App& a) { named = NameNewFile(a, c.kind); }));
        EXPECT_TRUE(named.has_value());
        EXPECT_EQ(app.Text(1, 55, 23), c.title);
        EXPECT_EQ(app.At(1, 55).fg, 15);
        // The 26 cells are 6 for the label, 7 for the name and 20 - 7 = 13 blanks where the old
        // name reached further.
        EXPECT_EQ(app.Text(1, 3, 26), "FILE: " + std::string(c.shown) + std::string(13, ' '));
        EXPECT_EQ(app.At(1, 9).fg, 14);
        // The title line shows capitals, but the name handed back keeps the small letters typed.
        EXPECT_EQ(named, "new" + std::string(c.extension));
    }
}

TEST(NameNewFile, EscEndsCreateMode) {
    TestApp app("ab{Esc}");
    KeepNames(app.state);
    std::optional<std::string> named = "none";
    ASSERT_TRUE(app.Run([&](App& a) { named = NameNewFile(a, FileKind::bet); }));
    EXPECT_FALSE(named.has_value());
    // The joined text is empty only if each name is, so Esc drops the game and wheel names too,
    // not just the bet name.
    EXPECT_EQ(app.state.gameFileName + app.state.betFileName + app.state.wheelFileName, "");
    EXPECT_TRUE(std::filesystem::is_empty(app.folder.path));
}

TEST(NewFileName, NamesAbove127AreUtf8OnDiskAndShownThroughTheCodePage) {
    // é typed (code 130) is stored as its UTF-8; a name with no glyph shows as "?" but the
    // picker still hands on the real name.
    TestApp app("\x82t{Enter}");
    std::optional<std::string> named;
    ASSERT_TRUE(app.Run([&](App& a) { named = NameNewFile(a, FileKind::game); }));
    EXPECT_TRUE(app.Exists("\xC3\xA9t.dmg"));
    EXPECT_EQ(named, "\xC3\xA9t.dmg");
    // One cell holds one code, so é is the single byte \x82 again; the capitals of this line
    // change the t but leave é as it is.
    EXPECT_EQ(app.Text(1, 9, 6), "\x82T.DMG");

    app.WriteRecords("\xE6\x97\xA5.dmg", {Drawing("01/01/90", '1', '2', '3', '4')});
    // Right moves from the first name in the list to the second, the one shown as "?".
    app.Type("{Right}{Enter}");
    std::optional<std::string> picked;
    ASSERT_TRUE(app.Run([&](App& a) { picked = PickFile(a, FileKind::game, PickMode::select, "*.dmg"); }));
    // The three bytes E6 97 A5 are one character, so the list shows one "?" and not three.
    EXPECT_EQ(app.Text(3, 4, 27), "      \x82t.dmg          ?.dmg");
    EXPECT_EQ(picked, "\xE6\x97\xA5.dmg");

    // Typing é again reaches the file that shows that name: it holds a record, so the
    // question comes.
    app.WriteRecords("\xC3\xA9t.dmg", {Drawing("01/02/90", '5', '6', '7', '8')});
    app.Type("\x82T{Enter}");
    EXPECT_FALSE(app.Run([](App& a) { NameNewFile(a, FileKind::game); }));
    EXPECT_EQ(Status(app), overwriteQuestion);
    EXPECT_EQ(app.state.gameFileName, "\xC3\xA9t.dmg");
}
