/*
 * Checks how bet tickets are counted against drawings, first by direct calls and then through the
 * screens that show the counts. CountMatches is held against a character-by-character count and
 * against pairwise::CountMatches; the simulation tests then use CountMatches itself to work out
 * what the screen should show. A screen test queues its keys, writes its files, runs SimulateBets
 * or CheckBetHistory and reads the text by row and column. Simulated drawings depend on a seed
 * from the app's clock, so a test that predicts them must fix the clock before the run.
 */
#include "bets/check_bets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "bets/pairwise_check.h"
#include "console/number_format.h"
#include "support/test_app.h"

namespace {
using namespace std::chrono_literals;

// Keys typed long after the run, so the discard of typed keys at its end keeps them.
constexpr std::chrono::milliseconds later = 1h;

// Reads four characters without a length check, so the string needs at least four. A ticket
// without D has "A" or a blank in fourth place, as in "123A".
BetRecord Bet(std::string_view positions) {
    BetRecord bet;
    bet.posA = positions[0];
    bet.posB = positions[1];
    bet.posC = positions[2];
    bet.posD = positions[3];
    return bet;
}

std::vector<BetRecord> Bets(std::initializer_list<std::string_view> list) {
    std::vector<BetRecord> bets;
    for (auto positions : list) bets.push_back(Bet(positions));
    return bets;
}

// Position by position, character against character.
int PlainMatchCount(const BetRecord& ticket, const Record& drawing) {
    // Each comparison adds 0 or 1. Ticket 1234 against drawing 3214 gets 1 here, from B, and D
    // below makes it 2.
    int m = (ticket.posA == drawing.posA) + (ticket.posB == drawing.posB) + (ticket.posC == drawing.posC);
    // Without this test 123A against 123A would count 4 instead of 3. The drawing needs no such
    // test, since a digit at D cannot equal its mark for no D.
    bool ticketHasD = ticket.posD != 'A' && ticket.posD != ' ';
    return m + (ticketHasD && ticket.posD == drawing.posD);
}

// Pads on the left to four places, so 2 becomes "   2". The row comparisons read four columns, so
// they fit counts up to 9999.
std::string Four(std::int64_t value) { return FormatNumber("####", static_cast<double>(value)); }

// The six ticket counters of a row and the six summary counters, as the screen shows them.
std::string TicketRow(const TestApp& app, int row) {
    std::string text;
    // Total starts 7 columns after Quad while the other fields lie 8 apart, so the columns are
    // listed one by one.
    for (int col : {30, 38, 46, 54, 62, 69}) text += app.Text(row, col, 4) + "|";
    return text;
}
std::string TicketRow(const TicketCounts& counts) {
    std::string text;
    for (auto value : counts.byMatches) text += Four(value) + "|";
    return text + Four(counts.total) + "|";
}
std::string SummaryRow(const TestApp& app) {
    std::string text;
    for (int col : {14, 24, 34, 44, 54, 64}) text += app.Text(16, col, 4) + "|";
    return text;
}
std::string SummaryRow(const SummaryCounts& summary) {
    std::string text;
    for (auto value : summary.byMatches) text += Four(value) + "|";
    // Total() counts the pairs with at least one match, so a Triple adds 1 here, whereas it adds 3
    // to its ticket's own total.
    return text + Four(summary.Total()) + "|";
}

// The (ticket, drawing) pairs a run counted: Match 0 to 4 of the summary added up.
std::int64_t PairsCounted(const TestApp& app) {
    std::int64_t pairs = 0;
    // stoll skips the leading blanks of "   2" but throws on a blank field or one that starts with
    // "%". Total at column 64 stays out because it repeats Match 1 to 4.
    for (int col : {14, 24, 34, 44, 54}) pairs += std::stoll(app.Text(16, col, 4));
    return pairs;
}

// A fixed moment, so a test knows the drawings a simulation makes.
void FixClock(TestApp& app) {
    // DrawingSeed reads this clock. Because it stands still, calling DrawingSeed again after the
    // run gives the seed the run itself used.
    app.app.wallClock = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)); };
}

