// The draw names an import keeps beside a game file, as export, check and report show them and
// --draw picks the drawings of a combined file by them.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "cli/draw_selection.h"
#include "records/draw_labels.h"
#include "support/mini_json.h"

namespace {
// Two days of three drawings, oldest first once imported: records 1 to 6.
constexpr const char* twoDays =
    "Date,Draw,DrawTime,Digit1,Digit2,Digit3\n"
    "8/2/25,Night,11:34pm,1,2,3\n"
    "8/2/25,Evening,6:59pm,4,5,6\n"
    "8/2/25,Midday,12:29pm,7,8,9\n"
    "8/1/25,Night,11:34pm,1,1,2\n"
    "8/1/25,Evening,6:59pm,6,4,8\n"
    "8/1/25,Midday,12:29pm,7,6,3\n";

// Gives one text per record, in record order, with "-" where the labels hold nothing for that
// number. The count comes from the game file and not from the labels, so a missing label shows as
// "-" in its place instead of shortening the list.
std::vector<std::string> LabelTexts(const TestApp& app, const char* game) {
    const DrawLabels labels = ReadDrawLabels(app.PathOf(game));
    std::vector<std::string> texts;
    for (std::int32_t n = 1; n <= static_cast<std::int32_t>(app.ReadRecords(game).size()); ++n)
        texts.push_back(labels.At(n) ? DrawLabelText(*labels.At(n)) : "-");
    return texts;
}
}  // namespace

// The steps build on one another: pick.dmg grows from six records to seven and then nine, and the
// expected list grows with it. A step moved or left out shifts the record numbers that the later
// ones rely on.
TEST(DrawNames, ImportKeepsThemAndAppendAddsItsOwn) {
    TestApp app;
    app.WriteFile("days.csv", twoDays);
    ASSERT_EQ(Cli(app, {"import", "days.csv", "pick.dmg"}).status, 0);
    // The download lists the newest drawing first, so its last row, Midday of 8/1, becomes record
    // 1 and its first row, Night of 8/2, becomes record 6.
    const std::vector<std::string> first = {"Midday 12:29pm", "Evening 6:59pm", "Night 11:34pm",
                                            "Midday 12:29pm", "Evening 6:59pm", "Night 11:34pm"};
    EXPECT_EQ(LabelTexts(app, "pick.dmg"), first);

    // A download without draw names adds drawings without them; the old names stay.
    app.WriteFile("plain.csv", "08/03/2025 555\n");
    ASSERT_EQ(Cli(app, {"import", "--append", "plain.csv", "pick.dmg"}).status, 0);
    std::vector<std::string> now = first;
    now.push_back("-");
    EXPECT_EQ(LabelTexts(app, "pick.dmg"), now);
    // One with names adds its own after them.
    app.WriteFile("next.csv",
                  "Draw Date,Draw Time,Winning Numbers\n08/04/2025,Evening,3-2-1\n08/04/2025,Midday,9-9-9\n");
    ASSERT_EQ(Cli(app, {"import", "--append", "next.csv", "pick.dmg"}).status, 0);
    // The source lists Evening before Midday, yet record 8 is Midday and record 9 Evening:
    // appended drawings are put oldest first too, and their names must move with them. There is no
    // clock in this source, so the text is the bare name.
    now.insert(now.end(), {"Midday", "Evening"});
    EXPECT_EQ(LabelTexts(app, "pick.dmg"), now);
    // A dry run writes neither file.
    const std::string labels = app.ReadFile("pick.dmg.draws");
    app.WriteFile("later.csv", "08/05/2025,Midday,1-1-1\n");
    // The drawing is dated after the file's last day, so it could be appended. Status 0 with the
    // same label bytes therefore shows a dry run that went through, not an import that was
    // refused.
    ASSERT_EQ(Cli(app, {"import", "--append", "--dry-run", "later.csv", "pick.dmg"}).status, 0);
    EXPECT_EQ(app.ReadFile("pick.dmg.draws"), labels);

    // import --draw: a file of one draw keeps its name too.
    ASSERT_EQ(Cli(app, {"import", "--draw", "EVE", "days.csv", "evening.dmg"}).status, 0);
    // "EVE" picks the evening drawings although it is shortened and in capitals. One is left from
    // each day, and the clock time stays in the label.
    EXPECT_EQ(LabelTexts(app, "evening.dmg"), (std::vector<std::string>{"Evening 6:59pm", "Evening 6:59pm"}));
    // A download without names writes no labels file at all.
    ASSERT_EQ(Cli(app, {"import", "plain.csv", "plain.dmg"}).status, 0);
    EXPECT_FALSE(app.Exists("plain.dmg.draws"));
}

