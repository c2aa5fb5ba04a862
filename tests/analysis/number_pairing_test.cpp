#include <gtest/gtest.h>

#include "analysis/number_pairing.h"
#include "analysis/reference_reports.h"
#include "drawing_sets.h"

using drawings::History;
using drawings::UseGame;

namespace {
NumberPairing Pair(const std::vector<std::string>& texts, int target) {
    return ComputeNumberPairing(TallyDrawings(History(texts)), target);
}

void ExpectSame(const NumberPairing& got, const NumberPairing& want, const std::string& what) {
    EXPECT_EQ(got.paired, want.paired) << what;
    EXPECT_EQ(got.doubled, want.doubled) << what;
    EXPECT_EQ(got.tripled, want.tripled) << what;
    EXPECT_EQ(got.companion, want.companion) << what;
    EXPECT_EQ(got.companionMax, want.companionMax) << what;
}
}  // namespace

TEST(NumberPairing, CountsDrawingsNotOccurrences) {
    using Counts = std::array<std::int32_t, 10>;  // by number 0..9
    const struct {
        std::vector<std::string> drawings;
        Counts paired, doubled, tripled;
    } cases[] = {
        {{"5512"}, {0, 1, 1, 0, 0, 1}, {}, {}},
        {{"5555"}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1}},
        {{"1115"}, {0, 1}, {0, 1}, {0, 1}},
        {{"1234"}, {}, {}, {}},  // no target: nothing
        {{"5512", "5555", "1115", "5152"}, {0, 3, 2, 0, 0, 3}, {0, 1, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 1}},
        {{"512", "552"}, {0, 1, 2, 0, 0, 1}, {}, {}},  // three numbers: D holds nothing
    };
    for (const auto& c : cases) {
        NumberPairing got = Pair(c.drawings, 5);
        const std::string what = c.drawings[0] + " of " + std::to_string(c.drawings.size());
        EXPECT_EQ(got.paired, c.paired) << what;
        EXPECT_EQ(got.doubled, c.doubled) << what;
        EXPECT_EQ(got.tripled, c.tripled) << what;
    }
}

TEST(NumberPairing, CompanionsByTargetPosition) {
    // 5 in A and C: A's table gains (B, 1), (C, 5), (D, 2); C's table (A, 5), (B, 1), (D, 2).
    NumberPairing got = Pair({"5152"}, 5);
    std::array<std::array<std::array<std::int32_t, 10>, 4>, 4> want{};
    want[0][1][1] = want[0][2][5] = want[0][3][2] = 1;
    want[2][0][5] = want[2][1][1] = want[2][3][2] = 1;
    EXPECT_EQ(got.companion, want);
    EXPECT_EQ(got.companionMax, (std::array<std::int32_t, 4>{1, 0, 1, 0}));

    // A three-number game never lists D, neither as the target's position nor as a partner.
    NumberPairing three = Pair({"512", "532", "125"}, 5);
    EXPECT_TRUE(MostPairedLines(three, 3, 10).empty());
    EXPECT_EQ(MostPairedLines(three, 0, 10), (std::vector<std::string>{" 2C =  2 "}));
    EXPECT_EQ(MostPairedLines(three, 2, 10), (std::vector<std::string>{" 1A =  1 ", " 2B =  1 "}));
}

TEST(NumberPairing, MostPairedListsTiesInPositionThenNumberOrder) {
    // 5 in A with partners seen twice: 1 and 0 in B, 7 and 0 in C, 3 and 9 in D; 2 in B once.
    NumberPairing got = Pair({"5173", "5073", "5109", "5029", "5200"}, 5);
    EXPECT_EQ(got.companionMax[0], 2);
    EXPECT_EQ(MostPairedLines(got, 0, 10),
              (std::vector<std::string>{" 1B =  2 ", " 0B =  2 ", " 7C =  2 ", " 0C =  2 ", " 3D =  2 ", " 9D =  2 "}));
    EXPECT_EQ(MostPairedLines(got, 0, 4).size(), 4u);
    EXPECT_TRUE(MostPairedLines(Pair({"1234"}, 5), 0, 4).empty());
}

TEST(NumberPairing, OnePassTallyAgreesWithTheRecordWalk) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        for (bool three : {false, true}) {
            PositionHistory history = drawings::RandomHistory(seed == 3 ? 40 : 3000, seed, three);
            const DrawingTally tally = TallyDrawings(history);
            for (int target = 0; target <= 9; ++target)
                ExpectSame(ComputeNumberPairing(tally, target), reference::Pairing(history, target),
                           "seed " + std::to_string(seed) + " target " + std::to_string(target));
        }
    }
}