// Six is one more than the five ticket rows on the screen, so a full run has to start the rows
// over. Tickets 1 and 6 differ only at D.
const std::vector<BetRecord> sixTickets = Bets({"123A", "4567", "890A", "0000", "9999", "1234"});
}  // namespace

TEST(CountMatches, AgreesWithAPlainCountOnRandomFiles) {
    std::mt19937 random(7);
    // Digits, the three-number mark, a blank and any other byte, so every byte pattern meets the
    // tables and the comparison of damaged tickets.
    auto character = [&] {
        // Of 16 picks, 10 give a digit, 2 the "A", 1 a blank and 3 a byte from the full range,
        // which may again be a digit or a mark.
        int pick = static_cast<int>(random() % 16);
        if (pick < 10) return static_cast<char>('0' + pick);
        if (pick < 12) return 'A';
        if (pick < 13) return ' ';
        return static_cast<char>(random() % 256);
    };
    auto digit = [&] { return static_cast<char>('0' + random() % 10); };
    for (int round = 0; round < 20; ++round) {
        std::vector<BetRecord> tickets(1 + random() % 40);
        // Every other round, tickets as the bet screens write them: digits, and "A" for no D.
        for (auto& t : tickets)
            t = round % 2 ? Bet(std::string{digit(), digit(), digit(), random() % 3 ? digit() : 'A'})
                          : Bet(std::string{character(), character(), character(), character()});
        // The first round passes the length of a counting chunk (4095) twice.
        std::vector<Record> records(round == 0 ? 9000 : 1 + random() % 300);
        DrawingList drawings;
        for (auto& r : records) {
            r = Bet(std::string{character(), character(), character(), character()});
            // Packed from the same record the plain count reads, so both sides compare the same
            // four characters.
            drawings.push_back(PackPositions(r));
        }
        const CheckCounts counts = CountMatches(tickets, drawings);
        ASSERT_EQ(counts.tickets.size(), tickets.size());
        SummaryCounts expectedSummary;
        for (size_t t = 0; t < tickets.size(); ++t) {
            TicketCounts expected;
            for (const Record& r : records) {
                int m = PlainMatchCount(tickets[t], r);
                ++expected.byMatches[m];
                ++expectedSummary.byMatches[m];
                // Adds the matched positions and not 1, so drawings with 0, 2 and 3 matches bring
                // the total to 5.
                expected.total += m;
            }
            EXPECT_EQ(counts.tickets[t].byMatches, expected.byMatches) << round << " ticket " << t;
            EXPECT_EQ(counts.tickets[t].total, expected.total) << round << " ticket " << t;
            const auto& c = counts.tickets[t].byMatches;
            EXPECT_EQ(c[0] + c[1] + c[2] + c[3] + c[4], static_cast<std::int64_t>(records.size()));
            EXPECT_EQ(counts.tickets[t].total, c[1] + 2 * c[2] + 3 * c[3] + 4 * c[4]);
        }
        EXPECT_EQ(counts.summary.byMatches, expectedSummary.byMatches) << round;
        // A second implementation has to reach the same summary; its counts per ticket are not
        // compared.
        EXPECT_EQ(pairwise::CountMatches(tickets, drawings).summary.byMatches, expectedSummary.byMatches) << round;
        const auto& s = counts.summary.byMatches;
        EXPECT_EQ(s[0] + s[1] + s[2] + s[3] + s[4], static_cast<std::int64_t>(records.size() * tickets.size()));
    }
}

