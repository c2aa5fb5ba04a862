/*
 * Checks file name patterns and folder listings: matching, order, the count limit, the filter for
 * regular files and the failure on a missing folder. The listing tests write files to a TestApp
 * folder and mostly compare whole results, so a wrong order or an extra name fails them too.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/failure.h"
#include "files/find_files.h"
#include "support/test_app.h"

using Names = std::vector<std::string>;

// The whole name must match, so a.dmg.bak fails *.dmg. A star may take nothing, as in .dmg, and
// *.* also takes names with no dot. For *sip* the try at "sis" fails, and a later start in the
// name must be tried.
TEST(FindFiles, MatchesPatternsWithoutRegardToCase) {
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"OLD.DMG", "*.dmg", true},
        {"pick3.dmg", "*.DMG", true},
        {"a.dmg.bak", "*.dmg", false},
        {"a.dmgx", "*.dmg", false},
        {"dmg", "*.dmg", false},
        {".dmg", "*.dmg", true},
        {"x.b.dmg", "*.dmg", true},
        {"README", "*.*", true},
        {"a.b", "*.*", true},
        {"a", "?", true},
        {"ab", "?", false},
        {"", "?", false},
        {"anything", "*", true},
        {"", "*", true},
        {"p3.dmb", "p?.dmb", true},
        {"p.dmb", "p?.dmb", false},
        {"aXbXc", "a*b*c", true},
        {"aXbX", "a*b*c", false},
        {"mississippi", "*sip*", true},
        {"mississippi", "m*s*pi", true},
        {"a*b", "a*b", true},
    };
    for (const auto& c : cases) EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(FindFiles, NamesAsOnDiskSortedWithoutRegardToCase) {
    TestApp app;
    for (const char* name : {"zed.dmg", "Beta.DMG", "alpha.dmg", "OLD.DMG", "b.dmb", "notes.txt"})
        app.WriteFile(name, "");
    EXPECT_EQ(FindFiles(app.folder.path, "*.dmg", 105), (Names{"alpha.dmg", "Beta.DMG", "OLD.DMG", "zed.dmg"}));
    // The limit cuts after sorting, so 2 gives the first two names in order.
    EXPECT_EQ(FindFiles(app.folder.path, "*.dmg", 2), (Names{"alpha.dmg", "Beta.DMG"}));
    EXPECT_EQ(FindFiles(app.folder.path, "*.dmg", 0), Names{});
    EXPECT_EQ(FindFiles(app.folder.path, "*.dmw", 105), Names{});
    EXPECT_EQ(FindFiles(app.folder.path, "*.*", 500).size(), 6u);  // "." and ".." are not listed

    // Names differing only in case keep one order.
    for (const char* name : {"beta.dmg", "BETA.DMG", "bETA.dmg", "BeTa.dmg", "betA.dmg"}) app.WriteFile(name, "");
    // Ties fall back to byte order, capitals first: BETA comes before BeTa, as E is less than e.
    // This needs a file system that tells case apart.
    EXPECT_EQ(FindFiles(app.folder.path, "b*.dmg", 105),
              (Names{"BETA.DMG", "BeTa.dmg", "Beta.DMG", "bETA.dmg", "betA.dmg", "beta.dmg"}));
}

TEST(FindFiles, RegularOnlyLeavesOutWhatCannotBeOpened) {
    TestApp app;
    app.WriteFile("plain.dmg", "");
    app.WriteFile("target", "");
    std::filesystem::create_directory(app.PathOf("dir.dmg"));
    ASSERT_EQ(::mkfifo(app.PathOf("pipe.dmg").c_str(), 0644), 0);
    std::filesystem::create_symlink("target", app.PathOf("link.dmg"));
    std::filesystem::create_symlink("missing", app.PathOf("dangling.dmg"));
    app.WriteFile("bad\x01.dmg", "");
    // A link counts as what it points to, so link.dmg stays and dangling.dmg goes. The control
    // character rules out the bad name.
    EXPECT_EQ(FindFiles(app.folder.path, "*.dmg", 105, true), (Names{"link.dmg", "plain.dmg"}));
    EXPECT_EQ(FindFiles(app.folder.path, "*.dmg", 105),
              (Names{"bad\x01.dmg", "dangling.dmg", "dir.dmg", "link.dmg", "pipe.dmg", "plain.dmg"}));
}

// A folder without a match gives an empty list, while a missing folder throws.
TEST(FindFiles, MissingFolderIsAFailure) {
    TestApp app;
    EXPECT_THROW(FindFiles(app.PathOf("gone"), "*.*", 500), Failure);
}
