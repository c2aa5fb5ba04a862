/*
 * Checks the quads report, which counts drawings that hold the same four numbers in any order and
 * lists the combinations drawn at least twice. Small drawing sets are turned into short texts and
 * compared with the computed list, and random histories are compared with a slower reference. The
 * printout is then checked line by line, and the screen is driven by scripted keys and read back
 * by row, column and colour. In these scripts the first two Enter keys answer the range prompts,
 * and the keys after them act on the page.
 */
#include <gtest/gtest.h>

#include "analysis/quads.h"
#include "analysis/reference_reports.h"
#include "drawing_sets.h"

using drawings::History;
using drawings::UseGame;

namespace {
// Gives the four numbers in stored order and then the count, as in 0559x2; it relies on the
// numbers being digits from 0 to 9.
std::string Text(const QuadEntry& entry) {
    std::string text;
    for (PositionValue v : entry.numbers) text += static_cast<char>('0' + v);
    return text + "x" + std::to_string(entry.count);
}

// Keeps the order of the list, so comparing the texts checks the order of the entries as well as
// their contents.
std::vector<std::string> Texts(const std::vector<QuadEntry>& entries) {
    std::vector<std::string> texts;
    for (const QuadEntry& e : entries) texts.push_back(Text(e));
    return texts;
}

// count different combinations, each drawn twice, the second time in reverse order.
std::vector<std::string> Repeated(int count) {
    std::vector<std::string> texts;
    // Each digit starts at the one before it, so a combination comes up once, in ascending order:
    // 0000, 0001 and so on. There are 715 of them, and a larger count would simply return all of
    // these.
    for (char a = '0'; a <= '9'; ++a)
        for (char b = a; b <= '9'; ++b)
            for (char c = b; c <= '9'; ++c)
                for (char d = c; d <= '9'; ++d) {
                    // Tested before adding, so a count of 0 returns an empty list; each
                    // combination accounts for two texts.
                    if (static_cast<int>(texts.size()) == 2 * count) return texts;
                    texts.push_back({a, b, c, d});
                    texts.push_back({d, c, b, a});
                }
    return texts;
}
}  // namespace

