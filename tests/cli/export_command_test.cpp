/*
 * Checks that game, bet and wheel files come out as the right CSV, and that bad requests end with
 * the right status and message. Most tests put files in a folder of their own, run whole commands
 * there, and compare the output and the bytes of the files. The round trip sends an export back
 * through import and expects the same game file. The last test leaves the command line out and
 * feeds bytes straight to CsvExport, with ExportCsv over the same records as the measure.
 */
#include "cli/export_command.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <sstream>

#include "cli/cli_fixture.h"
#include "cli/command_line.h"
#include "cli/export_csv.h"
#include "records/record_file.h"
#include "support/test_app.h"

TEST(ExportCommand, UsageAndFailures) {
    TestApp app;
    app.WriteFile("pick.csv", download);
    // The length is given because the record ends in a zero byte, which would otherwise cut the
    // literal short. The 13 bytes are one whole record: eight of date, the digits 1, 2 and 3, an A
    // where a fourth digit would be, and the zero. The A exports as an empty column D.
    app.WriteFile("full.dmg", std::string("12/31/26123A\0", 13));
    // Status 2 is for a command line that is wrong in itself, 1 for a well-formed one that fails
    // on its files. x.dmg does not exist, so --help must be answered before a file is opened.
    const CliCase cases[] = {
        {{"export", "x.dmg", "--help"}, 0, "usage: quorvane", ""},
        {{"export", "full.dmg", "--append"}, 2, "", "--append belongs to import"},
        {{"export", "full.dmg", "--column", "Numbers"}, 2, "", "--column belongs to import"},
        {{"export", "full.dmg", "--dry-run"}, 2, "", "--dry-run belongs to import"},
        {{"export", "full.dmg", "-o"}, 2, "", "-o needs a file name"},
        {{"export", "full.dmg", "-o", ""}, 2, "", "quorvane: -o needs a file name\n"},
        {{"export", "full.dmg", "--output="}, 2, "", "quorvane: -o needs a file name\n"},
        {{"export", ""}, 2, "", "quorvane: a file name is empty\n"},
        {{"export"}, 2, "", "export needs FILE"},
        {{"export", "pick.csv"}, 1, "", "quorvane: pick.csv: not a game, bet or wheel file (.dmg, .dmb, .dmw)\n"},
        {{"export", "none.dmg"}, 1, "", "quorvane: none.dmg: File Not Found\n"},
        {{"export", "full.dmg", "-o", "other.dmb"}, 1, "", "other.dmb: will not write CSV over a game"},
        {{"export", "--", "full.dmg"}, 0, "1,12/31/26,1,2,3,\n", ""},
    };
    ExpectCliCases(app, cases);
    EXPECT_EQ(app.ReadFile("full.dmg"), std::string("12/31/26123A\0", 13));
}

TEST(ExportCommand, ExportsEachKindAsCsv) {
    TestApp app;
    // A blank fourth digit exports as an empty D. A wheel keeps its shape in the date's place, and
    // "322z" must come out as 322.
    Record bet = Drawing("", '1', '2', '3', ' ');
    Record wheel1 = Drawing("322z", '1', '1', '1');
    Record wheel2 = Drawing("322z", '3', '2', '1');
    app.WriteRecords("mine.dmb", {bet, Drawing("", '4', '5', '6', '7')});
    app.WriteRecords("w.dmw", {wheel1, wheel2});
    app.WriteRecords("odd.dmg", {Drawing("1,\"2\"", '1', '2', '3', '4')});
    // Seven bytes are less than a record, so this tail must give no row and no failure. The date
    // before it holds a comma and quotes, which makes the field quoted and its quotes doubled.
    app.WriteFile("odd.dmg", app.ReadFile("odd.dmg") + "partial");
    const struct {
        const char* file;
        std::string csv;
    } cases[] = {
        {"mine.dmb", "Record,Date,A,B,C,D\n1,,1,2,3,\n2,,4,5,6,7\n"},
        {"w.dmw", "Shape,Record,A,B,C,D\n322,1,1,1,1,\n322,2,3,2,1,\n"},
        {"odd.dmg", "Record,Date,A,B,C,D\n1,\"1,\"\"2\"\"\",1,2,3,4\n"},
    };
    for (const auto& c : cases) {
        CliRun run = Cli(app, {"export", c.file});
        EXPECT_EQ(run.status, 0) << c.file << run.err;
        EXPECT_EQ(run.out, c.csv) << c.file;
    }

    // Standard output that refuses the bytes is a failure, not a success.
    std::ostream broken(nullptr);
    std::ostringstream err;
    // A stream without a buffer is in a failed state from the start, so no write to it can
    // succeed. The command must look at the stream's state to notice.
    EXPECT_EQ(RunCommandLine({"export", "mine.dmb"}, app.folder.path, broken, err), 1);
    EXPECT_EQ(err.str(), "quorvane: standard output: the CSV could not be written\n");
}

