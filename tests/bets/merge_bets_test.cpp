/*
 * Merges two bet files in a test folder and checks what is left there. Some tests type the three
 * names into MergeBetFiles through TestApp's scripted keys; the tests of the record limit and of
 * interrupted writes call WriteMergedBets directly. The input files have to be in the folder
 * before the merge runs, and the folder is read back afterwards. The rule under test is that the
 * target ends up with the first file's tickets followed by the second's, or stays as it was. Where
 * the process must be limited or killed, the merge runs in a child process and the parent looks at
 * the folder.
 */
#include "bets/merge_bets.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "console/failure.h"
#include "records/record_file.h"
#include "support/test_app.h"

namespace {
// Ticket i starts with first + i, and tickets with an odd i carry a fourth number, so both kinds
// are mixed: Tickets(3, '1') gives 1-1-2, 2-1-2-3 and 3-1-2. The first character may run past '9'
// (20 tickets from '0' end at 'C'), which is enough for filler that is to be overwritten.
std::vector<BetRecord> Tickets(int count, char first) {
    std::vector<BetRecord> tickets;
    for (int i = 0; i < count; ++i)
        tickets.push_back(Drawing("", static_cast<char>(first + i), '1', '2', i % 2 ? '3' : noNumberMark));
    return tickets;
}

// Takes a by value, so the shared constants below are not changed by the insert.
std::vector<BetRecord> Joined(std::vector<BetRecord> a, const std::vector<BetRecord>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first numbers run 1 to 3 here and 4 to 8 in five, so no ticket is in both and swapped inputs
// or a lost ticket show up in a comparison.
const std::vector<BetRecord> three = Tickets(3, '1');
const std::vector<BetRecord> five = Tickets(5, '4');
}  // namespace

TEST(MergeBets, ThreeAndFiveGiveEight) {
    const struct {
        const char* target;  // typed name of the new file
        const char* file;
    } cases[] = {
        {"new", "new.dmb"},
        {"a", "a.dmb"},        // into the first input
        {"B", "b.dmb"},        // into the second, named in other case
        {"long", "long.dmb"},  // over a longer file: nothing of it stays
    };
    for (const auto& c : cases) {
        // The names are typed without an extension; the files expected show that .dmb is added.
        TestApp app(std::string("a{Enter}b{Enter}") + c.target + "{Enter}");
        app.WriteRecords("a.dmb", three);
        app.WriteRecords("b.dmb", five);
        // Twenty tickets take 260 bytes against 104 for the merged eight, so an overwrite in place
        // would leave a tail.
        app.WriteRecords("long.dmb", Tickets(20, '0'));
        std::optional<std::string> made;
        ASSERT_TRUE(app.Run([&](App& a) { made = MergeBetFiles(a); })) << c.target;
        EXPECT_EQ(app.ReadRecords(c.file), Joined(three, five)) << c.target;
        EXPECT_EQ(app.ReadFile(c.file).size(), 8u * 13) << c.target;
        EXPECT_EQ(app.state.betFileName, c.file);
        EXPECT_EQ(made, c.file);
        // The target is compared as a std::string because == on two char pointers would compare
        // addresses. Three files are set up, and only the target "new" adds a fourth.
        EXPECT_EQ(FileNamesIn(app.folder.path).size(), c.target == std::string("new") ? 4u : 3u)
            << c.target;  // no work file stays
    }
}

TEST(MergeBets, TwoEmptyFilesGiveAnEmptyFile) {
    TestApp app("a{Enter}b{Enter}c{Enter}");
    app.WriteFile("a.dmb", "");
    // Three bytes are less than one record of 13, so this file counts as holding no tickets and
    // its bytes must not reach the target.
    app.WriteFile("b.dmb", "xyz");  // a partial record is no ticket
    ASSERT_TRUE(app.Run(MergeBetFiles));
    EXPECT_TRUE(app.Exists("c.dmb"));
    EXPECT_EQ(app.ReadFile("c.dmb"), "");
}

TEST(MergeBets, AMissingInputWritesNothing) {
    // The first run names the existing b.dmb as target, which must keep its five tickets; the
    // second names a new file, which must not appear.
    for (const char* keys : {"gone{Enter}b{Enter}b{Enter}", "a{Enter}gone{Enter}c{Enter}"}) {
        TestApp app(keys);
        app.WriteRecords("a.dmb", three);
        app.WriteRecords("b.dmb", five);
        EXPECT_EQ(FailureOf([&] { app.Run(MergeBetFiles); }), 53) << keys;
        EXPECT_EQ(FileNamesIn(app.folder.path), (std::set<std::string>{"a.dmb", "b.dmb"})) << keys;
        EXPECT_EQ(app.ReadRecords("b.dmb"), five) << keys;
    }
}

TEST(MergeBets, TheDialogue) {
    TestApp app(
        "a{Enter}b{Esc}"
        "x{Enter}");
    // Run gives false here because the keys end while the dialogue still waits for the second
    // name; in the run below, Esc at the first name ends it and Run gives true.
    EXPECT_FALSE(app.Run(MergeBetFiles));
    EXPECT_EQ(app.Text(1, 1, 17), "  MERGE BET FILES");
    EXPECT_EQ(app.Text(2, 3, 76), std::string(76, '\xCD'));
    EXPECT_EQ(app.Text(11, 31, 1), "\xC9");
    EXPECT_EQ(app.Text(15, 52, 1), "\xBC");
    // Esc at the second name starts the names again from the first.
    EXPECT_EQ(app.Text(12, 33, 18), "FILE # 1  .......X");  // a name shows right-aligned once typed
    EXPECT_EQ(app.Text(13, 33, 18), "FILE # 2  ........");
    EXPECT_EQ(app.Text(14, 33, 18), "NEW FILE  ........");
    EXPECT_EQ(app.At(12, 33).fg, 15);
    // The prompt has moved on to the second name, so the x typed after Esc was taken as the first.
    EXPECT_EQ(Status(app), "Enter Name Of Second Bet File To Merge");

    TestApp leave("{Esc}");
    leave.state.betFileName = "keep.dmb";
    EXPECT_TRUE(leave.Run(MergeBetFiles));
    EXPECT_EQ(leave.state.betFileName, "keep.dmb");
}

// The total of 60000 is more than a signed 16-bit number holds (32767), so a count of that width
// anywhere in the merge would fail here.
TEST(MergeBets, MayPassTheLargestRecordNumber) {
    TestApp app("a{Enter}b{Enter}c{Enter}");
    app.WriteRecords("a.dmb", std::vector<BetRecord>(30000, three[0]));
    app.WriteRecords("b.dmb", std::vector<BetRecord>(30000, five[0]));
    ASSERT_TRUE(app.Run(MergeBetFiles));
    auto merged = app.ReadRecords("c.dmb");
    ASSERT_EQ(merged.size(), 60000u);
    // Records 29999 and 30000 are the seam: the last ticket of the first file and the first of the
    // second.
    EXPECT_EQ(merged[29999], three[0]);
    EXPECT_EQ(merged[30000], five[0]);
}

TEST(MergeBets, AFullDiskLeavesTheTargetAsItWas) {
    TestApp app("a{Enter}b{Enter}long{Enter}");
    app.WriteRecords("a.dmb", three);
    app.WriteRecords("b.dmb", five);
    app.WriteRecords("long.dmb", Tickets(2, '0'));
    const std::string before = app.ReadFile("long.dmb");
    // The signal setting and the size limit hold for the whole process, and the hard limit is
    // lowered too, so this runs only in the child that EXPECT_EXIT forks.
    auto merge = [&] {
        // By default SIGXFSZ kills a process that writes past its limit; ignored, the write
        // returns an error that the merge can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The old target takes 2 * 13 = 26 bytes and the merged one 8 * 13 = 104, so the limit is
        // met in the middle of the new data.
        const rlimit limit{60, 60};  // room for the old target, not for the merged tickets
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The failure number becomes the child's exit status, the one way it gets back to the
        // parent.
        std::_Exit(FailureOf([&] { app.Run(MergeBetFiles); }));
    };
    // The fast style forks at this point, so the child sees the files already set up instead of
    // running the test again from its start.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(merge(), testing::ExitedWithCode(61), "");
    EXPECT_EQ(app.ReadFile("long.dmb"), before);
    EXPECT_EQ(FileNamesIn(app.folder.path), (std::set<std::string>{"a.dmb", "b.dmb", "long.dmb"}));
}

TEST(MergeBets, NoMoreRecordsThanSixDigitsShow) {
    // With the one ticket of b.dmb added, the first count comes to exactly maxRecordCount and the
    // second to one more.
    for (std::int32_t firstCount : {maxRecordCount - 1, maxRecordCount}) {
        TestApp app;
        app.WriteFile("a.dmb", "");
        // Growing an empty file by truncate fills it with zeros without writing millions of bytes.
        ASSERT_EQ(::truncate(app.PathOf("a.dmb").c_str(), off_t{firstCount} * recordSize), 0);
        app.WriteRecords("b.dmb", {three[0]});
        const bool room = firstCount < maxRecordCount;
        // FailureOf gives 0 when nothing was thrown.
        EXPECT_EQ(FailureOf([&] { WriteMergedBets(app.folder.path, "a.dmb", "b.dmb", "c.dmb"); }),
                  room ? 0 : failures::overflow);
        EXPECT_EQ(app.Exists("c.dmb"), room) << firstCount;
        if (room) {
            EXPECT_EQ(std::filesystem::file_size(app.PathOf("c.dmb")), std::uintmax_t{maxRecordCount} * 13);
        }
    }
    // An input too large to be a record file is refused before it is read.
    TestApp app;
    app.WriteFile("b.dmb", "");
    app.WriteFile("huge.dmb", "");
    ASSERT_EQ(::truncate(app.PathOf("huge.dmb").c_str(), off_t{20} << 30), 0);
    EXPECT_EQ(FailureOf([&] { WriteMergedBets(app.folder.path, "huge.dmb", "b.dmb", "c.dmb"); }), failures::overflow);
    EXPECT_FALSE(app.Exists("c.dmb"));
}

TEST(MergeBets, NothingIsUnderTheNewNameUntilTheMergeIsComplete) {
    constexpr ReplaceStep steps[] = {ReplaceStep::create, ReplaceStep::write, ReplaceStep::sync, ReplaceStep::rename,
                                     ReplaceStep::syncFolder};
    GTEST_FLAG_SET(death_test_style, "fast");
    for (ReplaceStep step : steps) {
        for (bool kill : {true, false}) {
            TestApp app;
            app.WriteRecords("a.dmb", three);
            app.WriteRecords("b.dmb", five);
            // Called at each step of the replacement, but acts only at the chosen one.
            ReplaceFault fault = [&](ReplaceStep at) {
                if (at != step) return;
                // _exit runs no destructors, so nothing is tidied up, just as after a kill.
                if (kill) ::_exit(9);
                throw Failure{failures::diskFull};
            };
            auto merge = [&] { WriteMergedBets(app.folder.path, "a.dmb", "b.dmb", "new.dmb", fault); };
            // Only the kill needs a child process; the thrown failure is caught by FailureOf in
            // this one.
            if (kill)
                EXPECT_EXIT(merge(), testing::ExitedWithCode(9), "");
            else
                EXPECT_EQ(FailureOf(merge), failures::diskFull);
            const int at = static_cast<int>(step);
            // Killed after the rename, the whole result stands; before it, nothing does.
            if (kill && step == ReplaceStep::syncFolder) {
                EXPECT_EQ(app.ReadRecords("new.dmb"), Joined(three, five)) << at;
            } else {
                // This covers a failure at syncFolder too: the rename is done by then, yet the new
                // name must be gone again once the failure is reported.
                EXPECT_FALSE(app.Exists("new.dmb")) << at << (kill ? " killed" : " failed");
            }
            std::set<std::string> names = FileNamesIn(app.folder.path);
            for (const std::string& name : names)
                if (name != "a.dmb" && name != "b.dmb" && name != "new.dmb") {
                    // A work file may stay only after a kill; a merge that fails has to remove its
                    // own.
                    EXPECT_TRUE(kill && name.starts_with(".quorvane-")) << name;
                }
        }
    }
}
