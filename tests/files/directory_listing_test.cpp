/*
 * Drives the directory screen with typed keys and reads the result from the screen cells. Names
 * are sorted and laid out in pages of 100, five to a row from row 3 to row 22, each right-aligned
 * in 12 columns. Paging wraps round, Esc leaves, and an empty folder gets a message instead of a
 * list. Failures to read the folder are passed on to the caller, and through the menu they become
 * a message.
 */
#include "files/directory_listing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/failure.h"
#include "files/unprivileged.h"
#include "shell/dispatch.h"
#include "support/test_app.h"

namespace {
// count empty files F000.TXT, F001.TXT, ...
void MakeFiles(TestApp& t, int count) {
    // The number is padded to three digits, 7 becoming F007.TXT, so that sorted order is also
    // numeric order. The count must not exceed 1000: a fourth digit would make the unsigned 3 -
    // size wrap round.
    for (int i = 0; i < count; ++i) {
        std::string number = std::to_string(i);
        t.WriteFile("F" + std::string(3 - number.size(), '0') + number + ".TXT", "");
    }
}

bool List(TestApp& t) { return t.Run(ListDirectory); }
}  // namespace

TEST(ListDirectory, Pages) {
    // Names run across before they run down, with fields starting at columns 3, 18, 33, 48 and 63.
    // Of 7 files, five fill row 3 and the last, F006, stands in row 4 at column 18. File 101
    // starts a second page, from which PgDn goes back to the first.
    const struct {
        int files;
        std::string_view keys;
        std::string_view first;  // at row 3, column 3
        std::string_view last;   // the last name of the page
        int lastRow, lastCol;
    } cases[] = {
        {100, "", "    F000.TXT", "    F099.TXT", 22, 63},
        {100, "{PgDn}", "    F000.TXT", "    F099.TXT", 22, 63},  // one page: PgDn shows it again
        {101, "", "    F000.TXT", "    F099.TXT", 22, 63},
        {101, "{PgDn}", "    F100.TXT", "    F100.TXT", 3, 3},
        {101, "{PgDn}{PgDn}", "    F000.TXT", "    F099.TXT", 22, 63},
        {101, "{PgDn}{Home}", "    F000.TXT", "    F099.TXT", 22, 63},
        {101, "{PgDn}x{Up}", "    F100.TXT", "    F100.TXT", 3, 3},  // other keys do nothing
        {7, "", "    F000.TXT", "    F006.TXT", 4, 18},
    };
    for (const auto& c : cases) {
        TestApp t(c.keys);
        MakeFiles(t, c.files);
        // No case types Esc, so the listing has not returned when the keys run out.
        EXPECT_FALSE(List(t)) << c.files << " " << c.keys;
        EXPECT_EQ(t.Text(3, 3, 12), c.first) << c.files << " " << c.keys;
        EXPECT_EQ(t.Text(c.lastRow, c.lastCol, 12), c.last) << c.files << " " << c.keys;
        const bool fullPage = c.lastRow == 22 && c.lastCol == 63;
        if (!fullPage) {
            // The name covers lastCol to lastCol + 11, and the rest of the row runs to column 80:
            // for column 18 that is 51 cells from column 30. On a second page this shows that the
            // first page's names were cleared.
            const int rest = 80 - c.lastCol - 11;
            EXPECT_EQ(t.Text(c.lastRow, c.lastCol + 12, rest), std::string(rest, ' '))
                << "nothing after the last name: " << c.files << " " << c.keys;
        }
        EXPECT_EQ(t.terminal.Beeps(), 0) << c.files << " " << c.keys;
    }
}

TEST(ListDirectory, EveryEntrySortedAndAligned) {
    TestApp t;
    t.WriteFile("b.txt", "");
    t.WriteFile("A.B", "");
    t.WriteFile("averyverylongname.txt", "");
    std::filesystem::create_directory(t.PathOf("SUB"));
    EXPECT_FALSE(List(t));
    // The order ignores case: sorted by byte values, SUB would come before averyverylongname.txt.
    EXPECT_EQ(t.Text(3, 3, 12), std::string(9, ' ') + "A.B");
    // A name over 12 characters keeps its first 11, and the last column takes the mark.
    EXPECT_EQ(t.Text(3, 18, 12), "averyverylo\xAF") << "a long name is cut and marked";
    EXPECT_EQ(t.Text(3, 33, 12), "       b.txt");
    EXPECT_EQ(t.Text(3, 48, 12), "         SUB") << "folders are listed too";
    EXPECT_EQ(t.At(3, 14), (Cell{'B', 15, 1}));
    EXPECT_EQ(t.Text(2, 3, 17), "DIRECTORY LISTING");
    EXPECT_EQ(t.At(2, 3).bg, 7);
    EXPECT_EQ(t.Text(24, 22, 37), "[PGDN] = CONTINUE        [ESC] = EXIT");
    // The key names inside the brackets have their own colour: column 22 holds the bracket and 23
    // the P.
    EXPECT_EQ(t.At(24, 23).fg, 4);
    EXPECT_EQ(t.At(24, 48).fg, 4);
}

TEST(ListDirectory, EmptyFolderSaysSoUntilEsc) {
    TestApp t("{PgDn}x{Home}{Esc}");
    // Esc ends the listing, so Run gives true here.
    EXPECT_TRUE(List(t));
    EXPECT_EQ(t.terminal.Beeps(), 3) << "the message and its beep again on PgDn and Home, not on x";
    EXPECT_EQ(t.Text(24, 22, 37), "NO FILES FOUND.   PRESS [ESC] TO EXIT");
    EXPECT_EQ(t.At(24, 47), (Cell{'E', 4, 7}));
    EXPECT_EQ(t.At(24, 22).fg, 0);
}

TEST(ListDirectory, UnreadableFolderGoesToTheTrap) {
    {
        // Through the menu: the failure's message, then the bar again.
        TestApp t("u1");
        // Points the program at a folder that was never made, so reading it fails when the menu
        // entry is chosen.
        t.app.folder = t.folder.path / "gone";
        EXPECT_FALSE(t.Run([](App& app) { MainMenuLoop(app, DispatchTable()); }));
        EXPECT_EQ(t.terminal.tones.back(), errorTone);
        EXPECT_NE(t.Row(24).find("FILE NOT FOUND"), std::string::npos) << t.Row(24);
    }
    TempFolder locked;
    std::filesystem::permissions(locked.path, std::filesystem::perms::none);
    // Permission bits don't stop root, so the listing has to run as an unprivileged user. The
    // result is empty when there is none to switch to, and the test is then skipped.
    std::optional<int> result = RunUnprivileged([&] {
        TestApp t;
        t.app.folder = locked.path;
        // Called directly and not through the menu, so the failure number itself can be checked.
        return FailureOf([&] { ListDirectory(t.app); });
    });
    if (!result) GTEST_SKIP() << "no unprivileged user to test permissions with";
    EXPECT_EQ(*result, failures::permissionDenied);
}

TEST(ListDirectory, FromTheMenuTheListingIsClearedAfterwards) {
    // Esc leaves just the listing; the menu loop goes on and draws its pull-down again.
    TestApp t("u1{Esc}");
    MakeFiles(t, 3);
    EXPECT_FALSE(t.Run([](App& app) { MainMenuLoop(app, DispatchTable()); }));
    EXPECT_EQ(t.Text(4, 33, 13), "[1] DIRECTORY") << "the UTILITIES pull-down again";
    EXPECT_EQ(t.Text(3, 60, 12), std::string(12, ' '));
    EXPECT_EQ(t.terminal.Beeps(), 0);
}