TEST(ExportCommand, ExportThenImportGivesTheSameBytes) {
    TestApp app;
    // The first game holds the same drawing twice on one day, and both must survive. The two-digit
    // years go from 99 to 00 and from 70 to 24, which must still read as oldest first.
    const std::vector<std::vector<Record>> games = {
        {Drawing("12/31/99", '0', '1', '2'), Drawing("01/01/00", '4', '0', '7'), Drawing("01/01/00", '4', '0', '7'),
         Drawing("06/15/26", '9', '9', '9')},
        {Drawing("07/04/70", '1', '2', '3', '4'), Drawing("02/29/24", '0', '0', '0', '0')},
    };
    // A download's drawings, once in a game file, come back the same through an export.
    app.WriteFile("pick3.csv", threeADay);
    ASSERT_EQ(Cli(app, {"import", "pick3.csv", "pick3.dmg"}).status, 0);
    ASSERT_EQ(Cli(app, {"export", "pick3.dmg", "-o", "pick3-out.csv"}).status, 0);
    ASSERT_EQ(Cli(app, {"import", "pick3-out.csv", "again.dmg"}).status, 0);
    EXPECT_EQ(app.ReadFile("again.dmg"), app.ReadFile("pick3.dmg"));
    // The name is used again in the loop, so the file is removed to make sure that a later
    // comparison reads what its own import wrote.
    std::remove(app.PathOf("again.dmg").c_str());

    for (const auto& game : games) {
        app.WriteRecords("game.dmg", game);
        CliRun exported = Cli(app, {"export", "game.dmg", "-o", "game.csv"});
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.out, "");
        CliRun imported = Cli(app, {"import", "game.csv", "again.dmg"});
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(app.ReadFile("again.dmg"), app.ReadFile("game.dmg")) << app.ReadFile("game.csv");
        std::remove(app.PathOf("again.dmg").c_str());
    }
}

// The rows are made as the file's bytes are read: pieces cut inside a record, of every length,
// give the CSV of the whole file, and a wheel's shape comes from its first record.
TEST(ExportCommand, RowsFromPiecesCutAnywhere) {
    std::vector<Record> records = SixtyDrawings();
    records[7].dateText[2] = '\x82';  // code page 437 in a date
    for (FileKind kind : {FileKind::game, FileKind::bet, FileKind::wheel}) {
        std::string bytes;
        for (const Record& record : records) AppendRecordBytes(bytes, record);
        // A cut of 13 falls on the record boundaries, 12 and 14 drift by a byte with each piece, 1
        // and 5 spread a record over several pieces, and 40 brings three records and a byte more
        // at once.
        for (size_t cut : {1u, 5u, 12u, 13u, 14u, 40u}) {
            const DrawLabels labels;
            const DrawSelection all;
            CsvExport csv(kind, labels, all);
            std::string out = csv.Header();
            // Take adds rows to out and has to keep the bytes of an unfinished record for the next
            // call. No closing call follows, so the last row must be there once the last byte is
            // taken.
            for (size_t at = 0; at < bytes.size(); at += cut) csv.Take(std::string_view(bytes).substr(at, cut), out);
            EXPECT_EQ(out, ExportCsv(records, kind)) << KindInfo(kind).name << " in pieces of " << cut;
        }
    }
}