TEST(NumberPairing, PrintoutLineForLine) {
    // 5 with 1 twelve times, three of them doubled; in A the 1 in B leads.
    std::vector<std::string> texts(9, "5123");
    texts.insert(texts.end(), 3, "5114");
    NumberPairing pairing = Pair(texts, 5);
    auto lines = NumberPairingPrintout(pairing, 1, 12);
    ASSERT_EQ(lines.size(), 14u + 5 + 3 + 2 + 2 + 1 + 1);
    EXPECT_EQ(lines[0], "NUMBER PAIRING REPORT: FIVES " + std::string(30, ' ') + "GAMES 1 TO 12 ");
    EXPECT_EQ(lines[1], std::string(79, '-'));
    EXPECT_EQ(lines[2], " NMBRS    SINGLED   DOUBLED   TRIPLED");
    EXPECT_EQ(lines[3], std::string(79, '-'));
    EXPECT_EQ(lines[4], " 5  1|        12         3         0");
    EXPECT_EQ(lines[13], " 5  0|         0         0         0");
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[16], "MOST PAIRED");
    EXPECT_EQ(lines[17], "-----------");
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[19], "POSITION A");
    EXPECT_EQ(lines[20], " 1B =  12 ");
    EXPECT_EQ(lines[21], "");
    EXPECT_EQ(lines[22], "POSITION B");  // an empty list keeps its one empty line
    EXPECT_EQ(lines[23], "");
    EXPECT_EQ(lines[24], "POSITION C");
    EXPECT_EQ(lines[25], "");
    EXPECT_EQ(lines[26], "POSITION D");
    EXPECT_EQ(lines[27], "\f");  // an empty D list ends the printout

    // Ten ties in A run straight into B's heading; one line in D gets ten empty lines behind it.
    NumberPairing wide = Pair({"5111", "5222", "5333", "5444", "5005", "5666", "5777", "5888", "5999"}, 5);
    auto full = NumberPairingPrintout(wide, 1, 9);
    ASSERT_GE(full.size(), 31u);
    EXPECT_EQ(full[19], "POSITION A");
    EXPECT_EQ(full[29], " 1C =  1 ");  // the first ten of 27 ties: B's nine, then C's first
    EXPECT_EQ(full[30], "POSITION B");
    EXPECT_EQ(full.back(), "\f");
    EXPECT_EQ(std::count(full.end() - 11, full.end() - 1, ""), 10);
    EXPECT_EQ(full[full.size() - 15], "POSITION D");  // 5 0 0 5: the 5 in A, the 0s in B and C

    // Nine ties in every position: the empty lines behind D stop at the page's 66th line.
    std::vector<std::string> spread;
    for (int p = 0; p < 4; ++p)
        for (const char* others : {"123", "467", "890"}) {
            std::string drawing = others;
            drawing.insert(static_cast<size_t>(p), "5");
            spread.push_back(drawing);
        }
    auto page = NumberPairingPrintout(Pair(spread, 5), 1, 12);
    ASSERT_EQ(page.size(), 67u);
    EXPECT_EQ(page[page.size() - 6], " 0C =  1 ");  // D's ninth tie, then four of its ten empty lines
    EXPECT_EQ(page[65], "");
    EXPECT_EQ(page.back(), "\f");
    EXPECT_EQ(full[full.size() - 12], " 0C =  1 ");
}

TEST(NumberPairingScreen, ShowsCountsNamesAndLists) {
    TestApp app("{Enter}{Enter}5");
    UseGame(app, {"5512", "5555", "1115", "5152", "5173"});
    EXPECT_FALSE(app.Run(NumberPairingReport, "game.dmg"));
    EXPECT_EQ(app.TrimmedRow(1), "  NUMBER PAIRING: FIVES" + std::string(36, ' ') + "GAMES 1 TO 5");
    EXPECT_EQ(app.At(1, 19).fg, 14);
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(2, 3, 20), " NMBRS     PAIRED   ");
    EXPECT_EQ(app.At(2, 3).bg, 7);
    // Rows begin with the pair: blank, 5, blank, partner; counts at 15, 25, 35.
    EXPECT_EQ(app.Text(3, 4, 35), " 5 1" + std::string(7, ' ') + "   4         1         1");
    EXPECT_EQ(app.Text(7, 15, 24), "   3         1         1");
    EXPECT_EQ(app.Text(12, 4, 4), " 5 0");
    EXPECT_EQ(app.At(3, 4).bg, 0);
    EXPECT_EQ(app.At(3, 18).fg, 14);
    // Lists: in A four partners seen twice (1 and 5 in B in black, 5 in C in red, 2 in D);
    // in C the 5 in A; in D six ties, of which four show.
    EXPECT_EQ(app.Text(4, 46, 10), "POSITION A");
    EXPECT_EQ(app.At(4, 46).fg, 4);
    EXPECT_EQ(app.Text(5, 46, 9), " 1B =  2 ");
    EXPECT_EQ(app.At(5, 46).fg, 0);
    EXPECT_EQ(app.Text(7, 46, 9), " 5C =  2 ");
    EXPECT_EQ(app.At(7, 46).fg, 4);
    EXPECT_EQ(app.Text(8, 46, 9), " 2D =  2 ");
    EXPECT_EQ(app.Text(11, 46, 9), " 5A =  2 ");
    EXPECT_EQ(app.Text(10, 46, 10), "POSITION B");
    EXPECT_EQ(app.At(10, 46).fg, 0);
    EXPECT_EQ(app.Text(5, 65, 9), " 5A =  2 ");
    EXPECT_EQ(app.At(5, 65).fg, 4);
    EXPECT_EQ(app.At(5, 65).bg, 7);
    EXPECT_EQ(app.Text(11, 65, 9), " 1A =  1 ");
    EXPECT_EQ(app.Text(14, 65, 9), " 5B =  1 ");
    EXPECT_EQ(app.Text(15, 65, 9), std::string(9, ' '));
    EXPECT_EQ(app.Text(17, 5, 9), " PAIRED: ");
    EXPECT_EQ(app.At(24, 68).fg, 4);  // ESC on the key line
}