// Entries follow the first drawing of their combination, not the size of the count or the time of
// the repeat: 9999 leads 1112x3 with just two hits because it opened the set. Numbers are listed
// in ascending order, and a combination drawn once is left out.
TEST(Quads, ListsRepeatedCombinationsAtTheirEarliestDrawing) {
    const struct {
        std::vector<std::string> drawings;
        std::vector<std::string> listed;
    } cases[] = {
        {{"1234", "4321", "2143"}, {"1234x3"}},
        {{"0559", "5905"}, {"0559x2"}},  // 0 sorts first
        {{"1234", "1235"}, {}},
        {{"7777"}, {}},
        {{"2222", "1111", "5678", "1111", "2222", "2222"}, {"2222x3", "1111x2"}},
        {{"9999", "1112", "2111", "1211", "9999"}, {"9999x2", "1112x3"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Texts(ComputeQuads(History(c.drawings))), c.listed) << c.drawings[0];
}

TEST(Quads, OnePassAgreesWithTheScanOfEveryRecord) {
    for (std::uint64_t seed : {6u, 7u, 8u}) {
        PositionHistory history = drawings::RandomHistory(2500, seed);
        const auto fast = ComputeQuads(history);
        const auto slow = reference::Quads(history);
        // Fatal on a difference in length, because the loop indexes both lists by the size of the
        // first.
        ASSERT_EQ(fast.size(), slow.size()) << seed;
        for (size_t i = 0; i < fast.size(); ++i) {
            EXPECT_EQ(fast[i].numbers, slow[i].numbers) << seed << " " << i;
            EXPECT_EQ(fast[i].count, slow[i].count) << seed << " " << i;
        }
    }
}

TEST(Quads, PagesNeverEndEmpty) {
    // A screen page holds 60 entries. No entries still make one page, which carries the message,
    // and an exact multiple such as 120 does not open a third.
    const std::pair<size_t, int> cases[] = {{0, 1}, {1, 1}, {60, 1}, {61, 2}, {120, 2}, {121, 3}};
    for (auto [entries, pages] : cases) EXPECT_EQ(QuadPageCount(entries), pages) << entries;
}

TEST(Quads, PrintoutFormFeedsEveryFiftyAndAtTheEnd) {
    std::vector<QuadEntry> entries = ComputeQuads(History(Repeated(51)));
    ASSERT_EQ(entries.size(), 51u);
    // A two-digit count shows that the column is left-aligned: 12 starts where the 2 of the other
    // rows does and runs on to the right.
    entries[0].count = 12;
    auto lines = QuadsPrintout(entries, 1, 102);
    // Four heading lines, 51 entries and two form feeds. The feed after the fiftieth entry sits at
    // index 54, and the next entry follows it directly without a new heading.
    ASSERT_EQ(lines.size(), 4u + 51 + 2);
    EXPECT_EQ(lines[0], "QUADS REPORT" + std::string(45, ' ') + "RECORDS 1 TO 102 ");
    EXPECT_EQ(lines[1], std::string(79, '-'));
    EXPECT_EQ(lines[2], "MATCHES         HITS");
    EXPECT_EQ(lines[3], std::string(79, '-'));
    EXPECT_EQ(lines[4], " 0  0  0  0       12 ");
    EXPECT_EQ(lines[53], " 0  0  7  7       2 ");
    EXPECT_EQ(lines[54], "\f");
    EXPECT_EQ(lines[55], " 0  0  7  8       2 ");
    EXPECT_EQ(lines[56], "\f");

    // An empty list still prints the heading, then the message and the closing feed.
    auto none = QuadsPrintout({}, 3, 3);
    EXPECT_EQ(std::vector<std::string>(none.begin() + 4, none.end()),
              (std::vector<std::string>{"NO QUAD MATCHES FOUND!", "\f"}));
}

TEST(QuadsScreen, ShowsAPageOfEntries) {
    TestApp app("{Enter}{Enter}");
    UseGame(app, {"1234", "5678", "4321", "2143", "0559", "5905"});
    EXPECT_FALSE(app.Run(QuadsReport, "game.dmg"));
    EXPECT_EQ(app.TrimmedRow(1), "  QUADS REPORT: GAME.DMG" + std::string(35, ' ') + "RECORDS 1 TO 6");
    EXPECT_EQ(app.At(1, 17).fg, 14);
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(2, 3, 25), " MATCHES          HITS   ");
    EXPECT_EQ(app.At(2, 3).bg, 7);
    EXPECT_EQ(app.Text(3, 3, 21), " 1   2   3   4      3");
    EXPECT_EQ(app.At(3, 3).fg, 15);
    // Column 23 is the last of the 21 that an entry takes from column 3, so this is the count, in
    // a colour of its own.
    EXPECT_EQ(app.At(3, 23).fg, 14);
    EXPECT_EQ(app.Text(4, 3, 21), " 0   5   5   9      2");
    EXPECT_EQ(app.Text(24, 14, 52), "[PgDn] = NEXT PAGE     [P] = Print      [ESC] = EXIT");
    // Columns 15, 38 and 55 are the first letters inside the brackets, where the key names stand
    // out in colour 4.
    EXPECT_EQ(app.At(24, 15).fg, 4);
    EXPECT_EQ(app.At(24, 38).fg, 4);
    EXPECT_EQ(app.At(24, 55).fg, 4);
    EXPECT_EQ(app.terminal.Beeps(), 1);  // each page ends with the beep
}

TEST(QuadsScreen, PagesOfSixtyWrapToTheFirst) {
    // Rows 3 to 22 in three columns make the 60 slots, so the two slots read here are the first
    // and the last of a page. 0115 is the sixtieth combination and 0116 the sixty-first, which
    // stands alone on page two.
    const struct {
        int combinations;
        const char* keys;
        const char* firstSlot;  // row 3, column 3
        const char* lastSlot;   // row 22, column 55
    } cases[] = {
        {61, "", " 0   0   0   0      2", " 0   1   1   5      2"},
        {61, "{PgDn}", " 0   1   1   6      2", "                     "},
        {61, "{PgDn}{PgDn}", " 0   0   0   0      2", " 0   1   1   5      2"},
        {60, "{PgDn}", " 0   0   0   0      2", " 0   1   1   5      2"},  // no empty page
        {0, "{PgDn}", "NO QUAD MATCHES FOUND!", "                     "},
    };
    for (const auto& c : cases) {
        TestApp app(std::string("{Enter}{Enter}") + c.keys);
        std::vector<std::string> texts = Repeated(c.combinations);
        // A game needs drawings to be opened at all in this test, so two that do not match stand
        // in for the empty set.
        if (texts.empty()) texts = {"1234", "5678"};
        UseGame(app, texts);
        EXPECT_FALSE(app.Run(QuadsReport, "game.dmg")) << c.combinations << c.keys;
        // The length comes from the expected text, since the message is 22 characters and an entry
        // 21.
        EXPECT_EQ(app.Text(3, 3, static_cast<int>(std::string(c.firstSlot).size())), c.firstSlot)
            << c.combinations << c.keys;
        EXPECT_EQ(app.Text(22, 55, 21), c.lastSlot) << c.combinations << c.keys;
        EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' ')) << c.combinations << c.keys;
    }
}