TEST(CountMatches, NoDNeverMatches) {
    const struct {
        const char* ticket;
        const char* drawing;
        int matches;
    } cases[] = {
        {"123A", "123A", 3},                       // a three-number ticket against a three-number drawing: never Quad
        {"123 ", "123 ", 3},                       // a ticket built from a wheel without D
        {"1234", "123A", 3},                       // a four-number ticket against a three-number history
        {"1234", "1234", 4}, {"1234", "4321", 0},  // positional only: no any-order matches
        {"1234", "3214", 2},
    };
    for (const auto& c : cases) {
        const CheckCounts counts = CountMatches({Bet(c.ticket)}, {PackPositions(Bet(c.drawing))});
        EXPECT_EQ(counts.tickets[0].byMatches[static_cast<size_t>(c.matches)], 1) << c.ticket << " " << c.drawing;
        EXPECT_EQ(counts.tickets[0].total, c.matches) << c.ticket << " " << c.drawing;
    }
}

TEST(RandomDrawings, DigitsEquallyLikelyAndSeededPerRun) {
    const DrawingList drawings = MakeRandomDrawings(10000, 42);
    ASSERT_EQ(drawings.size(), 10000u);
    // The simulation tests rely on this: the same count and seed must give the same list, or their
    // expected counts would not be those of the run.
    EXPECT_EQ(drawings, MakeRandomDrawings(10000, 42));
    int seen[4][10] = {};
    for (std::uint32_t word : drawings)
        for (int p = 0; p < 4; ++p) {
            // The shift binds tighter than the mask, so this takes byte p from the low end. All
            // four bytes must be digits, so each drawing here has a D.
            int ch = static_cast<int>(word >> (8 * p) & 0xFF);
            ASSERT_TRUE(ch >= '0' && ch <= '9');
            // The ASSERT above leaves the test on any other byte, which keeps this index within 0
            // to 9.
            ++seen[p][ch - '0'];
        }
    for (int p = 0; p < 4; ++p)
        for (int digit = 0; digit < 10; ++digit) {
            // Each digit is expected 1000 times per position with a standard deviation of 30, so
            // the limits lie five deviations away. The seed is fixed, so the outcome does not vary
            // between runs.
            EXPECT_GT(seen[p][digit], 850) << p << " " << digit;
            EXPECT_LT(seen[p][digit], 1150) << p << " " << digit;
        }

    // Two runs started within the same second still get different drawings.
    TestApp app;
    auto moment = std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000));
    app.app.wallClock = [&] { return moment; };
    const std::uint64_t first = DrawingSeed(app.app);
    // The clock lambda holds moment by reference, so this moves the app's clock too.
    moment += std::chrono::microseconds(1);
    EXPECT_NE(MakeRandomDrawings(10, first), MakeRandomDrawings(10, DrawingSeed(app.app)));
}

TEST(Simulation, SixTicketsRunThroughFiveRows) {
    // The two Enters take the defaults, first record 1 and last record 6; 3 is the number of
    // drawings.
    TestApp app("{Enter}{Enter}3{Enter}");
    app.terminal.TypeAt(later, "{Esc}");
    FixClock(app);
    app.WriteRecords("mine.dmb", sixTickets);
    ASSERT_TRUE(app.Run(SimulateBets, "mine.dmb"));
    EXPECT_FALSE(app.terminal.KeysLeft());

    const CheckCounts counts = CountMatches(sixTickets, MakeRandomDrawings(3, DrawingSeed(app.app)));
    // Ticket 5 fills row 8, then the rows are cleared and ticket 6 starts again at row 4. It is
    // number 6 on the screen but index 5 in the counts.
    EXPECT_EQ(app.Text(4, 1, 26), "   000006   1 2 3 4      3");
    EXPECT_EQ(TicketRow(app, 4), TicketRow(counts.tickets[5]));
    for (int row = 5; row <= 8; ++row) EXPECT_EQ(app.TrimmedRow(row), "") << row;
    EXPECT_EQ(SummaryRow(app), SummaryRow(counts.summary));
    EXPECT_EQ(app.At(16, 14).fg, 7);
    EXPECT_EQ(app.At(16, 14).bg, 0);
    EXPECT_EQ(app.Text(18, 12, 58), "RESULTS OF 3 SIMULATED DRAWINGS.   6 BET RECORDS SEARCHED.");
    EXPECT_EQ(app.At(18, 14).fg, 1);
    EXPECT_EQ(Status(app), "SIMULATION COMPLETE.  PRESS A KEY TO RESTART OR [ESC] To EXIT");
    EXPECT_EQ(app.Text(24, 59, 3), "ESC");
    EXPECT_EQ(app.At(24, 59).fg, 4);
    EXPECT_EQ(app.Text(10, 7, 22), "[ SIMULATION SUMMARY ]");
    EXPECT_EQ(app.Text(13, 14, 5), "Match");
    EXPECT_EQ(app.Text(14, 64, 5), "Total");
    EXPECT_EQ(PairsCounted(app), 6 * 3) << "tickets 1 to 6 against 3 drawings";
}

