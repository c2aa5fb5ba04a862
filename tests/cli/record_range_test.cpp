/*
 * Runs report and check from the command line over a game of sixty daily drawings and compares the
 * records their range options select. Accepted ranges are read back from the JSON output as
 * first_record and last_record; refused ones are told by exit status, message and an empty
 * standard output. Every test fills its own TestApp folder before the first Cli call, since the
 * commands read the game from there. Tables of cases hold the options and the expected ends, and
 * one loop body puts them behind the fixed arguments.
 */
#include "cli/record_range.h"

#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "support/mini_json.h"

// Record n is day n of 2024, so 02/01 is record 32 and 02/28 is record 59. --recent counts back
// from the end of the range, not of the file: with --last 30, ten drawings are 21 to 30. A date
// past either end of the file is accepted as long as some drawing lies on the right side of it, as
// --until 12/31/2030 shows.
TEST(RecordRange, OptionsAPlayerThinksIn) {
    TestApp app;
    UseGame(app, SixtyDrawings());  // 01/01/24 to 02/29/24, a drawing a day; record 31 undated
    const struct {
        std::vector<std::string> options;
        // Both ends belong to the range: --first 60 alone gives 60 to 60, one drawing.
        std::int32_t first, last;
    } cases[] = {
        {{}, 1, 60},
        {{"--first", "11", "--last", "50"}, 11, 50},
        {{"--first=60"}, 60, 60},
        {{"--recent", "10"}, 51, 60},
        {{"--recent", "60"}, 1, 60},
        {{"--recent", "10", "--last", "30"}, 21, 30},
        {{"--recent", "5", "--until", "01/10/2024"}, 6, 10},
        {{"--since", "2024-02-01"}, 32, 60},
        {{"--since", "1/15/2024", "--until", "15.01.2024"}, 15, 15},
        {{"--since", "01/15/24"}, 15, 60},
        {{"--since", "01/31/2024"}, 32, 60},  // record 31's date cannot be read: passed over
        {{"--until", "01/31/2024"}, 1, 30},
        {{"--until", "12/31/2030"}, 1, 60},
        {{"--since", "2020-01-01", "--last", "3"}, 1, 3},
        {{"--first", "58", "--until", "2024-02-28"}, 58, 59},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"report", "ranking", "game.dmg", "--format", "json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun run = Cli(app, args);
        // A refused run prints no document, so the test stops here rather than hand the reader an
        // empty text.
        ASSERT_EQ(run.status, 0) << run.err;
        const JsonValue document = JsonReader::Read(run.out);
        EXPECT_EQ(document["first_record"].text, std::to_string(c.first)) << testing::PrintToString(c.options);
        EXPECT_EQ(document["last_record"].text, std::to_string(c.last)) << testing::PrintToString(c.options);
    }
}

// Days are counted back from the date of the moment handed to Cli, so the cases do not depend on
// the day the tests run. With 02/10/24 as today, -9d is 02/01 and record 32, -40d is 01/01 and
// record 1. The words and the d are taken in upper or lower case, and a value that starts with a
// minus is still read as the value of --since, with or without the equals sign.
TEST(RecordRange, DatesCountedFromTodayInLocalTime) {
    TestApp app;
    UseGame(app, SixtyDrawings());  // record 41 is 02/10/24
    const struct {
        std::vector<std::string> options;
        std::int32_t first, last;
    } cases[] = {
        {{"--since", "today"}, 41, 60},
        {{"--since", "Yesterday"}, 40, 60},
        {{"--since", "-9d"}, 32, 60},
        {{"--since=-0d"}, 41, 60},
        {{"--since", "yesterday", "--until", "yesterday"}, 40, 40},
        {{"--until", "-1D"}, 1, 40},
        {{"--since", "-40d"}, 1, 60},
    };
    // Just after midnight, and just before the next: the same day either way.
    for (const auto now : {LocalTime(2024, 2, 10, 0, 30), LocalTime(2024, 2, 10, 23, 59)})
        for (const auto& c : cases) {
            std::vector<std::string> args = {"report", "ranking", "game.dmg", "--format", "json"};
            args.insert(args.end(), c.options.begin(), c.options.end());
            const CliRun run = Cli(app, args, now);
            ASSERT_EQ(run.status, 0) << run.err;
            const JsonValue document = JsonReader::Read(run.out);
            EXPECT_EQ(document["first_record"].text, std::to_string(c.first)) << testing::PrintToString(c.options);
            EXPECT_EQ(document["last_record"].text, std::to_string(c.last)) << testing::PrintToString(c.options);
        }
}

