#include "bets/prizes.h"

#include <gtest/gtest.h>

namespace {
std::string Paid(PlayKind play, int numbers, int ways, bool exact, Cents stake = 100,
                 const PrizeTable& table = PrizeTable::Default()) {
    return AmountText(WinPayout(table, play, numbers, ways, exact, stake));
}
}  // namespace

// Worked by hand from the default table, a one-unit stake unless given: each ticket, whether
// the drawing held it in order, and what each play pays.
TEST(Prizes, EachPlayOnAHandWorkedTable) {
    const struct {
        const char* ticket;
        int numbers, ways;
        bool exact;
        Cents stake;
        const char *straight, *box, *combo;
    } cases[] = {
        {"123 drawn 123", 3, 6, true, 100, "500", "80", "290"},
        {"123 drawn 321", 3, 6, false, 100, "0", "80", "40"},
        {"112 drawn 112", 3, 3, true, 100, "500", "160", "330"},
        {"112 drawn 211", 3, 3, false, 100, "0", "160", "80"},
        // One order only: its box is its straight.
        {"777 drawn 777", 3, 1, true, 100, "500", "500", "500"},
        {"1234 drawn 1234", 4, 24, true, 100, "5000", "200", "2600"},
        {"1234 drawn 4321", 4, 24, false, 100, "0", "200", "100"},
        {"1123 drawn 3211", 4, 12, false, 100, "0", "400", "200"},
        {"1122 drawn 1122", 4, 6, true, 100, "5000", "800", "2900"},
        {"1112 drawn 2111", 4, 4, false, 100, "0", "1200", "600"},
        // Fifty cents and two units scale every prize.
        {"123 drawn 123 at 0.50", 3, 6, true, 50, "250", "40", "145"},
        {"1112 drawn 1112 at 2", 4, 4, true, 200, "10000", "2400", "6200"},
        // A cent's stake keeps its half cents.
        {"112 drawn 112 at 0.01", 3, 3, true, 1, "5", "1.6", "3.3"},
        // A damaged ticket has no orders and wins nothing.
        {"12x", 3, 0, true, 100, "0", "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Paid(PlayKind::straight, c.numbers, c.ways, c.exact, c.stake), c.straight) << c.ticket;
        EXPECT_EQ(Paid(PlayKind::box, c.numbers, c.ways, c.exact, c.stake), c.box) << c.ticket;
        EXPECT_EQ(Paid(PlayKind::combo, c.numbers, c.ways, c.exact, c.stake), c.combo) << c.ticket;
        EXPECT_EQ(PlayWins(PlayKind::straight, c.exact), c.exact);
    }
    EXPECT_EQ(AmountText(-123'450), "-1.2345");
    EXPECT_EQ(AmountText(Total{100'000} * 1'000'000'000'000'000), "1000000000000000");
}

TEST(Prizes, APrizeFileReplacesTheTable) {
    const PrizeFile file = ReadPrizeFile(
        "Play,Payout\r\n"
        "# a state's half-unit table doubled\r\n"
        "Pick-3 Straight,600\r\n"
        "\r\n"
        "pick3 box 6 way;100.5\r\n"
        "pick-4 box 24-way\t240\r\n");
    ASSERT_EQ(file.error, "");
    // A spreadsheet's byte order mark before a first line that is no header.
    const PrizeFile marked = ReadPrizeFile("\xEF\xBB\xBFpick-3 straight,450\n");
    ASSERT_EQ(marked.error, "");
    EXPECT_EQ(marked.table.Prize({3, 0}), 45'000);
    EXPECT_EQ(file.table.Prize({3, 0}), 60'000);
    EXPECT_EQ(file.table.Prize({3, 6}), 10'050);
    EXPECT_EQ(file.table.Prize({4, 24}), 24'000);
    // What the file leaves out pays nothing; a box of one order is the straight.
    EXPECT_EQ(file.table.Prize({3, 3}), 0);
    EXPECT_EQ(file.table.Prize({3, 1}), 60'000);
    EXPECT_EQ(Paid(PlayKind::combo, 3, 6, true, 100, file.table), "350.25");

    const struct {
        const char* text;
        int line;
        const char* error;
    } refusals[] = {
        {"pick-3 straight,500\npick-5 straight,9\n", 2, "\"pick-5 straight\" is no kind of play"},
        {"pick-3 straight,five\n", 1, "the prize of pick-3 straight is \"five\""},
        {"pick-3 straight,1.255\n", 1, "at most two decimals"},
        {"pick-3 straight,-5\n", 1, "the prize of pick-3 straight"},
        {"pick-3 straight\n", 1, "the prize of pick-3 straight is \"\""},
        {"pick-3 box 3-way,160\nPICK-3 BOX 3-WAY,170\n", 2, "pick-3 box 3-way is given twice"},
        {"kind,payout\nplay,payout\n", 2, "\"play\" is no kind of play"},
        // Nothing that pays: an empty file, a header alone, a bet file given by mistake.
        {"", 0, "no prize in it"},
        {"kind,payout\n", 0, "no prize in it"},
        {"        123A", 0, "no prize in it"},
    };
    for (const auto& r : refusals) {
        const PrizeFile refused = ReadPrizeFile(r.text);
        EXPECT_EQ(refused.line, r.line) << r.text;
        EXPECT_NE(refused.error.find(r.error), std::string::npos) << refused.error;
    }
}