TEST(NumberPairingScreen, KeysTargetsPrintAndEsc) {
    const struct {
        const char* keys;
        long beeps;
        bool printed;
        const char* name;
    } cases[] = {
        {"p", 1, false, "NUMBER PAIRING:"},  // no target yet
        {"{Left}xP5", 3, false, "FIVES "},
        {"5p", 0, true, "FIVES "},
        {"50", 0, false, "ZEROS "},
        {"5{Esc}{Enter}{Enter}p", 1, false, "NUMBER PAIRING:"},  // a new range forgets the target
    };
    for (const auto& c : cases) {
        TestApp app(std::string("{Enter}{Enter}") + c.keys);
        UseGame(app, {"5512", "0555"});
        EXPECT_FALSE(app.Run(NumberPairingReport, "game.dmg")) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        EXPECT_EQ(!app.printer.output.empty(), c.printed) << c.keys;
        const std::string name = c.name;
        EXPECT_EQ(app.Text(1, name.size() > 6 ? 3 : 19, static_cast<int>(name.size())), name) << c.keys;
    }
    TestApp zero("{Enter}{Enter}0");
    UseGame(zero, {"5512", "0555"});
    EXPECT_FALSE(zero.Run(NumberPairingReport, "game.dmg"));
    EXPECT_EQ(zero.Text(3, 4, 4), " 0 1");
    EXPECT_EQ(zero.Text(7, 15, 24), "   1         1         1");

    TestApp failing("{Enter}{Enter}1p");  // a failing printer abandons the report
    failing.printer.failWith = 27;
    UseGame(failing, {"1234"});
    EXPECT_EQ(FailureOf([&] { failing.Run(NumberPairingReport, "game.dmg"); }), 27);

    TestApp leave("{Enter}{Enter}5{Esc}{Esc}");
    UseGame(leave, {"5512"});
    EXPECT_TRUE(leave.Run(NumberPairingReport, "game.dmg"));
    EXPECT_NE(Status(leave).find("Enter Lowest To Include."), std::string::npos) << "left at the range prompt";
}

TEST(NumberPairingScreen, LongCountsStayOnTheirRow) {
    // 12,000 drawings of 5 5 5 5: five-digit counts overflow "####" and a later target's short
    // counts must not keep their tails; long list lines at column 65 reach past the panel.
    std::vector<std::string> texts(12000, "5555");
    texts.push_back("7123");
    TestApp app("{Enter}{Enter}5");
    UseGame(app, texts);
    EXPECT_FALSE(app.Run(NumberPairingReport, "game.dmg"));
    // One write: each overflow moves the counts behind it right, and the row stops at the panel.
    EXPECT_EQ(app.Text(7, 15, 30), "%12000      %12000      %12000");
    EXPECT_EQ(app.Text(7, 45, 1), " ");
    EXPECT_EQ(app.Text(5, 65, 13), " 5A =  12000 ");
    EXPECT_EQ(app.Text(8, 1, 7), std::string(3, ' ') + " 5 6");

    TestApp next("{Enter}{Enter}51");
    UseGame(next, texts);
    EXPECT_FALSE(next.Run(NumberPairingReport, "game.dmg"));
    EXPECT_EQ(next.Text(7, 15, 30), "   0         0         0      ");
    EXPECT_EQ(next.Text(5, 65, 13), std::string(11, ' ') + "  ");
    EXPECT_EQ(next.At(5, 77).bg, 1);
}

TEST(NumberPairingScreen, LongRangeStaysOnRowOne) {
    // "GAMES 100000 TO 100001 " would end at column 82: it drops its last blank and moves left.
    TestApp app("100000{Enter}{Enter}");
    UseGame(app, std::vector<std::string>(100001, "1234"));
    EXPECT_FALSE(app.Run(NumberPairingReport, "game.dmg"));
    EXPECT_EQ(app.Text(1, 59, 22), "GAMES 100000 TO 100001");
    EXPECT_EQ(app.Text(2, 1, 2), "  ");
}