// Asking for more drawings than there are is no error: the range starts at record 1, the status
// stays 0 and a note says how many were taken. The limit is what lies up to the end of the range,
// so with --last 10 it is 10, not 60. Asking for exactly 60 of 60 gives no note.
TEST(RecordRange, RecentPastTheStartTakesAllThereIs) {
    TestApp app;
    UseGame(app, SixtyDrawings());
    // Only check reads this file; the bets do not matter here, as the test looks at the range
    // alone.
    app.WriteRecords("bets.dmb", {Drawing("", '1', '2', '3')});
    const struct {
        std::vector<std::string> options;
        std::int32_t first, last;
        // The whole of the error output, so an empty string demands that nothing is written there.
        std::string note;
    } cases[] = {
        {{"--recent", "61"},
         1,
         60,
         "quorvane: game.dmg: --recent 61 reaches past the start of the file: taking all 60 drawings\n"},
        {{"--recent", "5000", "--last", "10"},
         1,
         10,
         "quorvane: game.dmg: --recent 5000 reaches past the start of the file: taking all 10 drawings up to record "
         "10\n"},
        {{"--recent", "60"}, 1, 60, ""},
    };
    for (const auto& c : cases)
        for (std::vector<std::string> args : {std::vector<std::string>{"report", "ranking", "game.dmg"},
                                              std::vector<std::string>{"check", "bets.dmb", "game.dmg"}}) {
            args.insert(args.end(), {"--format", "json"});
            args.insert(args.end(), c.options.begin(), c.options.end());
            const CliRun run = Cli(app, args);
            ASSERT_EQ(run.status, 0) << run.err;
            // The note goes to the error output, which leaves standard output a plain JSON
            // document for the reader below.
            EXPECT_EQ(run.err, c.note);
            const JsonValue document = JsonReader::Read(run.out);
            EXPECT_EQ(document["first_record"].text, std::to_string(c.first)) << testing::PrintToString(args);
            EXPECT_EQ(document["last_record"].text, std::to_string(c.last)) << testing::PrintToString(args);
        }
}

// Status 2 is for options that are wrong whatever the file holds, status 1 for well-formed ones
// that do not fit this file. Record numbers are held to the file where dates and --recent are not:
// --last 61 is refused with 60 records. Ends that cross are named by record: 02/10 is record 41
// and 02/05 is record 36, so nothing lies between.
TEST(RecordRange, RangesThatSelectNothingOrRunPastTheFile) {
    TestApp app;
    UseGame(app, SixtyDrawings());
    const struct {
        std::vector<std::string> options;
        int status;
        // A part of the message is enough; the loop looks for it anywhere in the error output.
        std::string err;
    } cases[] = {
        {{"--first", "61"}, 1, "game.dmg: --first 61 runs past the file, which holds 60 records"},
        {{"--last", "61"}, 1, "game.dmg: --last 61 runs past the file, which holds 60 records"},
        {{"--first", "40", "--last", "30"}, 1, "game.dmg: the range selects nothing (record 40 to record 30)"},
        {{"--since", "03/01/2024"}, 1, "game.dmg: no drawing on or after 03/01/2024, the range is empty"},
        {{"--until", "12/31/2023"}, 1, "game.dmg: no drawing on or before 12/31/2023, the range is empty"},
        {{"--since", "02/10/2024", "--until", "02/05/2024"}, 1, "the range selects nothing (record 41 to record 36)"},
        {{"--first", "0"}, 2, "--first takes a whole number from 1 to 999999, not \"0\""},
        {{"--first", "x"}, 2, "--first takes a whole number from 1 to 999999, not \"x\""},
        {{"--recent", "-3"}, 2, "--recent takes a whole number from 1 to 999999, not \"-3\""},
        {{"--since", "2024-02-30"},
         2,
         "--since takes a date (MM/DD/YYYY, YYYY-MM-DD, DD.MM.YYYY ..., today, yesterday, -Nd), not \"2024-02-30\""},
        {{"--since", "tomorrow"}, 2, "--since takes a date"},
        {{"--since", "-d"}, 2, "--since takes a date"},
        {{"--until", "+1d"}, 2, "--until takes a date"},
        {{"--until", "01/05/2024 12:00"}, 2, "--until takes a date"},
        {{"--first", "5", "--recent", "3"},
         2,
         "--first, --recent and --since each set the start of the range: give one"},
        {{"--since", "1/1/2024", "--first", "3"}, 2, "each set the start of the range"},
        {{"--last", "5", "--until", "01/01/2024"}, 2, "--last and --until each set the end of the range: give one"},
    };
    for (const auto& c : cases) {
        for (std::vector<std::string> args : {std::vector<std::string>{"report", "ranking", "game.dmg"},
                                              std::vector<std::string>{"check", "bets.dmb", "game.dmg"}}) {
            // check needs its bet file in the folder by the time Cli runs.
            app.WriteRecords("bets.dmb", {Drawing("", '1', '2', '3')});
            args.insert(args.end(), c.options.begin(), c.options.end());
            const CliRun run = Cli(app, args);
            EXPECT_EQ(run.status, c.status) << testing::PrintToString(args);
            EXPECT_TRUE(Contains(run.err, "quorvane: ")) << run.err;
            EXPECT_TRUE(Contains(run.err, c.err)) << testing::PrintToString(args) << "\n" << run.err;
            // A refusal leaves standard output empty, so a redirected run never holds half a
            // report.
            EXPECT_EQ(run.out, "");
        }
    }
}