// The round trip runs first, while all six records have names. Only then is the nameless 555
// appended as record 7, so that the later outputs show named and nameless records side by side.
TEST(DrawNames, ShownByExportAndCheckOnlyWhereKnown) {
    TestApp app;
    app.WriteFile("days.csv", twoDays);
    ASSERT_EQ(Cli(app, {"import", "days.csv", "pick.dmg"}).status, 0);
    // An export imports back with its names.
    app.WriteFile("back.csv", Cli(app, {"export", "pick.dmg"}).out);
    ASSERT_EQ(Cli(app, {"import", "back.csv", "back.dmg"}).status, 0);
    // The export lists the oldest drawing first, while days.csv lists the newest first. Equal
    // bytes show that import brings both orders to the same file.
    EXPECT_EQ(app.ReadFile("back.dmg"), app.ReadFile("pick.dmg"));
    EXPECT_EQ(LabelTexts(app, "back.dmg"), LabelTexts(app, "pick.dmg"));

    app.WriteFile("plain.csv", "08/03/2025 555\n");
    ASSERT_EQ(Cli(app, {"import", "plain.csv", "plain.dmg"}).status, 0);
    ASSERT_EQ(Cli(app, {"import", "--append", "plain.csv", "pick.dmg"}).status, 0);

    const std::string exported = Cli(app, {"export", "pick.dmg"}).out;
    // These drawings have three digits, so column D is empty and two commas stand before the draw
    // name. Record 7 has neither a fourth digit nor a name, and its row ends in both commas.
    EXPECT_EQ(exported,
              "Record,Date,A,B,C,D,Draw\n"
              "1,08/01/25,7,6,3,,Midday 12:29pm\n2,08/01/25,6,4,8,,Evening 6:59pm\n3,08/01/25,1,1,2,,Night 11:34pm\n"
              "4,08/02/25,7,8,9,,Midday 12:29pm\n5,08/02/25,4,5,6,,Evening 6:59pm\n6,08/02/25,1,2,3,,Night 11:34pm\n"
              "7,08/03/25,5,5,5,,\n");
    // A file without names exports as it always has.
    EXPECT_EQ(Cli(app, {"export", "plain.dmg"}).out, "Record,Date,A,B,C,D\n1,08/03/25,5,5,5,\n");

    app.WriteFile("mine.txt", "112\n555\n");
    ASSERT_EQ(Cli(app, {"import", "mine.txt", "mine.dmb"}).status, 0);
    // Matches are counted by position: 112 against 123 agrees only in the first digit, and 555
    // against 456 only in the middle one, which makes the two under Match 1. Two tickets against
    // seven drawings give 14 comparisons, 10 + 2 + 0 + 2 + 0. The Total of 4 leaves out the ten
    // under Match 0.
    CliRun run = Cli(app, {"check", "mine.dmb", "pick.dmg", "--wins-only"});
    EXPECT_EQ(run.out,
              "HISTORY CHECK: MINE.DMB AGAINST PICK.DMG, RECORDS 1 TO 7\n"
              "TICKET  NUMBERS  WIN         RECORD  DATE      DRAW\n"
              "000001  1 1 2    straight    000003  08/01/25  Night 11:34pm\n"
              "000002  5 5 5    straight    000007  08/03/25\n"
              "\n"
              "RESULTS OF HISTORY CHECK.  7 GAME RECORDS SEARCHED.\n"
              "     Match 0     Match 1     Match 2     Match 3     Match 4       Total\n"
              "          10           2           0           2           0           4\n");
    // The CSV keeps the draw column for every row once the file has names, so the win on record 7
    // ends in an empty field. box_ways is the number of different orders of the digits: 3 for 112,
    // 1 for 555.
    run = Cli(app, {"check", "mine.dmb", "pick.dmg", "--wins-only", "--format", "csv"});
    EXPECT_TRUE(Contains(run.out,
                         "ticket,numbers,win,box_ways,record,date,draw\n1,112,straight,3,3,08/01/25,Night 11:34pm\n"
                         "2,555,straight,1,7,08/03/25,\n"))
        << run.out;
    // Without names the rows are as they always were.
    run = Cli(app, {"check", "mine.dmb", "plain.dmg", "--wins-only"});
    // The heading must end at DATE, with no empty DRAW column. Ticket 1 has no row because
    // plain.dmg holds only the drawing 555.
    EXPECT_TRUE(
        Contains(run.out, "TICKET  NUMBERS  WIN         RECORD  DATE\n000002  5 5 5    straight    000001  08/03/25\n"))
        << run.out;
}