TEST(Simulation, FrameAndRangePanel) {
    // The only key takes the default for First, so the keys run out at Last and Run gives false.
    // The screen is then read half way: First is filled in and Draws still shows dots.
    TestApp app("{Enter}");
    app.WriteRecords("mine.dmb", sixTickets);
    EXPECT_FALSE(app.Run(SimulateBets, "mine.dmb"));
    EXPECT_EQ(app.Text(1, 3, 18), "BET FILE: MINE.DMB");
    EXPECT_EQ(app.At(1, 13).fg, 14);
    EXPECT_EQ(app.Text(1, 49, 28), "          DRAWING SIMULATION");
    EXPECT_EQ(app.Text(2, 4, 72), "File   |         | Sim. |     S I M U L A T I O N   R E S U L T S      |");
    EXPECT_EQ(app.At(2, 30).fg, 1);
    EXPECT_EQ(app.Text(3, 4, 72), "Record | A B C D | Draw | None | Single | Pair | Triple | Quad | Total |");
    EXPECT_EQ(app.Text(3, 13, 7), "A B C D");
    EXPECT_EQ(app.At(3, 13).fg, 4);
    EXPECT_EQ(app.Text(9, 32, 13), "Record 000001");
    EXPECT_EQ(app.Text(14, 32, 13), "Draws    ....");
    EXPECT_EQ(Status(app), "Enter Number Of Last Record In Bet File To Search (Default = 6)");
}

TEST(Simulation, DrawingsFromOneToAThousand) {
    // 1001 and 0 are refused, 1000 is taken (four digits end the field).
    TestApp app(
        "{Enter}{Enter}"
        "1001"
        "0{Enter}"
        "1000");
    app.terminal.TypeAt(later, "{Esc}");
    // The clock is not fixed here, because the sums checked below hold whatever digits are drawn.
    app.WriteRecords("mine.dmb", sixTickets);
    ASSERT_TRUE(app.Run(SimulateBets, "mine.dmb"));
    EXPECT_EQ(app.terminal.Beeps(), 2);
    EXPECT_EQ(app.Text(18, 10, 61), "RESULTS OF 1000 SIMULATED DRAWINGS.   6 BET RECORDS SEARCHED.");
    EXPECT_EQ(app.Text(4, 23, 4), "1000");
    // Every (ticket, drawing) pair counts once in Match 0 to 4; Total holds those with a match.
    std::int64_t match[6];
    for (int i = 0; i < 6; ++i) match[i] = std::stoll(app.Text(16, 14 + 10 * i, 4));
    // 6 tickets times 1000 drawings; no class can pass 6000, so each fits its four columns.
    EXPECT_EQ(match[0] + match[1] + match[2] + match[3] + match[4], 6000);
    EXPECT_EQ(match[5], match[1] + match[2] + match[3] + match[4]);
}

