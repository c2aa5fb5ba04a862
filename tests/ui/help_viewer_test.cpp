/*
 * Runs the help viewer against text files written into a temporary folder and checks the screen,
 * the beeps and the keys left. A typical viewing test gives HelpApp its whole key script, writes
 * the help files, then calls Show. A script without Esc runs out while the viewer waits, so Show
 * returns false and the page is still on the screen to be read. Text lies on rows 5 to 19, fifteen
 * lines a page, in columns 7 to 76. Line splitting is also checked directly, and the shipped texts
 * are read straight from their folder.
 */
#include "ui/help_viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shell/dispatch.h"
#include "support/test_app.h"

namespace {
// "LINE 1" to "LINE n", each ended by CR LF.
std::string NumberedLines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += "LINE " + std::to_string(n) + "\r\n";
    return text;
}

// A test app that finds no help text but the ones the test writes.
struct HelpApp : TestApp {
    // Without the clear, a shipped text could stand in for a file the test left out.
    explicit HelpApp(std::string_view keys = "") : TestApp(keys) { app.helpFolders.clear(); }
    bool Show(std::string_view topic) {
        return Run([&](App& a) { ShowHelp(a, topic); });
    }
    std::string Line(int row) const { return Text(row, 7, 70); }
    std::string Trimmed(int row) const {
        std::string text = Line(row);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
};
}  // namespace

TEST(ShowHelp, Pages) {
    const struct {
        int lines;
        std::string_view keys;
        int first, last;  // the lines shown from row 5 on
        std::string_view label;
        int beeps;
    } cases[] = {
        {15, "", 1, 15, "[Page 1 Of 1]", 0},
        {15, "{PgDn}{End}{PgUp}{Home}x", 1, 15, "[Page 1 Of 1]", 5},
        {16, "", 1, 15, "[Page 1 Of 2]", 0},
        {16, "{PgDn}", 16, 16, "[Page 2 Of 2]", 0},
        {16, "{PgDn}{End}", 16, 16, "[Page 2 Of 2]", 1},  // the last line is on the screen
        {16, "{PgDn}{Home}", 1, 15, "[Page 1 Of 2]", 0},
        {16, "{End}", 2, 16, "[Page 2 Of 2]", 0},
        {40, "{PgDn}{PgDn}", 31, 40, "[Page 3 Of 3]", 0},
        {40, "{PgDn}{PgDn}{PgUp}", 11, 25, "[Page 2 Of 3]", 0},  // 30 lines back from line 41
        {40, "{PgDn}{PgDn}{PgDn}", 31, 40, "[Page 3 Of 3]", 1},
        {40, "{End}{PgUp}{PgUp}", 1, 15, "[Page 1 Of 3]", 0},
        {40, "{PgUp}", 1, 15, "[Page 1 Of 3]", 1},
    };
    for (const auto& c : cases) {
        HelpApp t(c.keys);
        t.WriteFile("game.hlp", NumberedLines(c.lines));
        EXPECT_FALSE(t.Show("game")) << c.lines << " " << c.keys;
        EXPECT_EQ(t.Trimmed(5), "LINE " + std::to_string(c.first)) << c.lines << " " << c.keys;
        const int lastRow = 5 + c.last - c.first;
        EXPECT_EQ(t.Trimmed(lastRow), "LINE " + std::to_string(c.last)) << c.lines << " " << c.keys;
        if (lastRow < 19) {
            EXPECT_EQ(t.Trimmed(lastRow + 1), "") << "cleared below: " << c.lines << " " << c.keys;
        }
        EXPECT_EQ(t.Text(21, 33, static_cast<int>(c.label.size())), c.label) << c.lines << " " << c.keys;
        EXPECT_EQ(t.terminal.Beeps(), c.beeps) << c.lines << " " << c.keys;
    }
}

// Of 150 lines End shows 136 to 150 on page 10, then PgUp goes from 151 back to 121, page 9. Its
// label is one character shorter, so column 47 must hold the frame again.
TEST(ShowHelp, AShorterPageLabelLeavesNothingOfTheLongerOne) {
    HelpApp t("{End}{PgUp}");
    t.WriteFile("game.hlp", NumberedLines(150));
    t.Show("game");
    EXPECT_EQ(t.Text(21, 33, 15), "[Page 9 Of 10]\xCD");
}

