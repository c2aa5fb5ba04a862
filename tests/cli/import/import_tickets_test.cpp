// import into a bet file: one ticket a line or a column of numbers, refused whole for one bad
// line, and an export of a bet file read back to the same bytes.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"

namespace {
// Leaving out d gives a three-number ticket, whose fourth position holds noNumberMark.
Record Ticket(char a, char b, char c, char d = noNumberMark) { return Drawing("", a, b, c, d); }
}  // namespace

TEST(ImportTickets, EveryWayAPlayerWritesThem) {
    const struct {
        const char* text;
        // Equal tickets are all kept: four spellings of 112 give four records. Blank lines, a
        // title, a header and a row of bare commas give none, and a header picks the Numbers
        // column, so the stakes 1 and 2 are not read as numbers.
        std::vector<Record> tickets;
    } cases[] = {
        {"112\n1-1-2\n1 1 2\n1,1,2\n", std::vector<Record>(4, Ticket('1', '1', '2'))},
        {"4071\r\n4-0-7-1\r\n\r\n4;0;7;1\r\n", std::vector<Record>(3, Ticket('4', '0', '7', '1'))},
        {"My tickets\n  007\n\"9,9,9\"\n", {Ticket('0', '0', '7'), Ticket('9', '9', '9')}},
        {"Name,Numbers,Stake\nme,123,1\nyou,\"4,5,6\",2\n", {Ticket('1', '2', '3'), Ticket('4', '5', '6')}},
        {"Ball 1,Ball 2,Ball 3\n1,2,3\n,,\n3,2,1\n", {Ticket('1', '2', '3'), Ticket('3', '2', '1')}},
    };
    for (const auto& c : cases) {
        // A new app for each case, since import refuses a bet file that already holds records
        // unless --append is given.
        TestApp app;
        app.WriteFile("t.txt", c.text);
        const CliRun run = Cli(app, {"import", "t.txt", "mine.dmb"});
        ASSERT_EQ(run.status, 0) << c.text << run.err;
        EXPECT_EQ(app.ReadRecords("mine.dmb"), c.tickets) << c.text;
    }
}

TEST(ImportTickets, ABadLineWritesNothing) {
    TestApp app;
    // Three of five lines are bad: 12 is too short, 1x3 has a letter, and 4567 has four numbers
    // where the ticket before it has three.
    app.WriteFile("bad.txt", "123\n12\n1x3\n4567\n789\n");
    CliRun run = Cli(app, {"import", "bad.txt", "mine.dmb"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quorvane: bad.txt: 3 lines cannot be read, nothing written (--skip-bad writes the others)\n"
              "  line 2: not a ticket of three or four digits (112, 1-1-2, 1 1 2, 1,1,2): 12\n"
              "  line 3: not a ticket of three or four digits (112, 1-1-2, 1 1 2, 1,1,2): 1x3\n"
              "  line 4: a four-number ticket among three-number ones: 4567\n");
    EXPECT_FALSE(app.Exists("mine.dmb"));
    run = Cli(app, {"import", "--skip-bad", "bad.txt", "mine.dmb"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(app.ReadRecords("mine.dmb"), (std::vector<Record>{Ticket('1', '2', '3'), Ticket('7', '8', '9')}));

    app.WriteFile("h.csv", "Name,Numbers\nme,123\nyou,45\n");
    run = Cli(app, {"import", "h.csv", "other.dmb"});
    // With a header the message names the column but shows the whole line, "you,45", to help find
    // it in the file.
    EXPECT_TRUE(Contains(run.err, "  line 3: not a ticket of three or four digits in the column Numbers: you,45\n"));
    EXPECT_FALSE(app.Exists("other.dmb"));
}

TEST(ImportTickets, AppendAndDryRun) {
    TestApp app;
    app.WriteFile("a.txt", "111\n222\n");
    app.WriteFile("b.txt", "333\n");
    ASSERT_EQ(Cli(app, {"import", "a.txt", "mine.dmb"}).status, 0);
    // The bytes before the dry run, to prove below that it left the file alone.
    const std::string before = app.ReadFile("mine.dmb");
    CliRun run = Cli(app, {"import", "--dry-run", "--append", "b.txt", "mine.dmb"});
    // The dry run does count the 2 records already there, and a single ticket is both first and
    // last to write.
    EXPECT_EQ(run.out,
              "mine.dmb: dry run, nothing written: 1 ticket read, 1 to write, 0 skipped, after 2 records\n"
              "columns: one ticket a line (no header)\nfirst to write: 333\nlast to write: 333\n");
    EXPECT_EQ(app.ReadFile("mine.dmb"), before);
    run = Cli(app, {"import", "b.txt", "mine.dmb"});
    EXPECT_EQ(run.err, "quorvane: mine.dmb: holds 2 records already; --append adds to them\n");
    ASSERT_EQ(Cli(app, {"import", "--append", "b.txt", "mine.dmb"}).status, 0);
    // Appended tickets go behind the old ones, and the dry run and the refused import have added
    // nothing.
    EXPECT_EQ(app.ReadRecords("mine.dmb"),
              (std::vector<Record>{Ticket('1', '1', '1'), Ticket('2', '2', '2'), Ticket('3', '3', '3')}));
    // A bet file holds one kind of ticket, so --append does not help here.
    app.WriteFile("four.txt", "1234\n");
    EXPECT_EQ(Cli(app, {"import", "--append", "four.txt", "mine.dmb"}).err,
              "quorvane: four.txt: four-number tickets cannot go into the three-number bet file mine.dmb\n");
}

TEST(ImportTickets, AnExportOfABetFileImportsBackToTheSameBytes) {
    // One file of each kind; 000 and 0908 would show a leading zero lost on the way through the
    // CSV.
    for (const std::vector<Record>& tickets :
         {std::vector<Record>{Ticket('1', '1', '2'), Ticket('0', '0', '0'), Ticket('9', '8', '7')},
          std::vector<Record>{Ticket('1', '2', '3', '4'), Ticket('0', '9', '0', '8')}}) {
        TestApp app;
        app.WriteRecords("typed.dmb", tickets);  // as the add screen writes them
        const CliRun exported = Cli(app, {"export", "typed.dmb", "-o", "typed.csv"});
        ASSERT_EQ(exported.status, 0) << exported.err;
        const CliRun run = Cli(app, {"import", "typed.csv", "back.dmb"});
        ASSERT_EQ(run.status, 0) << run.err;
        // Bytes are compared, not records, so the layout of the file must match too.
        EXPECT_EQ(app.ReadFile("back.dmb"), app.ReadFile("typed.dmb"));
    }
}