TEST(Simulation, RangeKeys) {
    // In the second case 7, 0 and x are refused at First and 3 is taken; at Last, 2 lies below
    // First and 7 past the file's end, which makes five beeps, and Enter takes 6. In the last case
    // Enter after Esc gives 1, so the earlier 2 is not kept as the default.
    const struct {
        const char* keys;
        std::int32_t first, last;
        int beeps;
    } cases[] = {
        {"2{Enter}4{Enter}1{Enter}", 2, 4, 0},
        {"7{Enter}0{Enter}x{Enter}3{Enter}2{Enter}7{Enter}{Enter}1{Enter}", 3, 6, 5},  // outside 1..6, first..6
        {"5{Enter}{Esc}2{Enter}{Enter}1{Enter}", 2, 6, 0},                             // Esc at Last asks First again
        {"2{Enter}{Enter}{Esc}{Enter}3{Enter}1{Enter}", 1, 3, 0},                      // so does Esc at Draws
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        app.terminal.TypeAt(later, "{Esc}");
        FixClock(app);
        app.WriteRecords("mine.dmb", sixTickets);
        ASSERT_TRUE(app.Run(SimulateBets, "mine.dmb")) << c.keys;
        // Tickets first to last ran, against one drawing: the summary is theirs, and up to five
        // of them stand on rows 4 to 8 (five leave the rows cleared for the next).
        const std::vector<BetRecord> ran(sixTickets.begin() + (c.first - 1), sixTickets.begin() + c.last);
        EXPECT_EQ(SummaryRow(app), SummaryRow(CountMatches(ran, MakeRandomDrawings(1, DrawingSeed(app.app))).summary))
            << c.keys;
        const int ranCount = c.last - c.first + 1;
        // For tickets 3 to 6 the last stands on row 4 + (4 - 1) % 5 = 7. Looking for c.first on
        // row 4 fits runs shorter than five only, since a sixth ticket would take that row.
        if (ranCount % 5 != 0) {
            EXPECT_EQ(app.Text(4, 4, 6), SixDigits(c.first)) << c.keys;
            EXPECT_EQ(app.Text(4 + (ranCount - 1) % 5, 4, 6), SixDigits(c.last)) << c.keys;
        }
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        // The leading blank keeps a count of 3 from matching the end of 13.
        EXPECT_NE(app.TrimmedRow(18).find(" " + std::to_string(c.last - c.first + 1) + " BET RECORDS"),
                  std::string::npos)
            << c.keys;
    }
}

TEST(Simulation, AnEmptyFileRefusesEveryRecordAndEscLeaves) {
    // Without records neither 1 nor the default is in range, so each costs a beep. Esc at First
    // then leaves.
    TestApp app("1{Enter}{Enter}{Esc}");
    app.WriteFile("none.dmb", "");
    ASSERT_TRUE(app.Run(SimulateBets, "none.dmb"));
    EXPECT_EQ(app.terminal.Beeps(), 2);
}

TEST(Simulation, AKeyStartsAgain) {
    TestApp app("{Enter}{Enter}2{Enter}");
    app.terminal.TypeAt(later, "x");
    app.WriteRecords("mine.dmb", sixTickets);
    // The x starts the entry again, and with no key left the run stops at First, so Run gives
    // false.
    EXPECT_FALSE(app.Run(SimulateBets, "mine.dmb"));
    EXPECT_EQ(app.Text(8, 32, 5), "First");
    EXPECT_EQ(app.TrimmedRow(4), "");
    EXPECT_EQ(app.TrimmedRow(16), "");  // the summary box is gone
}

