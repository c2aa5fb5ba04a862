// import --append: a later download adds only the drawings the game file lacks, under the
// file's lock, up to the most records a game file holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "cli/cli_fixture.h"
#include "records/browse_records.h"
#include "records/record_file.h"
#include "support/test_app.h"

// The runs share pick.dmg and build on one another: a first import, an append that overlaps it,
// the same append again, then two appends that must be refused.
TEST(ImportAppend, AddsOnlyTheNewDrawings) {
    TestApp app;
    app.WriteFile("week1.csv", "12/18/2026,Evening,1-1-1-1\n12/19/2026,Midday,2-2-2-2\n");
    ASSERT_EQ(Cli(app, {"import", "week1.csv", "pick.dmg"}).status, 0);
    const std::string week1 = app.ReadFile("pick.dmg");
    app.WriteFile("pick.dmg", week1 + "xy");  // a partial record stays behind the records

    // The next download, newest first, overlaps the file by its last drawing.
    app.WriteFile("week2.csv",
                  "Draw Date,Draw Time,Winning Numbers\n12/20/2026,Midday,4-4-4-4\n12/19/2026,Evening,3-3-3-3\n"
                  "12/19/2026,Midday,2-2-2-2\n12/18/2026,Evening,1-1-1-1\n");
    // The source is newest first, but the new records are appended oldest first, so 3333 of 12/19
    // lands before 4444 of 12/20.
    CliRun run = Cli(app, {"import", "week2.csv", "pick.dmg", "--append"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string columns = "columns: date Draw Date, draw Draw Time, numbers Winning Numbers\n";
    // The dates are those of the drawings written, not of all that were read: the source begins on
    // 12/18, but its first new drawing is of 12/19.
    EXPECT_EQ(run.out, "pick.dmg: 4 drawings read, 2 written, 0 skipped, 12/19/2026 to 12/20/2026\n" + columns);
    EXPECT_EQ(app.ReadRecords("pick.dmg"),
              (std::vector<Record>{Drawing("12/18/26", '1', '1', '1', '1'), Drawing("12/19/26", '2', '2', '2', '2'),
                                   Drawing("12/19/26", '3', '3', '3', '3'), Drawing("12/20/26", '4', '4', '4', '4')}));
    // These bytes are compared again at the end, which shows that the repeated append and both
    // refused ones changed nothing.
    const std::string after = app.ReadFile("pick.dmg");
    // The two odd bytes must move behind the new records. Left in place, they would shift every
    // record after them by two bytes.
    EXPECT_TRUE(after.ends_with("xy"));

    // Again: nothing is new and the file stays as it is.
    run = Cli(app, {"import", "--append", "week2.csv", "pick.dmg"});
    EXPECT_EQ(run.out, "pick.dmg: 4 drawings read, 0 written (none after its last record), 0 skipped\n" + columns);

    // Histories that disagree about the file's last day, and a three-number source.
    app.WriteFile("other.csv", "12/20/2026,Midday,5-5-5-5\n12/21/2026,Midday,6-6-6-6\n");
    // The file ends with 4444 on 12/20, where this source has 5555. The drawing of 12/21 would be
    // new, but a disagreement about the last day refuses the whole source.
    run = Cli(app, {"import", "--append", "other.csv", "pick.dmg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quorvane: pick.dmg and other.csv disagree: its last drawings of 12/20/2026 (4444) do not match the "
              "source's drawings of that day; nothing written\n");
    app.WriteFile("pick3.csv", "12/21/2026,Midday,5-5-5\n");
    run = Cli(app, {"import", "--append", "pick3.csv", "pick.dmg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quorvane: pick3.csv: a three-number history cannot go into the four-number game file pick.dmg\n");
    EXPECT_EQ(app.ReadFile("pick.dmg"), after);

    // A missing game file is simply made.
    EXPECT_EQ(Cli(app, {"import", "--append", "pick3.csv", "new.dmg"}).status, 0);
    EXPECT_EQ(app.ReadRecords("new.dmg"), (std::vector<Record>{Drawing("12/21/26", '5', '5', '5')}));
}

// Each week's download of the same shape, newest first and overlapping the last, adds only its
// new drawings; the repeat inside the download changes nothing.
// A download of the last drawings begins in the file's last day: with draw names the overlap
// is found; without, which of them the file holds cannot be told, and nothing is written.
TEST(ImportAppend, AnAppendThatCannotTellTheOverlapWritesNothing) {
    TestApp app;
    // The file ends in 111, 201 on 08/01, and both sources go on from that day with 201 twice. If
    // the file holds none of them, both are new; if it holds one, the first is its last record. It
    // cannot hold both, because 111 stands before its single 201.
    const std::vector<Record> file = {Drawing("08/01/25", '1', '1', '1'), Drawing("08/01/25", '2', '0', '1')};
    app.WriteRecords("named.dmg", file);
    app.WriteRecords("plain.dmg", file);
    app.WriteFile("named.csv",
                  "Date,Draw,Numbers\n08/01/2025,Midday,201\n08/01/2025,Evening,201\n"
                  "08/02/2025,Midday,456\n");
    app.WriteFile("plain.csv", "Date,Numbers\n08/01/2025,201\n08/01/2025,2-0-1\n08/02/2025,456\n");
    // The dry run must give the same refusal and status as the real one, so that it foretells what
    // an import would do.
    for (bool dry : {true, false}) {
        std::vector<std::string> args = {"import", "--append", "plain.csv", "plain.dmg"};
        if (dry) args.push_back("--dry-run");
        CliRun run = Cli(app, args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "quorvane: plain.csv: cannot tell where it continues plain.dmg, nothing written:\n"
                  "  line 2: cannot tell how many of these drawings of 08/01/2025 plain.dmg holds (0 or 1): it ends "
                  "with 111, 201\n");
    }
    EXPECT_EQ(app.ReadRecords("plain.dmg"), file);
    CliRun run = Cli(app, {"import", "--append", "named.csv", "named.dmg"});
    EXPECT_EQ(run.status, 0) << run.err;
    // With draw names one 201 is matched to the file's last record. The Evening 201 and the 456 of
    // 08/02 remain, which makes 2 written of 3 read.
    EXPECT_TRUE(run.out.starts_with("named.dmg: 3 drawings read, 2 written")) << run.out;
    EXPECT_EQ(app.ReadRecords("named.dmg"), (std::vector<Record>{file[0], file[1], Drawing("08/01/25", '2', '0', '1'),
                                                                 Drawing("08/02/25", '4', '5', '6')}));
}

// The names kept beside the file tell that a download beginning with its last drawing repeats it.
TEST(ImportAppend, TheKeptNamesTellWhereADownloadContinues) {
    TestApp app;
    app.WriteFile("day.csv",
                  "Date,Draw,Numbers\n08/03/2025,Midday,111\n08/03/2025,Evening,222\n08/03/2025,Night,123\n");
    // This source begins with the file's last drawing, Night 123. The name Night kept for record 3
    // shows that it is the same drawing, so just the one of 08/04 is added.
    app.WriteFile("next.csv", "Date,Draw,Numbers\n08/03/2025,Night,123\n08/04/2025,Midday,444\n");
    ASSERT_EQ(Cli(app, {"import", "day.csv", "a.dmg"}).status, 0);
    const CliRun run = Cli(app, {"import", "--append", "next.csv", "a.dmg"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Cli(app, {"export", "a.dmg"}).out,
              "Record,Date,A,B,C,D,Draw\n1,08/03/25,1,1,1,,Midday\n2,08/03/25,2,2,2,,Evening\n3,08/03/25,1,2,3,,Night\n"
              "4,08/04/25,4,4,4,,Midday\n");
    // Without the kept names the same download cannot be told.
    std::remove(app.PathOf("a.dmg.draws").c_str());
    // The append above added a fourth record. Cutting the file back to three restores the state in
    // which that append succeeded, so the missing names are the one difference.
    std::vector<Record> firstDay = app.ReadRecords("a.dmg");
    firstDay.resize(3);
    app.WriteRecords("a.dmg", firstDay);
    EXPECT_EQ(Cli(app, {"import", "--append", "next.csv", "a.dmg"}).status, 1);
}

// Three game files are filled in different ways: from all draws, from one draw, and from two
// columns of numbers. Each is then appended to with the same choices it was made with.
TEST(ImportAppend, TakesTheNextDownloadOfTheSameShape) {
    TestApp app;
    app.WriteFile("pick3.csv", threeADay);
    ASSERT_EQ(Cli(app, {"import", "pick3.csv", "pick3.dmg"}).status, 0);
    ASSERT_EQ(Cli(app, {"import", "--draw", "night", "pick3.csv", "night.dmg"}).status, 0);
    app.WriteFile("wide.csv", wide);
    // The order of the --column options is the order of the drawings within a day, so Midday has
    // to come before Evening here and in the later append.
    ASSERT_EQ(Cli(app, {"import", "wide.csv", "wide.dmg", "--column", "Midday Daily #", "--column", "Evening Daily #"})
                  .status,
              0);

    // Seven lines, of which the second 648 for Evening of 8/1 is dropped, leave 6 drawings. The
    // three of 8/1 are in the file already, so 3 are written.
    app.WriteFile("later.csv",
                  "Date,Draw,DrawTime,Digit1,Digit2,Digit3,Winners,TotalPayout\n"
                  "8/2/25,Night,11:34pm,0,0,1,\"1,048\",\"$76,295 \"\n"
                  "8/2/25,Evening,6:59pm,0,0,2,\"1,767\",\"$171,499 \"\n"
                  "8/2/25,Midday,12:29pm,0,0,3,\"1,596\",\"$147,641 \"\n"
                  "8/1/25,Night,11:34pm,7,9,0,\"1,048\",\"$76,295 \"\n"
                  "8/1/25,Evening,6:59pm,6,4,8,\"1,767\",\"$171,499 \"\n"
                  "8/1/25,Evening,6:59pm,6,4,8,\"1,767\",\"$171,499 \"\n"
                  "8/1/25,Midday,12:29pm,7,6,3,\"1,596\",\"$147,641 \"\n");
    CliRun run = Cli(app, {"import", "--append", "later.csv", "pick3.dmg"});
    EXPECT_EQ(run.out,
              "pick3.dmg: 6 drawings read, 3 written, 0 skipped, 1 duplicate line dropped, 08/02/2025 to 08/02/2025\n"
              "columns: date Date, draw Draw + DrawTime, numbers Digit1-Digit3\n");
    const std::vector<Record> records = app.ReadRecords("pick3.dmg");
    // This has to stop the test on a wrong size, because begin() + 4 below would otherwise point
    // past the end of a shorter list. The 5 old records and 3 new ones make 8.
    ASSERT_EQ(records.size(), 8u);
    // The first of these is the last old record, which shows that the new ones follow it directly.
    // They stand in the order of the day, Midday, Evening, Night, the reverse of the source.
    EXPECT_EQ(std::vector<Record>(records.begin() + 4, records.end()),
              (std::vector<Record>{Drawing("08/01/25", '7', '9', '0'), Drawing("08/02/25", '0', '0', '3'),
                                   Drawing("08/02/25", '0', '0', '2'), Drawing("08/02/25", '0', '0', '1')}));

    // The first import said night and this one says Night, joined by an equals sign: the case of
    // the name and the form of the option make no difference.
    EXPECT_EQ(Cli(app, {"import", "--append", "--draw=Night", "later.csv", "night.dmg"}).status, 0);
    EXPECT_EQ(app.ReadRecords("night.dmg"),
              (std::vector<Record>{Drawing("07/31/25", '1', '2', '3'), Drawing("08/01/25", '7', '9', '0'),
                                   Drawing("08/02/25", '0', '0', '1')}));

    // The row of 08/01 repeats what the file holds, so the two cells of 08/02 are the new
    // drawings. 000 is a drawing like any other, not an empty cell.
    app.WriteFile("wide-later.csv",
                  "Draw Date,Midday Daily #,Midday Daily Sum,Evening Daily #,Evening Daily Sum\n"
                  "08/02/2025,999,27,000,0\n08/01/2025,407,11,123,6\n");
    EXPECT_EQ(Cli(app, {"import", "--append", "wide-later.csv", "wide.dmg", "--column", "Midday Daily #", "--column",
                        "Evening Daily #"})
                  .status,
              0);
    EXPECT_EQ(app.ReadRecords("wide.dmg"),
              (std::vector<Record>{Drawing("07/31/25", '5', '5', '5'), Drawing("08/01/25", '4', '0', '7'),
                                   Drawing("08/01/25", '1', '2', '3'), Drawing("08/02/25", '9', '9', '9'),
                                   Drawing("08/02/25", '0', '0', '0')}));
}

// Tests the limit from both sides, first for a new game file and then for an append: exactly
// maxRecordCount records are accepted, one more is refused.
TEST(ImportAppend, StopsAtTheLargestRecordNumber) {
    TestApp app;
    // The lines are all alike but name no draw, so they are not dropped as duplicates and each
    // gives a record.
    app.WriteFile("many.csv", Lines("01/01/2000,123\n", maxRecordCount));
    CliRun run = Cli(app, {"import", "many.csv", "many.dmg"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The cast does the multiplication in the type file_size returns, so both sides of the
    // comparison are unsigned and equally wide.
    EXPECT_EQ(std::filesystem::file_size(app.PathOf("many.dmg")), std::uintmax_t{maxRecordCount} * recordSize);

    app.WriteFile("more.csv", Lines("01/01/2000,123\n", maxRecordCount + 1));
    run = Cli(app, {"import", "more.csv", "more.dmg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "quorvane: more.dmg: would hold 1000000 records, more than the 999999 a game file holds; nothing "
              "written\n");
    EXPECT_FALSE(app.Exists("more.dmg"));

    // Appending: a file one record short of full takes one drawing more, not two.
    WriteSparse(app, "near.dmg", off_t{maxRecordCount - 2} * recordSize);
    // The sparse part stands for 999997 records and one real record follows, 999998 in all. The
    // real one gives the append a last drawing to continue from.
    app.WriteFile("near.dmg", app.ReadFile("near.dmg") + EncodedRecords({Drawing("12/31/26", '1', '2', '3', '4')}));
    const std::string near = app.ReadFile("near.dmg");
    // 9999 of 12/30 is older than the file's last day and is not added, and 1234 of 12/31 is the
    // last record itself. Two new drawings remain, and 999998 + 2 is one too many.
    app.WriteFile("two.csv", "12/30/2026,9-9-9-9\n12/31/2026,1-2-3-4\n01/01/2027,5-5-5-5\n01/02/2027,6-6-6-6\n");
    run = Cli(app, {"import", "--append", "two.csv", "near.dmg"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("quorvane: near.dmg: would hold 1000000 records")) << run.err;
    EXPECT_EQ(app.ReadFile("near.dmg"), near);
    // With one new drawing the file comes to exactly 999999 records, so the same append now
    // succeeds.
    app.WriteFile("one.csv", "12/30/2026,9-9-9-9\n12/31/2026,1-2-3-4\n01/01/2027,5-5-5-5\n");
    EXPECT_EQ(Cli(app, {"import", "--append", "one.csv", "near.dmg"}).status, 0);
    EXPECT_EQ(std::filesystem::file_size(app.PathOf("near.dmg")), std::uintmax_t{maxRecordCount} * recordSize);
}

// The full-screen program prepared an insert; an import adds to the file meanwhile. The import
// is kept and the insert refused.
TEST(ImportAppend, AnImportWhileTheProgramPreparesAChangeIsKept) {
    TestApp app;
    std::vector<Record> old = {Drawing("12/30/26", '1', '2', '3', '4'), Drawing("12/31/26", '4', '4', '4', '4')};
    app.WriteRecords("pick.dmg", old);
    app.WriteFile("next.csv", "Date,Numbers\n01/01/2027,5-5-5-5\n");
    // The keys stop short of the Enter that would carry out the insert of 9876. The import runs at
    // that point, after the program has read the file and before it writes.
    app.Type("i1{Enter}3{Enter}7{Enter}5{Enter}9876");
    app.terminal.Meanwhile([&] { EXPECT_EQ(Cli(app, {"import", "--append", "next.csv", "pick.dmg"}).status, 0); });
    app.Type("{Enter}");
    std::string status;
    // The status has to be taken while the message still waits for a key; the x typed next
    // dismisses it.
    app.terminal.Meanwhile([&] { status = Status(app); });
    app.Type("x{Esc}");
    EXPECT_TRUE(app.Run([](App& a) { BrowseRecords(a, FileKind::game, "pick.dmg"); }));
    EXPECT_EQ(status, "FILE CHANGED BY ANOTHER PROGRAM - NOTHING WRITTEN... PRESS A KEY");
    // The two old records and the imported one are expected, without the typed 9876.
    old.push_back(Drawing("01/01/27", '5', '5', '5', '5'));
    EXPECT_EQ(app.ReadRecords("pick.dmg"), old);
}