// One beep belongs to the page; p adds one and prints, and the two unused keys in the second case
// add one each. With no matches, P beeps but sends nothing to the printer.
TEST(QuadsScreen, KeysPrintAndEsc) {
    const struct {
        std::vector<std::string> drawings;
        const char* keys;
        long beeps;  // the page's own beep included
        bool printed;
    } cases[] = {
        {{"1234", "4321"}, "p", 2, true},
        {{"1234", "4321"}, "{Left}x", 3, false},
        {{"1234", "5678"}, "P", 2, false},  // nothing to print
    };
    for (const auto& c : cases) {
        TestApp app(std::string("{Enter}{Enter}") + c.keys);
        UseGame(app, c.drawings);
        EXPECT_FALSE(app.Run(QuadsReport, "game.dmg")) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        EXPECT_EQ(!app.printer.output.empty(), c.printed) << c.keys;
    }
    TestApp none("{Enter}{Enter}");
    UseGame(none, {"1234", "5678"});
    EXPECT_FALSE(none.Run(QuadsReport, "game.dmg"));
    EXPECT_EQ(none.Text(24, 31, 19), "Press [ESC] TO EXIT");
    EXPECT_EQ(none.At(24, 38).fg, 4);

    TestApp printed("{Enter}{Enter}p");
    UseGame(printed, {"1234", "4321"});
    EXPECT_FALSE(printed.Run(QuadsReport, "game.dmg"));
    // The last 23 characters are the 20 of the entry line, CR, LF and the closing form feed.
    EXPECT_EQ(printed.printer.output.substr(printed.printer.output.size() - 23), " 1  2  3  4       2 \r\n\f");
    EXPECT_EQ(printed.Text(3, 3, 21), " 1   2   3   4      2");  // the page stays
    EXPECT_EQ(printed.Text(1, 35, 15), std::string(15, ' '));

    // This is the one script that leaves by Esc, and the one run in these tests that is expected
    // to return true; scripts that just run out return false.
    TestApp leave("{Enter}{Enter}{Esc}{Esc}");
    UseGame(leave, {"1234"});
    EXPECT_TRUE(leave.Run(QuadsReport, "game.dmg"));
}

// The refusal depends on the drawings inside the chosen range: a three-number drawing at record 3
// stops the report for records 1 to 3, but not once the last record is set to 2.
TEST(QuadsScreen, RefusesAThreeNumberGame) {
    const struct {
        std::vector<std::string> drawings;
        const char* keys;
        bool refused;
    } cases[] = {
        {{"123", "456"}, "{Enter}{Enter}", true},
        {{"1234", "4321", "567"}, "{Enter}{Enter}", true},    // a later drawing of three numbers
        {{"1234", "4321", "567"}, "{Enter}2{Enter}", false},  // outside the range
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        UseGame(app, c.drawings);
        EXPECT_FALSE(app.Run(QuadsReport, "game.dmg")) << c.drawings.size() << c.keys;
        if (!c.refused) {
            EXPECT_EQ(app.Text(3, 3, 14), " 1   2   3   4");
            continue;
        }
        EXPECT_EQ(app.terminal.Count(errorTone), 1);
        EXPECT_EQ(app.Text(24, 12, 58), "ERROR:  NO QUADS POSSIBLE IN A 3 NUMBER GAME.  PRESS A KEY");
        EXPECT_EQ(app.At(24, 12).fg, 14);
        EXPECT_EQ(app.At(24, 12).bg, 4);
        EXPECT_EQ(app.Text(1, 35, 11), std::string(11, ' '));
        // Any key: the title and the range prompt again.
        app.Type("x");
        EXPECT_FALSE(app.Run(QuadsReport, "game.dmg"));
    }
    // The same key typed ahead in a fresh run, to look at the screen afterwards: the range prompt
    // is back and the entry area is blank.
    TestApp again("{Enter}{Enter}x");
    UseGame(again, {"123"});
    EXPECT_FALSE(again.Run(QuadsReport, "game.dmg"));
    EXPECT_EQ(again.Text(9, 52, 5), "First");
    EXPECT_EQ(again.Text(3, 3, 11), std::string(11, ' '));
}
