/*
 * Runs the main menu and the title on a fake terminal and checks what typed keys leave on the
 * screen, in the tones and in the program state. Most menu tests let the keys run out, which makes
 * Run return false with the screen as the loop last left it; a true result means QUIT was chosen.
 * Tests that need a command to fail, record something or be absent pass the loop an altered copy
 * of the dispatch table. The title tests also read the virtual clock, since pauses and tones
 * advance it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/report_list.h"
#include "console/failure.h"
#include "console/terminal.h"
#include "shell/dispatch.h"
#include "shell/program.h"
#include "support/test_app.h"

namespace {
// Gives Run a callable that takes just the App, with the loop using the program's own dispatch
// table.
void Loop(App& app) { MainMenuLoop(app); }

// Starts at column 3 of row 2 and is 76 characters long, so the G of GAMES falls on column 5 and
// the H of HELP on 73.
const std::string bar = "  GAMES    BETS    WHEELS    UTILITIES    ANALYSIS   QUIT             HELP  ";

// Which menu title is highlighted (7 on 0) on row 2, by its bar column; 0 for none.
int HighlightedMenu(const TestApp& t) {
    int found = 0;
    for (int m = 1; m <= 7; ++m)
        if (t.At(2, MenuOf(m).titleCol + 1).bg == 0) found = m;
    return found;
}

// Looks for the two upper corners of a double-line frame at the menu's own columns on row 3. The
// bar's description uses the same row, so text there does not count as an open pull-down.
bool PullDownOpen(const TestApp& t, int menu) {
    const MenuInfo& info = MenuOf(menu);
    return t.At(3, info.pullDown.frameLeft).code == 0xC9 && t.At(3, info.pullDown.frameRight).code == 0xBB;
}

// Copies the table and swaps the command of the entry that matches both menu and text; the menu is
// needed because GAMES and BETS each have a [1] ADD. A text that matches nothing leaves the real
// command in place without any notice. A null command stands for an item that is not served.
std::vector<DispatchEntry> TableWith(int menu, std::string_view text, Command command) {
    std::vector<DispatchEntry> table(DispatchTable().begin(), DispatchTable().end());
    for (auto& entry : table)
        if (entry.menu == menu && entry.text == text) entry.command = command;
    return table;
}
}  // namespace

TEST(MainMenu, DrawsTheFrameAndTheBar) {
    TestApp t;
    EXPECT_FALSE(t.Run(Loop));
    EXPECT_EQ(t.Text(1, 3, 27), "Quorvane Daily   v1.0a     ");
    EXPECT_EQ(t.Text(2, 3, 76), bar);
    // The highlight covers the hot letter too: G is 7 on 0 here, while the other titles keep a red
    // letter.
    EXPECT_EQ(t.At(2, 5), (Cell{'G', 7, 0})) << "GAMES highlighted";
    EXPECT_EQ(t.At(2, 14), (Cell{'B', 4, 7})) << "hot letters red";
    EXPECT_EQ(t.At(2, 73), (Cell{'H', 4, 7}));
    EXPECT_EQ(t.Text(3, 3, 45), " SELECT AND MANIPULATE GAME DATABASES.       ");
    EXPECT_EQ(t.At(3, 3).fg, 7);
    // The escapes are code page 437 glyphs: arrows, and the three-part Enter sign 11 C4 D9.
    EXPECT_EQ(t.Text(24, 18, 44), "\x1B \x1A MOVE BAR           HIT \x19, \x11\xC4\xD9, OR LETTER");
}

TEST(MainMenu, BarKeys) {
    // Menus count from 1, GAMES, to 7, HELP, and the bar wraps at both ends. Two Lefts from GAMES
    // reach 6, and three Rights then pass 7 and 1 to end on 2.
    const struct {
        const char* keys;
        int highlighted;
        int open;  // 0: no pull-down
    } cases[] = {
        {"{Left}", 7, 0},  // Left from GAMES wraps to HELP
        {"{Left}{Right}", 1, 0},
        {"{Right}{Right}x", 3, 0},
        {"{Left}{Left}{Right}{Right}{Right}", 2, 0},
        {"g", 1, 1},
        {"G", 1, 1},
        {"a", 5, 5},
        {"w", 3, 3},
        {"{Esc}", 6, 6},  // Esc on the bar opens QUIT
        {"{Enter}", 1, 1},
        {"{Right}{Down}", 2, 2},
        {"h{Right}", 1, 1},  // Right from HELP's pull-down wraps to GAMES
        {"g{Left}", 7, 7},
        {"g{Right}{Right}{Esc}", 3, 0},
        {"q{Esc}", 6, 0},  // Esc in QUIT returns to the bar with QUIT highlighted
    };
    for (const auto& c : cases) {
        TestApp t(c.keys);
        EXPECT_FALSE(t.Run(Loop)) << c.keys;
        EXPECT_EQ(HighlightedMenu(t), c.highlighted) << c.keys;
        // Checks all seven menus, so a pull-down left behind by an earlier key fails as well; with
        // open 0 none may show.
        for (int m = 1; m <= 7; ++m) EXPECT_EQ(PullDownOpen(t, m), m == c.open) << c.keys << " menu " << m;
    }
}

TEST(MainMenu, PullDownShowsItsItemsAndLegend) {
    TestApp t("b");
    t.Run(Loop);
    EXPECT_EQ(t.Text(4, 15, 7), "[1] ADD");
    // Item n stands on row 3 + n, so the ninth is on row 12 and the frame closes on row 13.
    EXPECT_EQ(t.Text(12, 15, 10), "[9] SELECT");
    EXPECT_EQ(t.At(13, 13).code, 0xC8);
    // The shadow falls one row below the frame and one column to its left.
    EXPECT_EQ(t.At(14, 12).bg, 0) << "shadow";
    EXPECT_EQ(t.Text(24, 57, 3), "ESC");
    EXPECT_EQ(t.At(24, 57).fg, 4);
    EXPECT_EQ(t.Text(24, 12, 56), "\x1B \x1A\x18\x19 MOVE BARS      HIT \x11\xC4\xD9 OR NUMBER      [ESC] = EXIT");
}

TEST(MainMenu, OpeningAPullDownRemovesTheDescription) {
    // HELP opens at the right edge, clear of columns 3 to 47, so blanks there mean the description
    // was erased and not just covered.
    TestApp t("h");
    t.Run(Loop);
    EXPECT_EQ(t.Text(3, 3, 45), std::string(45, ' '));
    EXPECT_EQ(t.Text(4, 63, 9), "[1] GAMES");
}

TEST(MainMenu, QuitEndsTheLoop) {
    // Four ways to the first item of QUIT: its letter, Esc from the bar, the item's number, and
    // moving down and back up.
    for (const char* keys : {"q{Enter}", "{Esc}{Enter}", "{Esc}1", "q{Down}{Up}{Enter}"}) {
        TestApp t(keys);
        EXPECT_TRUE(t.Run(Loop)) << keys;
        // The loop must end on the last key; one left over would mean that it ended too early.
        EXPECT_FALSE(t.terminal.KeysLeft()) << keys;
    }
}

TEST(MainMenu, UnservedItemsBeepAndTheSamePullDownStays) {
    auto table = TableWith(7, "[1] GAMES", nullptr);
    for (auto& entry : table)
        if (entry.menu == 4 && entry.text == "[1] DIRECTORY") entry.command = nullptr;
    // The first two choose items whose command was removed, by number and by Enter. F10 and Home
    // are keys the pull-down does not serve, and they get the same beep.
    for (const char* keys : {"h1", "u{Enter}", "g{F10}", "g{Home}"}) {
        TestApp t(keys);
        t.Run([&](App& app) { MainMenuLoop(app, table); });
        // Stops this test when there is no tone, because the next check reads the first one.
        ASSERT_EQ(t.terminal.tones.size(), 1u) << keys;
        EXPECT_EQ(t.terminal.tones[0], (PlayedTone{500, 0.25})) << keys;
        EXPECT_EQ(t.state.reopenMenu, 0) << keys;
        int open = 0;
        for (int m = 1; m <= 7; ++m)
            if (PullDownOpen(t, m)) open = m;
        EXPECT_NE(open, 0) << keys;
        EXPECT_EQ(t.At(4, MenuOf(open).pullDown.itemCol + 1).bg, 0) << "item 1 highlighted again: " << keys;
    }
}

TEST(MainMenu, AfterACommandTheSamePullDownReopens) {
    // Static so that the lambda can count without a capture, and set to 0 by hand because a static
    // keeps its value when the test is repeated in one process.
    static int runs;
    runs = 0;
    auto table = TableWith(3, "[4] ERASE", [](App& app, const std::string&) {
        ++runs;
        app.console.WriteAt(5, 40, "COMMAND");
    });
    TestApp t("w4");
    EXPECT_FALSE(t.Run([&](App& app) { MainMenuLoop(app, table); }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(PullDownOpen(t, 3));
    EXPECT_EQ(HighlightedMenu(t), 3);
    // The highlight starts again at item 1, not at the fourth item that was just run.
    EXPECT_EQ(t.At(4, 24).bg, 0) << "item 1 highlighted";
    EXPECT_EQ(t.Text(5, 40, 7), "       ") << "the frame was redrawn";
}

TEST(MainMenu, TrappedFailureIsReportedAndTheBarShowsGames) {
    auto table = TableWith(2, "[7] MERGE", [](App&, const std::string&) { throw Failure{24}; });
    // 7 runs the failing command and x answers the error message; without x the loop would still
    // be waiting there.
    TestApp t("b7x");
    t.state.gameFileName = "keep.dmg";
    t.state.betFileName = "lost.dmb";
    t.state.wheelFileName = "lost.dmw";
    EXPECT_FALSE(t.Run([&](App& app) { MainMenuLoop(app, table); }));
    EXPECT_EQ(t.terminal.tones.back(), (PlayedTone{2000, 5}));
    EXPECT_EQ(HighlightedMenu(t), 1);
    for (int m = 1; m <= 7; ++m) EXPECT_FALSE(PullDownOpen(t, m)) << m;
    // The game file stays current after a failure, while the bet and wheel names are dropped.
    EXPECT_EQ(t.state.gameFileName, "keep.dmg");
    EXPECT_EQ(t.state.betFileName, "");
    EXPECT_EQ(t.state.wheelFileName, "");
    EXPECT_EQ(t.state.reopenMenu, 0);
}

TEST(MainMenu, ErrorMessageStaysUntilAKey) {
    auto table = TableWith(2, "[7] MERGE", [](App&, const std::string&) { throw Failure{24}; });
    // No key follows the failure, so the run stops with the message still on the status line.
    TestApp t("b7");
    t.Run([&](App& app) { MainMenuLoop(app, table); });
    EXPECT_EQ(t.Text(24, 26, 29), "DEVICE TIMEOUT... PRESS A KEY");
    EXPECT_EQ(t.At(24, 26), (Cell{'D', 14, 4}));
}

TEST(MainMenu, GoneTerminalEndsTheLoopUnreported) {
    auto table = TableWith(2, "[7] MERGE", [](App&, const std::string&) { throw TerminalGone{}; });
    TestApp t("b7");
    // TerminalGone has to pass through the loop, unlike Failure: with no terminal left, nobody
    // could answer a message.
    EXPECT_THROW(t.Run([&](App& app) { MainMenuLoop(app, table); }), TerminalGone);
    // The empty check comes first because back() on an empty vector is undefined.
    EXPECT_TRUE(t.terminal.tones.empty() || t.terminal.tones.back() != (PlayedTone{2000, 5}));
    EXPECT_EQ(Status(t).find("PRESS A KEY"), std::string::npos);
}

TEST(MainMenu, NeedsAFileRunsThePickerFirst) {
    {
        // Cancelling the picker: the command does not run and the pull-down reopens.
        TestApp t("g1{Esc}");
        t.WriteRecords("a.dmg", {Drawing("01/02/25", '1', '2', '3')});
        EXPECT_FALSE(t.Run(Loop));
        EXPECT_TRUE(PullDownOpen(t, 1));
        EXPECT_EQ(t.Text(4, 6, 7), "[1] ADD");
        EXPECT_EQ(t.state.gameFileName, "");
    }
    {
        // No file at all: the picker's message, then the pull-down again.
        TestApp t("a1x");
        // The x answers the picker's message; there is no list to choose from.
        EXPECT_FALSE(t.Run(Loop));
        EXPECT_TRUE(PullDownOpen(t, 5));
        EXPECT_EQ(t.state.gameFileName, "");
    }
    {
        // An analysis item not served yet: the file is asked for, then the beep, and the frame
        // comes back around the reopened pull-down.
        auto table = TableWith(5, "[=] SOURCE ANALYSIS", nullptr);
        TestApp t("a={Enter}");
        t.WriteRecords("a.dmg", {Drawing("01/02/25", '1', '2', '3')});
        EXPECT_FALSE(t.Run([&](App& app) { MainMenuLoop(app, table); }));
        // The file picked stays current even though the item itself could not run.
        EXPECT_EQ(t.state.gameFileName, "a.dmg");
        EXPECT_EQ(t.terminal.tones.back(), (PlayedTone{500, 0.25}));
        EXPECT_TRUE(PullDownOpen(t, 5));
        EXPECT_EQ(t.Text(2, 3, 76), bar);
        EXPECT_EQ(t.Text(1, 49, 28), std::string(28, ' ')) << "no picker title left";
        EXPECT_EQ(t.Text(3, 4, 12), std::string(12, ' ')) << "no picker grid left";
    }
}

// A terminal of 80 x 24 shows the whole program: every item, walked a few steps into its
// screens over files that hold records, leaves row 25 unwritten.
TEST(MainMenu, NoScreenWritesRow25) {
    // Each walk is typed after the two keys that open an item. Screens differ, so a key may mean
    // something else in each; what counts is that many states get drawn.
    const char* walks[] = {
        "{Enter}{Enter}{Enter}{PgDn}{PgDn}{End}{Home}p{Enter}{Esc}{Esc}{Esc}",
        "1{Enter}2{Enter}3{Enter}4{Enter}{Enter}{Enter}{Esc}{Esc}{Esc}",
        "{PgDn}{Down}{Right}{Enter}e{Enter}i{Enter}d{Enter}{End}{Esc}{Esc}",
    };
    for (const DispatchEntry& entry : DispatchTable()) {
        // Choosing QUIT would end the loop before the walk is typed.
        if (entry.menu == quitMenu) continue;
        for (const char* walk : walks) {
            // The second character of an item's text is its key: [1] ADD gives 1, [=] SOURCE
            // ANALYSIS gives =.
            const std::string keys =
                std::string(1, MenuOf(entry.menu).hotLetter) + std::string(1, entry.text[1]) + walk;
            TestApp t(keys);
            std::vector<Record> drawings;
            for (int r = 0; r < 40; ++r)
                drawings.push_back(Drawing("01/" + std::to_string(10 + r % 18) + "/25", static_cast<char>('0' + r % 10),
                                           static_cast<char>('0' + r * 3 % 10), static_cast<char>('0' + r * 7 % 10),
                                           static_cast<char>('0' + r * 9 % 10)));
            t.WriteRecords("game.dmg", drawings);
            t.WriteRecords("bets.dmb", {drawings.begin(), drawings.begin() + 5});
            t.WriteRecords("plan.dmw", {Drawing("322z", '1', '1', '1'), Drawing("322z", '2', '1', '2')});
            t.state.gameFileName = "game.dmg";
            t.state.betFileName = "bets.dmb";
            t.state.wheelFileName = "plan.dmw";
            t.Run(Loop);
            EXPECT_EQ(t.console.LastRowWrites(), 0) << keys;
        }
    }
}

TEST(MainMenu, CommandsGetTheFileOfTheirMenu) {
    static std::string given;
    const Command note = [](App&, const std::string& file) { given = file; };
    TestApp t("b{Right}3");
    t.state.gameFileName = "g.dmg";
    t.state.betFileName = "b.dmb";
    // A value that is no menu's file name, so a command that never ran is told apart from one that
    // was handed the wheel file.
    given = "none";
    auto wheels = TableWith(3, "[3] DESIGN", note);
    t.Run([&](App& app) { MainMenuLoop(app, wheels); });
    EXPECT_EQ(given, "");  // the wheel file, emptied at the start
    TestApp a("a1");
    a.state.gameFileName = "g.dmg";
    auto analysis = TableWith(5, "[1] MASTER CHART", note);
    a.Run([&](App& app) { MainMenuLoop(app, analysis); });
    EXPECT_EQ(given, "g.dmg");

    // A new file gets the extension of its menu, whichever menu was open before.
    TestApp bet("a{Left}{Left}{Left}6x{Enter}{Esc}");
    bet.Run(Loop);
    EXPECT_TRUE(bet.Exists("x.dmb")) << "ANALYSIS leaves the extension";
    TestApp wheel("b{Right}3y{Enter}{Esc}");
    wheel.Run(Loop);
    EXPECT_TRUE(wheel.Exists("y.dmw"));

    // SELECT makes the file picked the current one of its kind.
    TestApp select("g6{Enter}");
    select.WriteRecords("a.dmg", {Drawing("01/02/25", '1', '2', '3')});
    select.Run(Loop);
    EXPECT_EQ(select.state.gameFileName, "a.dmg");
}

TEST(Title, AnimatesWithTonesAndPauses) {
    TestApp t;
    ShowTitle(t.app);
    EXPECT_EQ(t.terminal.tones, (std::vector<PlayedTone>{{250, 0.25}, {400, 0.25}, {600, 0.25}, {800, 0.25}}));
    EXPECT_EQ(t.Text(11, 30, 21), "\xBA  A \xBA  B \xBA  C \xBA  D \xBA");
    EXPECT_EQ(t.Text(13, 30, 21), "\xBA  5 \xBA  7 \xBA  9 \xBA  4 \xBA");
    // The boxes are five columns apart from column 30 on, which puts the numbers at 33, 38, 43 and
    // 48; the first differs in colour from the second.
    EXPECT_EQ(t.At(13, 33), (Cell{'5', 4, 7}));
    EXPECT_EQ(t.At(13, 38), (Cell{'7', 0, 7}));
    EXPECT_EQ(t.Text(12, 30, 21),
              "\xCC\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xB9");
    EXPECT_EQ(t.Text(6, 31, 19), "  Q U O R V A N E  ");
    EXPECT_EQ(t.At(6, 33), (Cell{'Q', 15, 1}));
    EXPECT_EQ(t.At(15, 29), (Cell{' ', 0, 0})) << "shadow";
    EXPECT_EQ(t.At(1, 1).bg, 1);
    // Three pauses of 1 s, one of 2 s, and four tones of 0.25 tick.
    EXPECT_EQ(t.terminal.Now().count(), 5000 + 4 * 13);
}

TEST(Title, KeyDuringTheTitleIsTheFirstKeyOfTheBar) {
    TestApp t;
    // The q arrives inside the title, which lasts about five seconds. If it were lost, the later
    // Enter would open GAMES and Run would return false.
    t.terminal.TypeAt(std::chrono::milliseconds{1500}, "q");
    t.terminal.TypeAt(std::chrono::milliseconds{60000}, "{Enter}");
    EXPECT_TRUE(t.Run(RunProgram));
    // The program has to end on that Enter, with no further wait after 60000 ms.
    EXPECT_LT(t.terminal.Now().count(), 60001);
    EXPECT_EQ(t.terminal.tones.size(), 4u) << "the tones still play";
    EXPECT_EQ(t.At(1, 1), (Cell{' ', 7, 0})) << "QUIT clears the screen in 7 on 0";
    EXPECT_EQ(t.At(25, 80), (Cell{' ', 7, 0}));
}

TEST(MainMenu, AnalysisServesConsecutivesAndSourceAnalysis) {
    // The equals sign and A both choose SOURCE ANALYSIS. The game file is set beforehand, so no
    // picker takes a key.
    const struct {
        const char* keys;
        const char* title;
    } cases[] = {
        {"a9", "  CONSECUTIVE HITS: GAME.DMG"},
        {"a=", "SOURCE ANALYSIS: GAME.DMG"},
        {"aA", "SOURCE ANALYSIS: GAME.DMG"},
    };
    for (const auto& c : cases) {
        TestApp t(c.keys);
        t.WriteRecords("game.dmg", {Drawing("01/01/24", '1', '2', '3', '4')});
        t.state.gameFileName = "game.dmg";
        EXPECT_FALSE(t.Run(Loop)) << c.keys;
        EXPECT_EQ(t.TrimmedRow(1), c.title) << c.keys;
    }
}

// The ANALYSIS menu holds the reports with a screen, in their order; a report of the command
// line only has no item.
TEST(MainMenu, AnalysisHoldsTheElevenReportsWithAScreen) {
    std::vector<std::string_view> items, reports;
    for (const DispatchEntry& entry : DispatchTable())
        if (entry.menu == analysisMenu) {
            items.push_back(entry.text);
            EXPECT_NE(entry.command, nullptr) << entry.text;
        }
    for (const ReportInfo& info : Reports())
        if (info.screen) reports.push_back(info.menuText);
    EXPECT_EQ(items.size(), 11u);
    // Compares the texts in table order, so a report that is moved, renamed or missing on one side
    // fails here.
    EXPECT_EQ(items, reports);
    // Holds as long as at least one report has no screen, which keeps the filter above from being
    // an empty check.
    EXPECT_GT(Reports().size(), items.size());
}
