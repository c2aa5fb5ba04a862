#include "bets/merge_bets.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "console/failure.h"
#include "support/test_app.h"

namespace {
std::vector<BetRecord> Tickets(int count, char first) {
    std::vector<BetRecord> tickets;
    for (int i = 0; i < count; ++i)
        tickets.push_back(Drawing("", static_cast<char>(first + i), '1', '2', i % 2 ? '3' : noNumberMark));
    return tickets;
}

std::vector<BetRecord> Joined(std::vector<BetRecord> a, const std::vector<BetRecord>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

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
        TestApp app(std::string("a{Enter}b{Enter}") + c.target + "{Enter}");
        app.WriteRecords("a.dmb", three);
        app.WriteRecords("b.dmb", five);
        app.WriteRecords("long.dmb", Tickets(20, '0'));
        ASSERT_TRUE(app.Run(MergeBetFiles)) << c.target;
        EXPECT_EQ(app.ReadRecords(c.file), Joined(three, five)) << c.target;
        EXPECT_EQ(app.ReadFile(c.file).size(), 8u * 13) << c.target;
        EXPECT_EQ(app.state.betFileName, c.file);
        EXPECT_EQ(app.state.currentFileName, c.file);
        EXPECT_EQ(FileNamesIn(app.folder.path).size(), c.target == std::string("new") ? 4u : 3u)
            << c.target;  // no work file stays
    }
}

TEST(MergeBets, TwoEmptyFilesGiveAnEmptyFile) {
    TestApp app("a{Enter}b{Enter}c{Enter}");
    app.WriteFile("a.dmb", "");
    app.WriteFile("b.dmb", "xyz");  // a partial record is no ticket
    ASSERT_TRUE(app.Run(MergeBetFiles));
    EXPECT_TRUE(app.Exists("c.dmb"));
    EXPECT_EQ(app.ReadFile("c.dmb"), "");
}

TEST(MergeBets, AMissingInputWritesNothing) {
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
    EXPECT_EQ(Status(app), "Enter Name Of Second Bet File To Merge");

    TestApp leave("{Esc}");
    leave.state.betFileName = "keep.dmb";
    EXPECT_TRUE(leave.Run(MergeBetFiles));
    EXPECT_EQ(leave.state.betFileName, "keep.dmb");
}

TEST(MergeBets, MayPassTheLargestRecordNumber) {
    TestApp app("a{Enter}b{Enter}c{Enter}");
    app.WriteRecords("a.dmb", std::vector<BetRecord>(30000, three[0]));
    app.WriteRecords("b.dmb", std::vector<BetRecord>(30000, five[0]));
    ASSERT_TRUE(app.Run(MergeBetFiles));
    auto merged = app.ReadRecords("c.dmb");
    ASSERT_EQ(merged.size(), 60000u);
    EXPECT_EQ(merged[29999], three[0]);
    EXPECT_EQ(merged[30000], five[0]);
}

TEST(MergeBets, AFullDiskLeavesTheTargetAsItWas) {
    TestApp app("a{Enter}b{Enter}long{Enter}");
    app.WriteRecords("a.dmb", three);
    app.WriteRecords("b.dmb", five);
    app.WriteRecords("long.dmb", Tickets(2, '0'));
    const std::string before = app.ReadFile("long.dmb");
    auto merge = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{60, 60};  // room for the old target, not for the merged tickets
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::_Exit(FailureOf([&] { app.Run(MergeBetFiles); }));
    };
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(merge(), testing::ExitedWithCode(61), "");
    EXPECT_EQ(app.ReadFile("long.dmb"), before);
    EXPECT_EQ(FileNamesIn(app.folder.path), (std::set<std::string>{"a.dmb", "b.dmb", "long.dmb"}));
}
