/*
 * Tests the parts the analysis reports share: text in fixed columns, the prompt for a record
 * range, title and key line, the loop of prompt and view, and printing in pieces. Each test feeds
 * a TestApp with scripted keys or direct calls and then reads cells back by row and column,
 * counted from 1. A script may end while the prompt still wants a key; Ask turns that into the
 * value waiting, so a half-finished screen can be checked. Keys added with Type serve the next Ask
 * on the same app, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "analysis/report_frame.h"
#include "analysis/report_keys.h"
#include "analysis/report_printing.h"
#include "analysis/report_range.h"
#include "analysis/report_screen.h"
#include "analysis/skip_trace.h"
#include "console/failure.h"
#include "drawing_sets.h"
#include "support/test_app.h"
#include "ui/frames.h"

using drawings::RunningDigits;
using drawings::UseRecords;

namespace {

// Runs the range prompt; nullopt when it was left, "(waiting)" reads as {0, -1}.
std::optional<RecordRange> Ask(TestApp& app) {
    std::optional<RecordRange> range;
    // Run returns false when the keys ran out before the prompt returned. That needs a value of
    // its own, since an empty optional already means cancelled; {0, -1} cannot clash with an
    // accepted range, which starts at 1 or higher.
    if (!app.Run([&](App& a) { range = PromptRecordRange(a, "game.dmg", 50); })) return RecordRange{0, -1};
    return range;
}
constexpr RecordRange waiting{0, -1};
}  // namespace

TEST(ReportFrame, LabelsRunOneToNineThenZero) {
    EXPECT_EQ(NumberLabel(1), " 1");
    EXPECT_EQ(NumberLabel(9), " 9");
    EXPECT_EQ(NumberLabel(10), " 0");
    TestApp app;
    // Set before drawing, because the column takes the current colour; the check on row 12 relies
    // on it.
    app.console.SetColor(14, 0);
    DrawNumberColumn(app.console, 3, 6);
    EXPECT_EQ(app.Text(3, 6, 2), " 1");
    EXPECT_EQ(app.Text(11, 6, 2), " 9");
    EXPECT_EQ(app.Text(12, 6, 2), " 0");
    EXPECT_EQ(app.At(12, 7).fg, 14);
    // Ten labels from row 3 end on row 12, so the row after them must stay blank.
    EXPECT_EQ(app.Text(13, 6, 2), "  ");
}

TEST(ReportFrame, ARunStopsAtItsLastColumnAndBlanksWhatWasLeft) {
    const struct {
        const char* text;
        int lastCol;
        const char* shown;  // columns 11 to 30 afterwards
    } cases[] = {
        {"  12     3", 30, "  12     3          "},
        {"%12345     3", 24, "%12345     3  xxxxxx"},  // blanks up to the last column
        {"%1234567890123", 20, "%123456789xxxxxxxxxx"},
        {"", 12, "  xxxxxxxxxxxxxxxxxx"},
    };
    for (const auto& c : cases) {
        TestApp app;
        app.console.SetColor(yellowOnBlue);
        // The x filling tells a blanked column from one that was not touched.
        app.console.WriteAt(3, 1, std::string(80, 'x'));
        // With last column 24 the 12 characters of the second case fill columns 11 to 22, 23 and
        // 24 turn blank, and the x's start again at 25. With last column 20 just ten of the 14
        // characters fit. An empty text still blanks 11 and 12.
        WriteRun(app.console, 3, 11, c.lastCol, c.text);
        EXPECT_EQ(app.Text(3, 11, 20), c.shown) << c.text;
        EXPECT_EQ(app.Text(4, 1, 5), "     ") << "nothing wraps";
        EXPECT_EQ(app.Text(3, 10, 1), "x");
    }
}

TEST(RangePrompt, ReadsFirstAndLast) {
    // An empty entry takes the default. Limits apply to the number as typed, before rounding: 10.4
    // would round to 10 but is refused in a file of ten, and 4.9 is refused after a first of 5.
    // Each refusal beeps once and the same field is asked again.
    const struct {
        const char* keys;
        std::int32_t first;
        std::int32_t last;
        long beeps;
        // The fields keep the typed text, filled up with zeros to six places, not the rounded
        // result: 2.5 stays 0002.5 while the range starts at 2.
        const char* firstShown;
        const char* lastShown;
    } cases[] = {
        {"{Enter}{Enter}", 1, 10, 0, "000001", "000010"},
        {"2.5{Enter}3.5{Enter}", 2, 4, 0, "0002.5", "0003.5"},  // halves to even
        {"9.5{Enter}{Enter}", 10, 10, 0, "0009.5", "000010"},
        {"abc{Enter}3{Enter}{Enter}", 3, 10, 1, "000003", "000010"},  // text reads as 0
        {"0{Enter}11{Enter}10.4{Enter}1{Enter}{Enter}", 1, 10, 3, "000001", "000010"},
        {"999999{Enter}{Enter}", 1, 10, 1, "000001", "000010"},               // six digits end the field at once
        {"5{Enter}4{Enter}4.9{Enter}5{Enter}", 5, 5, 2, "000005", "000005"},  // below first: refused
        {"4{Enter}4.6{Enter}", 4, 5, 0, "000004", "0004.6"},
        {"3{Enter}{Esc}{Enter}7{Enter}", 1, 7, 0, "000001", "000007"},  // Esc in Last: First again
        {"{Enter}-1{Enter}1e1{Enter}", 1, 10, 1, "000001", "0001e1"},
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        UseRecords(app, RunningDigits(10));
        const std::optional<RecordRange> range = Ask(app);
        // A cancelled prompt gives nullopt, which also differs from waiting, so the next assertion
        // is needed before range is dereferenced.
        ASSERT_NE(range, waiting) << c.keys;
        ASSERT_TRUE(range.has_value()) << c.keys;
        EXPECT_EQ(range->first, c.first) << c.keys;
        EXPECT_EQ(range->last, c.last) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        EXPECT_EQ(app.Text(10, 59, 6), c.firstShown) << c.keys;
        EXPECT_EQ(app.Text(13, 59, 6), c.lastShown) << c.keys;
        // The box still stands when the prompt returns; the ReportLoop test checks that it is gone
        // once the view runs.
        EXPECT_EQ(app.At(13, 59).bg, 7) << c.keys;
    }
}

TEST(RangePrompt, DrawsTheBoxAndPrompts) {
    TestApp app;
    UseRecords(app, RunningDigits(10));
    // No keys were given, so the prompt stops in its first field and the checks below see it as
    // drawn there.
    EXPECT_EQ(Ask(app), waiting);
    EXPECT_EQ(app.Text(9, 52, 5), "First");
    EXPECT_EQ(app.Text(10, 52, 13), "Record ......");
    EXPECT_EQ(app.Text(13, 52, 13), "Record ......");
    EXPECT_EQ(app.At(7, 67).bg, 7);
    EXPECT_EQ(app.At(16, 49).bg, 0);   // the shadow
    EXPECT_EQ(app.At(10, 59).fg, 16);  // the blinking cursor of the first field
    // The line is centred: 59 characters leave 21 columns, ten of them on the left, so it starts
    // in column 11. The 61 characters of the line for Last start in column 10.
    EXPECT_EQ(app.Text(24, 11, 59), "10 Records In File.  Enter Lowest To Include. (Default = 1)");

    // The next Ask opens a fresh prompt on the same screen; 3 settles First and the keys run out
    // in Last.
    app.Type("3{Enter}");
    EXPECT_EQ(Ask(app), waiting);
    EXPECT_EQ(app.Text(24, 10, 61), "10 Records In File.  Enter Highest To Include. (Default = 10)");
    EXPECT_EQ(app.At(13, 59).fg, 16);

    // Esc in Last brings back an empty box.
    app.Type("3{Enter}{Esc}");
    EXPECT_EQ(Ask(app), waiting);
    EXPECT_EQ(app.Text(10, 59, 6), "......");
    EXPECT_EQ(app.At(10, 59).fg, 16);
}

TEST(RangePrompt, EscInFirstCancels) {
    TestApp app("{Esc}");
    UseRecords(app, RunningDigits(10));
    EXPECT_EQ(Ask(app), std::nullopt);
    // Also after a range was taken and the last field left.
    app.Type("4{Enter}7{Enter}");
    EXPECT_EQ(Ask(app), (RecordRange{4, 7}));
    // The first Esc goes from Last back to First, and the second one cancels there.
    app.Type("4{Enter}{Esc}{Esc}");
    EXPECT_EQ(Ask(app), std::nullopt);
}

TEST(RangePrompt, RefusesEveryNumberOfAnEmptyFile) {
    // With no records even the default of 1 lies above the highest number, so both the bare Enter
    // and the typed 1 beep, and Esc is the way out.
    TestApp app("{Enter}1{Enter}{Esc}");
    UseRecords(app, {});
    EXPECT_EQ(Ask(app), std::nullopt);
    EXPECT_EQ(app.terminal.Beeps(), 2);
    EXPECT_EQ(app.Text(24, 12, 17), "0 Records In File");
}

TEST(RangePrompt, CountsOnlyWholeRecords) {
    TestApp app("3{Enter}{Enter}{Enter}");
    // These 27 bytes hold two whole records and a remainder. The 3 is therefore refused with the
    // one beep, and the default for Last is 2.
    app.WriteFile("game.dmg", std::string(27, '1'));
    const std::optional<RecordRange> range = Ask(app);
    EXPECT_EQ(app.terminal.Beeps(), 1);
    ASSERT_NE(range, waiting);
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->first, 1);
    EXPECT_EQ(range->last, 2);
}

TEST(ReportFrame, KeyLineMarksKeyNamesRed) {
    const struct {
        const char* legend;
        // Columns follow from centring the legend. The first is 54 characters long, which leaves
        // 13 columns on the left, so its bracket is in 14 and the A in 15. A list may name just
        // some of the keys, as the third does.
        std::vector<std::pair<int, std::string>> keys;  // column, name
    } cases[] = {
        {"[A]  [B]  [C]  [D]  [S]ummary  [O]rder  [P]rint  [ESC]",
         {{15, "A"}, {20, "B"}, {25, "C"}, {30, "D"}, {35, "S"}, {46, "O"}, {55, "P"}, {64, "ESC"}}},
        {"[PGDN] = Next Page   [P] = Print   [ESC] = Exit", {{18, "PGDN"}, {39, "P"}, {53, "ESC"}}},
        {"[1]  [2]  [3]  [4]  [5]  [6]  [7]  [8]  [9]  [0]  [P]rint  [ESC]",
         {{9, "1"}, {14, "2"}, {49, "9"}, {54, "0"}, {59, "P"}, {68, "ESC"}}},
    };
    for (const auto& c : cases) {
        TestApp app;
        ShowKeyLine(app.app, c.legend);
        for (const auto& [col, name] : c.keys) {
            EXPECT_EQ(app.Text(24, col, static_cast<int>(name.size())), name) << c.legend;
            // Checked letter by letter, so that a longer name such as PGDN must be red throughout
            // and not just at its start.
            for (int i = 0; i < static_cast<int>(name.size()); ++i) {
                EXPECT_EQ(app.At(24, col + i).fg, 4) << c.legend << " " << col + i;
                EXPECT_EQ(app.At(24, col + i).bg, 7) << c.legend << " " << col + i;
            }
            EXPECT_EQ(app.At(24, col - 1).fg, 0) << c.legend << " " << col - 1;  // the "[" stays black
            EXPECT_EQ(app.At(24, col + static_cast<int>(name.size())).fg, 0) << c.legend;
        }
    }
}

TEST(ReportFrame, TitleRowPlacesTheFileName) {
    TestApp app;
    // The title starts in column 3 and the name goes to the given column, 22, in capitals.
    DrawReportTitle(app.app, "Sample.dmg", "GAME MASTER CHART:", 22);
    EXPECT_EQ(app.TrimmedRow(1), "  GAME MASTER CHART: SAMPLE.DMG");
    EXPECT_EQ(app.At(1, 22).fg, 14);
    EXPECT_EQ(app.At(1, 3).fg, 15);
    EXPECT_EQ(app.Text(2, 3, 76), std::string(76, '\xCD'));
    EXPECT_EQ(app.At(23, 80).bg, 1);

    // Here the name's column comes from the title's length: 12 characters from column 3, its
    // trailing space included, end in 14, so the name starts in 15.
    DrawReportTitle(app.app, "Sample.dmg", "SKIP TRACE: ", nameBehindTitle);
    EXPECT_EQ(app.Text(1, 15, 10), "SAMPLE.DMG");
    EXPECT_EQ(app.At(1, 15).fg, 14);

    // A long name is cut before the working marker and the range, which then stay whole.
    DrawReportTitle(app.app, "a-name-longer-than-its-place.dmg", "GAME MASTER CHART:", 22);
    // The marker starts in column 35, which leaves the name columns 22 to 34: twelve letters and
    // the cut sign.
    ShowRangeAndWorking(app.app, {1, 250});
    EXPECT_EQ(app.TrimmedRow(1), "  GAME MASTER CHART: A-NAME-LONGE\xAF(WORKING)                RECORDS 1 TO 250");
}

TEST(ReportFrame, RangeStaysOnRowOne) {
    const struct {
        std::int32_t first;
        std::int32_t last;
        // The text starts in column 60 as long as it fits. Longer ones move left to end in column
        // 80: 22 characters start in 59, 24 in 57.
        int col;
        const char* text;
    } cases[] = {
        {1, 250, 60, "RECORDS 1 TO 250 "},
        {1, 10000, 60, "RECORDS 1 TO 10000 "},
        {10000, 32767, 59, "RECORDS 10000 TO 32767"},
        {100000, 999999, 57, "RECORDS 100000 TO 999999"},
    };
    for (const auto& c : cases) {
        TestApp app;
        ShowRangeAndWorking(app.app, {c.first, c.last});
        const std::string text = c.text;
        EXPECT_EQ(app.Text(1, c.col, static_cast<int>(text.size())), text) << text;
        EXPECT_EQ(app.Text(2, 1, 5), "     ") << c.text;
        EXPECT_EQ(app.At(2, 1).bg, 0) << c.text;  // untouched
        EXPECT_EQ(app.Text(1, 35, 10), "(WORKING) ");
        EXPECT_EQ(app.At(1, 35).fg, 30);
    }
}

TEST(ReportLoop, ReadsTheRangeWithTheRecordsBeforeItAndShowsItsOpening) {
    const struct {
        // Two Enters or a number and an Enter settle the range, the view returns without reading a
        // key, and the Esc answers the prompt of the next pass, which ends the loop.
        const char* keys;
        std::int32_t asked;  // the first record of the range asked for
        // Widens what is loaded, not what the view is told: asked for 3 with one record before,
        // the history starts at 2 while the range still starts at 3.
        std::int32_t recordsBefore;
        std::string_view message;
        bool ownOpening;
        std::int32_t loadedFirst;
        std::string status;  // the status line while the view runs
        std::string marker;  // row 1 from column 35
    } cases[] = {
        {"3{Enter}{Enter}{Esc}", 3, 0, "Counting", false, 3, "Counting", "(WORKING) "},
        {"3{Enter}{Enter}{Esc}", 3, 1, "Counting", true, 2, "Counting", " (OWN)    "},
        {"{Enter}{Enter}{Esc}", 1, 1, "Counting", false, 1, "Counting", "(WORKING) "},  // never before record 1
        // Without a message the prompt's line stays.
        {"3{Enter}{Enter}{Esc}", 3, 0, "", true, 3, "10 Records In File.  Enter Highest To Include. (Default = 10)",
         " (OWN)    "},
    };
    for (const auto& c : cases) {
        TestApp app(c.keys);
        UseRecords(app, RunningDigits(10));
        int views = 0;
        ReportSteps steps{.title = "TEST: ",
                          .workingMessage = c.message,
                          .view =
                              [&](App&, const std::string&, const PositionHistory& history, RecordRange range) {
                                  ++views;
                                  EXPECT_EQ(range, (RecordRange{c.asked, 10})) << c.keys;
                                  EXPECT_EQ(history.firstRecord, c.loadedFirst) << c.keys;
                                  EXPECT_EQ(history.lastRecord(), 10) << c.keys;
                                  EXPECT_EQ(Status(app), c.status) << c.keys;
                                  EXPECT_EQ(app.Text(1, 35, 10), c.marker) << c.keys;
                                  EXPECT_EQ(app.Text(10, 50, 18), std::string(18, ' ')) << "the box is gone";
                              },
                          .rangeLabel = "GAMES",
                          .recordsBefore = c.recordsBefore};
        // Without an opening of its own the report gets the standard one, whose marker is
        // (WORKING).
        if (c.ownOpening)
            steps.opening = [&](App& a, RecordRange range) {
                EXPECT_EQ(range, (RecordRange{c.asked, 10})) << c.keys;
                ShowWorking(a.console, " (OWN)");
            };
        EXPECT_TRUE(app.Run([&](App& a) { ReportLoop(a, "game.dmg", steps); })) << c.keys;
        // The expectations inside the view would pass unnoticed if it never ran, so its calls are
        // counted.
        EXPECT_EQ(views, 1) << c.keys;
        // Expected with an own opening too, although that one asks for nothing but the marker.
        EXPECT_EQ(app.Text(1, 60, 5), "GAMES") << "left at the prompt of the next pass";
    }
}

TEST(ReportFrame, PrintsInPiecesWhileTheMarkerStands) {
    // Some 6,000 lines of a long trace (1 in every fourth drawing, 5 three times), sent while
    // the rest is still being made.
    PositionHistory history;
    for (auto& values : history.positions) values.assign(400000, noNumber);
    // This gives 100,000 hits; at 17 skips to a printed line they make up nearly all of the
    // length.
    for (size_t i = 0; i < 400000; i += 4) history.positions[0][i] = 1;
    // The gaps are chosen so that each of the three skips is 12,000, for example 24001 - 12000 -
    // 1.
    for (size_t i : {12000, 24001, 36002}) history.positions[1][i] = 5;
    const SkipTrace trace(history, TraceMode::summary);
    const auto make = [&](const PrintLine& out) { SkipTracePrintout(trace, TraceMode::summary, "g.dmg", 1, 9, out); };

    TestApp whole;
    // The yardstick: the same lines collected first and then sent in one go.
    PrintReportLines(whole.app, CollectLines(make));

    TestApp app;
    size_t sentBeforeTheEnd = 0;
    std::string markerWhileMade;
    PrintReport(app.app, [&](const PrintLine& out) {
        make(out);
        // Measured after the last line is made but before PrintReport gets control back, so these
        // bytes can only have gone out during the making.
        sentBeforeTheEnd = app.printer.output.size();
        // Read here because the marker is blanked by the time PrintReport returns; columns 35 to
        // 48 are its 14 characters.
        for (int col = 35; col < 49; ++col) markerWhileMade += static_cast<char>(app.terminal.shown.At(1, col).code);
    });
    EXPECT_EQ(markerWhileMade, "** PRINTING **");
    EXPECT_EQ(app.terminal.shown.At(1, 35).fg, 30);
    EXPECT_GT(sentBeforeTheEnd, 200000u);
    EXPECT_EQ(app.printer.output, whole.printer.output);  // the same bytes, line ends and form feeds
    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
}