TEST(ShowHelp, ScreenAndTopicFile) {
    HelpApp t;
    // Topic "wheels" reads wheel.hlp; this other file would show up in row 5 if the topic were
    // used as the name.
    t.WriteFile("wheels.hlp", "NOT THIS ONE\r\n");
    t.WriteFile("wheel.hlp", "THE WHEEL TEXT\r\n" + std::string(75, 'x') + "\r\n");
    EXPECT_FALSE(t.Show("wheels"));
    EXPECT_EQ(t.Text(1, 3, 12), "HELP: WHEELS");
    EXPECT_EQ(t.At(1, 9), (Cell{'W', 14, 1}));
    EXPECT_EQ(t.Text(1, 55, 24), "READ DAILY 3/4 HELP FILE");
    EXPECT_EQ(t.Text(1, 35, 15), std::string(15, ' ')) << "the working marker is gone";
    EXPECT_EQ(t.Text(2, 3, 76), std::string(76, '\xCD'));
    EXPECT_EQ(t.Trimmed(5), "THE WHEEL TEXT");
    EXPECT_EQ(t.Line(6), std::string(70, 'x')) << "cut at the frame";
    EXPECT_EQ(t.At(6, 77), (Cell{0xBA, 0, 7})) << "the frame stays whole";
    EXPECT_EQ(t.At(5, 7).fg, 0);
    EXPECT_EQ(t.At(5, 7).bg, 7);
    EXPECT_EQ(t.At(4, 5).code, 0xC9);
    EXPECT_EQ(t.At(21, 77).code, 0xBC);
    EXPECT_EQ(t.At(22, 6).bg, 0) << "the shadow";
    EXPECT_EQ(t.Text(24, 16, 49), "[PGUP]-[PGDN]-[HOME]-[END]      [ESC] = EXIT HELP");
    // The columns of the first letter in each bracket: "[PGUP]" starts at 16, so its P is at 17.
    for (int col : {17, 24, 31, 38, 49}) EXPECT_EQ(t.At(24, col).fg, 4) << col;
    EXPECT_EQ(t.At(24, 16).fg, 0);
}

TEST(ShowHelp, WhereTheTextIsFound) {
    TempFolder installed, source;
    std::ofstream(installed.path / "game.hlp", std::ios::binary) << "INSTALLED\r\n";
    std::ofstream(source.path / "game.hlp", std::ios::binary) << "SOURCE TREE\r\n";
    std::ofstream(source.path / "bets.hlp", std::ios::binary) << "SOURCE BETS\r\n";
    const struct {
        std::string_view own;  // the working folder's copy, "" for none
        std::string_view topic;
        std::string_view shown;
    } cases[] = {
        {"game.hlp", "game", "OWN COPY"},
        {"GAME.HLP", "game", "OWN COPY"},  // the name in any case
        {"", "game", "INSTALLED"},
        {"", "bets", "SOURCE BETS"},  // the next folder when the first has none
    };
    for (const auto& c : cases) {
        HelpApp t;
        // The order counts: game.hlp is in both folders, and the first must win.
        t.app.helpFolders = {installed.path, source.path};
        if (!c.own.empty()) t.WriteFile(c.own, "OWN COPY\r\n");
        t.Show(c.topic);
        EXPECT_EQ(t.Trimmed(5), c.shown) << c.own << " " << c.topic;
    }
}

TEST(ShowHelp, MissingFileIsReportedAndTheViewerReturns) {
    // The x answers the error message, after which Show returns by itself.
    HelpApp t("x");
    t.WriteFile("utility.txt", "a name that is not the help file\r\n");
    EXPECT_TRUE(t.Show("utility"));
    EXPECT_NE(t.Row(24).find("FILE NOT FOUND... PRESS A KEY"), std::string::npos) << t.Row(24);
    EXPECT_EQ(t.terminal.tones, (std::vector<PlayedTone>{errorTone}));
    EXPECT_EQ(t.Text(21, 33, 6), std::string(6, '\xCD')) << "no page label";
    EXPECT_EQ(t.Text(1, 35, 10), " (WORKING)") << "the marker stays for the menu loop to clear";
    EXPECT_FALSE(t.terminal.KeysLeft());
    // Nothing of the failure stays behind: the next viewing shows its file.
    t.WriteFile("utility.hlp", "NOW HERE\r\n");
    // No keys are left, so this viewing stops with its text still on the screen.
    t.Show("utility");
    EXPECT_EQ(t.Trimmed(5), "NOW HERE");
}

TEST(ShowHelp, ATextPastTheBoundIsRefusedBeforeItIsRead) {
    // The first size is the largest allowed; the second, 3 GiB, does not fit a signed 32-bit
    // number.
    for (std::int64_t size : {helpTextLimit, std::int64_t{3} << 30}) {
        // Both outcomes end with true: a refused file uses x for the message, while a shown one
        // beeps at x and closes on Esc.
        HelpApp t("x{Esc}");
        t.WriteFile("game.hlp", "");
        // truncate sets the length without writing data, and the gap reads as zeros: no line end,
        // hence one page.
        ASSERT_EQ(::truncate(t.PathOf("game.hlp").c_str(), size), 0);  // sparse
        const bool shown = size <= helpTextLimit;
        EXPECT_TRUE(t.Show("game"));
        EXPECT_EQ(t.Row(24).find("OVERFLOW... PRESS A KEY") != std::string::npos, !shown) << size;
        EXPECT_EQ(t.Text(21, 33, 13) == "[Page 1 Of 1]", shown) << size;
    }
}