TEST(HistoryCheck, PicksTheFilesAndCountsGameRecords) {
    // The first two Enters pick the game file and the bet file. Then 2 is the first game record to
    // search, and Enter takes the last.
    TestApp app(
        "{Enter}"
        "{Enter}"
        "2{Enter}{Enter}");
    app.terminal.TypeAt(later, "{Esc}");
    const std::vector<Record> games = {Drawing("01/01/24", '1', '2', '3'), Drawing("01/02/24", '1', '2', '3', '4'),
                                       Drawing("01/03/24", '9', '9', '9', '9')};
    app.WriteRecords("g.dmg", games);
    const std::vector<BetRecord> bets = Bets({"1234", "999A"});
    app.WriteRecords("b.dmb", bets);
    ASSERT_TRUE(app.Run(CheckBetHistory));
    EXPECT_EQ(app.state.gameFileName, "g.dmg");
    EXPECT_EQ(app.state.betFileName, "b.dmb");
    EXPECT_EQ(app.Text(1, 3, 36), "BET FILE: B.DMB         GAME FILE: G");
    EXPECT_EQ(app.Text(1, 49, 28), "               HISTORY CHECK");
    EXPECT_EQ(app.Text(2, 21, 48), "| Hist.|        H I S T O R Y   R E S U L T S   ");
    EXPECT_EQ(app.Text(10, 7, 28), "[ SUMMARY OF HISTORY CHECK ]");
    EXPECT_EQ(app.Text(18, 14, 53), " RESULTS OF HISTORY CHECK.  2 GAME RECORDS SEARCHED. ");
    EXPECT_EQ(Status(app), "HISTORY CHECK COMPLETE.  PRESS A KEY TO RESTART OR [ESC] TO EXIT");
    EXPECT_EQ(app.Text(24, 60, 3), "ESC");
    // Games 2 and 3 against both tickets: 1234 matches 4 and 0, 999A matches 0 and 3.
    EXPECT_EQ(SummaryRow(app), "   2|   0|   0|   1|   1|   2|");
    // The "A" of 999A shows as a blank at D. The 2 at the end is the number of games searched,
    // since the range leaves out game 1.
    EXPECT_EQ(app.Text(5, 1, 26), "   000002   9 9 9        2");
    // Game 1234 gives None and 9999 gives Triple, so the ticket's total is 3 positions; the
    // summary's Total of 2 counts pairs.
    EXPECT_EQ(TicketRow(app, 5), "   1|   0|   0|   1|   0|   3|");
    EXPECT_EQ(PairsCounted(app), 2 * 2) << "every ticket took part";
    EXPECT_EQ(app.Text(4, 4, 6), "000001");
}

TEST(HistoryCheck, LeavingAPickerRunsNothing) {
    // Enter picks the game file and Esc leaves the bet picker, so the title stays the picker's.
    TestApp app("{Enter}{Esc}");
    app.WriteRecords("g.dmg", {Drawing("01/01/24", '1', '2', '3')});
    app.WriteRecords("b.dmb", Bets({"1234"}));
    ASSERT_TRUE(app.Run(CheckBetHistory));
    EXPECT_EQ(app.Text(1, 49, 28), "             SELECT BET FILE") << "left at the bet picker";
    EXPECT_EQ(app.state.betFileName, "");
    EXPECT_NE(app.Text(1, 49, 28), "               HISTORY CHECK");
}

TEST(HistoryCheck, CountsPastFourDigitsShowInTheOverflowForm) {
    TestApp app(
        "{Enter}{Enter}"
        "{Enter}{Enter}");
    app.terminal.TypeAt(later, "{Esc}");
    // 5678 shares no position with 1234, so all 40000 land in None. They fill nine counting chunks
    // of 4095 with 3145 left over, so a count lost between chunks would show.
    app.WriteRecords("g.dmg", std::vector<Record>(40000, Drawing("01/01/24", '5', '6', '7', '8')));
    app.WriteRecords("b.dmb", Bets({"1234"}));
    ASSERT_TRUE(app.Run(CheckBetHistory));
    // A number too wide for "####" appears whole behind a "%". From column 23 it ends at 28, clear
    // of None at column 30.
    EXPECT_EQ(app.Text(4, 23, 6), "%40000");
    EXPECT_EQ(app.Text(4, 30, 6), "%40000");
    EXPECT_EQ(app.Text(16, 14, 6), "%40000");
    EXPECT_EQ(app.Text(16, 64, 4), "   0");
}