// In pick.dmg the midday drawings are records 1 and 4, the evening ones 2 and 5, the night ones 3
// and 6, and record 7 has no name. The expected numbers below all follow from this layout.
TEST(DrawNames, DrawPicksTheDrawingsOfACombinedFile) {
    TestApp app;
    app.WriteFile("days.csv", twoDays);
    ASSERT_EQ(Cli(app, {"import", "days.csv", "pick.dmg"}).status, 0);
    app.WriteFile("plain.csv", "08/03/2025 555\n");
    ASSERT_EQ(Cli(app, {"import", "--append", "plain.csv", "pick.dmg"}).status, 0);
    app.WriteFile("mine.txt", "112\n555\n789\n");
    ASSERT_EQ(Cli(app, {"import", "mine.txt", "mine.dmb"}).status, 0);

    // Records keep their numbers; the one without a name is left out.
    EXPECT_EQ(Cli(app, {"export", "pick.dmg", "--draw", "night", "--draw", "M"}).out,
              "Record,Date,A,B,C,D,Draw\n1,08/01/25,7,6,3,,Midday 12:29pm\n3,08/01/25,1,1,2,,Night 11:34pm\n"
              "4,08/02/25,7,8,9,,Midday 12:29pm\n6,08/02/25,1,2,3,,Night 11:34pm\n");
    // The heading keeps the whole record range, 1 to 7, and names the draw beside it, while the
    // count of records searched covers only the two midday drawings.
    CliRun run = Cli(app, {"check", "mine.dmb", "pick.dmg", "--wins-only", "--draw", "midday"});
    EXPECT_TRUE(Contains(run.out, "RECORDS 1 TO 7, MIDDAY DRAWINGS\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "000003  7 8 9    straight    000004  08/02/25  Midday 12:29pm\n\n")) << run.out;
    EXPECT_TRUE(Contains(run.out, "2 GAME RECORDS SEARCHED.")) << run.out;
    // --recent counts the drawings of the draws.
    run = Cli(app, {"check", "mine.dmb", "pick.dmg", "--recent", "1", "--draw", "night", "--format", "json"});
    // The draw is picked before the last one is counted: of the night records 3 and 6, the most
    // recent is 6. Taking the last record first would leave record 7, which has no name, and so
    // nothing to check.
    EXPECT_EQ(JsonReader::Read(run.out)["first_record"].text, "6") << run.out;
    EXPECT_EQ(JsonReader::Read(run.out)["drawings"].text, "1") << run.out;

    // A report counts them as a file of their own: the same as an import --draw.
    ASSERT_EQ(Cli(app, {"import", "--draw", "evening", "days.csv", "evening.dmg"}).status, 0);
    // The evening drawings are records 2 and 5 in pick.dmg but 1 and 2 in evening.dmg. Equal CSV
    // means that nothing in these reports may depend on the places the drawings have in the
    // combined file.
    for (const char* report : {"master-chart", "shadowing", "source-analysis", "skip-trace"}) {
        const CliRun combined = Cli(app, {"report", report, "pick.dmg", "--draw", "evening", "--format", "csv"});
        const CliRun own = Cli(app, {"report", report, "evening.dmg", "--format", "csv"});
        ASSERT_EQ(combined.status, 0) << report << combined.err;
        EXPECT_EQ(combined.out, own.out) << report;
    }
    run = Cli(app, {"report", "breakdown", "pick.dmg", "--draw", "evening", "--format", "json"});
    EXPECT_EQ(JsonReader::Read(run.out)["draws"].text, "evening");
    EXPECT_EQ(JsonReader::Read(run.out)["drawings"].text, "2");
    EXPECT_TRUE(Contains(Cli(app, {"report", "breakdown", "pick.dmg", "--draw", "evening"}).out,
                         "BREAKDOWN REPORT: PICK.DMG (EVENING)"));

    // Each row holds the arguments, the exit status, and the text expected on standard output and
    // on standard error. With --first 7 only the nameless record 7 is in range, so a well-formed
    // command still fails with status 1 instead of reporting on no drawings.
    const CliCase refusals[] = {
        {{"check", "mine.dmb", "pick.dmg", "--draw", "matinee"}, 2, "", "--draw \"matinee\" is not a draw name"},
        {{"export", "pick.dmg", "--draw", "night", "--first", "7"},
         2,
         "",
         "--first belongs to report, search, check and dashboard"},
        {{"export", "mine.dmb", "--draw", "night"}, 2, "", "--draw is for a game file (.dmg)"},
        {{"check", "mine.dmb", "pick.dmg", "--draw", "night", "--first", "7"},
         1,
         "",
         "quorvane: pick.dmg: no night drawing in the range (record 7 to record 7)\n"},
        {{"import", "mine.txt", "more.dmb", "--draw", "night"},
         1,
         "",
         "--draw picks drawings; a bet file holds tickets"},
    };
    ExpectCliCases(app, refusals);
    // A file without names cannot tell its draws apart.
    ASSERT_EQ(Cli(app, {"import", "plain.csv", "plain.dmg"}).status, 0);
    // The vectors are spelled out because a range-for cannot deduce a type from nested braces. The
    // loop takes each by value, since --draw is added to it.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"export", "plain.dmg"}, std::vector<std::string>{"check", "mine.dmb", "plain.dmg"},
          std::vector<std::string>{"report", "ranking", "plain.dmg"}}) {
        args.insert(args.end(), {"--draw", "evening"});
        run = Cli(app, args);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(Contains(run.err, "quorvane: plain.dmg: no draw names are kept for this file")) << run.err;
        // The refusal must come before any output, so that a caller who redirects it does not get
        // a part of a result.
        EXPECT_EQ(run.out, "");
    }
}

TEST(DrawNames, KeepsRecordAsSearchWillAskIt) {
    TestApp app;
    app.WriteFile("days.csv", twoDays);
    ASSERT_EQ(Cli(app, {"import", "days.csv", "pick.dmg"}).status, 0);
    const DrawLabels labels = ReadDrawLabels(app.PathOf("pick.dmg"));
    ReadArguments args;
    EXPECT_TRUE(KeepsRecord(labels, ReadDrawSelection(args), 99));  // no --draw: every record
    // "Evening" and "eve" are the same draw and must count once, and the blanks around "night" are
    // ignored, so three values give a selection of two draws.
    args.options["--draw"] = {"Evening", "eve", " night "};
    const DrawSelection draws = ReadDrawSelection(args);
    EXPECT_EQ(DrawsText(draws), "evening and night");
    std::vector<bool> kept;
    // The index in kept is the record number. Records 2, 3, 5 and 6 are the evening and night
    // drawings; 0 and 7 lie outside the six records, have no label, and must be answered with
    // false.
    for (std::int32_t n = 0; n <= 7; ++n) kept.push_back(KeepsRecord(labels, draws, n));
    EXPECT_EQ(kept, (std::vector<bool>{false, false, true, true, false, true, true, false}));
}