TEST(ShowHelp, EmptyFileShowsOneEmptyPage) {
    // With nothing to move to, each of the four keys beeps.
    HelpApp t("{PgDn}{End}{PgUp}{Home}");
    t.WriteFile("analyze.hlp", "");
    EXPECT_FALSE(t.Show("analyze"));
    EXPECT_EQ(t.Text(21, 33, 13), "[Page 1 Of 1]");
    for (int row = 5; row <= 19; ++row) EXPECT_EQ(t.Trimmed(row), "") << row;
    EXPECT_EQ(t.terminal.Beeps(), 4);
}

TEST(ShowHelp, SplitsLinesAndKeepsControlBytesOffTheScreen) {
    // CR, LF and CR LF each end one line, and a last line counts without an end. Explicit lengths
    // keep the zero byte, which would otherwise end the string.
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\r\ntwo", {"one", "two"}},  // no line end after the last
        {"one\ntwo\rthree\r\n", {"one", "two", "three"}},
        {"one\r\n\r\ntwo\r\n", {"one", "", "two"}},
        {"one\r\n\x1A", {"one"}},  // Ctrl-Z ends the text
        {"one\x1Atwo\r\nthree", {"one"}},
        {std::string("\x01\x07\x00\xFF\t\r\n", 7), {std::string("\x01\x07\x00\xFF\t", 5)}},
        {std::string(71, 'y') + "\r\n", {std::string(70, 'y')}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitHelpLines(c.text), c.lines) << c.text;

    HelpApp t;
    t.WriteFile("bets.hlp", "\x01\x1B[31m\x07\r\n");
    t.Show("bets");
    EXPECT_EQ(t.Text(5, 7, 6), "\x01\x1B[31m") << "shown as glyphs of the character set";
    // Six bytes fill columns 7 to 12, so code 7 stands at 13.
    EXPECT_EQ(t.At(5, 13).code, 0x07);
    EXPECT_EQ(t.At(5, 14).code, ' ') << "no line end on the screen";
}

// The five texts shipped with the program: lines of at most 70 characters, CR LF ends, plain text.
TEST(ShowHelp, ShippedTextsFitTheWindow) {
    const std::filesystem::path source = InstalledHelpFolders().back();
    for (const char* name : {"game.hlp", "bets.hlp", "wheel.hlp", "utility.hlp", "analyze.hlp"}) {
        std::ifstream in(source / name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(text.size(), 1000u) << name;
        ASSERT_EQ(text.substr(text.size() - 2), "\r\n") << name;
        int lineNumber = 0;
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find("\r\n", start);
            // Must stop the test: npos + 2 wraps to 1, and the loop would start over without end.
            ASSERT_NE(end, std::string::npos) << name << " after line " << lineNumber;
            ++lineNumber;
            std::string line = text.substr(start, end - start);
            EXPECT_LE(line.size(), 70u) << name << ":" << lineNumber << ": " << line;
            for (char ch : line)
                EXPECT_TRUE(ch >= 32 && ch < 127)
                    << name << ":" << lineNumber << " holds code " << static_cast<int>(static_cast<unsigned char>(ch));
            start = end + 2;
        }
    }
}

TEST(ShowHelp, EachHelpItemShowsItsOwnText) {
    const struct {
        const char* keys;
        const char* file;
        const char* topic;
    } cases[] = {
        {"h1", "game.hlp", "GAME"},       {"h2", "bets.hlp", "BETS"},       {"h3", "wheel.hlp", "WHEELS"},
        {"h4", "utility.hlp", "UTILITY"}, {"h5", "analyze.hlp", "ANALYZE"},
    };
    for (const auto& c : cases) {
        HelpApp t(c.keys);
        // All five files are there, so a wrong choice shows another file's name.
        for (const auto& other : cases) t.WriteFile(other.file, std::string("TEXT OF ") + other.file + "\r\n");
        EXPECT_FALSE(t.Run([](App& app) { MainMenuLoop(app, DispatchTable()); })) << c.keys;
        EXPECT_EQ(t.Trimmed(5), std::string("TEXT OF ") + c.file) << c.keys;
        // Padding to eight columns catches letters left over from a longer title.
        EXPECT_EQ(t.Text(1, 9, 8), (std::string(c.topic) + "        ").substr(0, 8)) << c.keys;
    }
}
