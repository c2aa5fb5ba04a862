/*
 * Exercises the status line in row 24, the frame and shadow drawing, the tones, and the error
 * reporting built on the status line. Each test draws through a TestApp and reads back cells,
 * current colours, recorded tones or state.statusText. The string given to TestApp holds the keys
 * to be pressed, and each error report uses up one of them.
 */
#include <gtest/gtest.h>

#include "console/failure.h"
#include "support/test_app.h"
#include "ui/frames.h"
#include "ui/status.h"
#include "ui/traps.h"

// The column is (81 - length) / 2 with halves rounded to the even neighbour: 76 gives 2.5 and so
// 2, while 74 gives 3.5 and so 4.
TEST(StatusLine, CentresHalvesToEven) {
    const std::pair<int, int> cases[] = {{56, 12}, {49, 16}, {76, 2}, {0, 40}, {75, 3}, {74, 4}, {79, 1}};
    for (auto [length, column] : cases) {
        const std::string text(static_cast<size_t>(length), 'x');
        EXPECT_EQ(StatusColumn(text), column) << length;
        TestApp t;
        ShowStatus(t.app, text);
        EXPECT_EQ(t.Text(24, column, length), text) << "shown where it is centred: " << length;
        // Text of length 79 starts in column 1 and has no cell to its left to compare.
        if (column > 1) {
            EXPECT_NE(t.At(24, column - 1).code, 'x') << length;
        }
    }
}

TEST(StatusLine, ShowsTheTextInItsColoursAndLeaves15On1) {
    TestApp t;
    t.console.SetColor(whiteOnBlue);
    t.console.ClearScreen();
    ShowStatus(t.app, "");
    EXPECT_EQ(t.Text(24, 3, 76), std::string(76, ' '));
    EXPECT_EQ(t.At(24, 3), (Cell{' ', 0, 7}));
    EXPECT_EQ(t.At(24, 78), (Cell{' ', 0, 7}));
    EXPECT_EQ(t.At(24, 2).bg, 1) << "columns 1-2 and 79-80 stay";
    EXPECT_EQ(t.console.Foreground(), 15);
    EXPECT_EQ(t.console.Background(), 1);

    ShowStatusColored(t.app, "WAIT", 14, 4);
    EXPECT_EQ(t.Text(24, 38, 4), "WAIT");  // 38.5 rounds to 38
    EXPECT_EQ(t.At(24, 38), (Cell{'W', 14, 4}));

    ShowStatusWide(t.app, "WAIT");
    EXPECT_EQ(t.At(24, 1), (Cell{' ', 0, 7}));
    EXPECT_EQ(t.At(24, 80), (Cell{' ', 0, 7}));
}

// By the centring rule 80 characters give 0.5, which rounds to column 0, left of the screen; 79 is
// the longest text that fits.
TEST(StatusLine, TextOf80IsFailure5) {
    TestApp t;
    EXPECT_EQ(FailureOf([&] { ShowStatus(t.app, std::string(80, 'x')); }), 5);
}

TEST(Frames, DrawFrameAndItsBlankInside) {
    TestApp t;
    t.console.SetColor(7, 0);
    t.console.ClearScreen();
    for (int r = 1; r <= 12; ++r) t.console.WriteAt(r, 1, std::string(30, '#'));
    t.console.SetColor(blackOnGrey);
    // The arguments are left and right column, then top and bottom row, so the frame is 20 - 4 + 1
    // = 17 cells wide, borders included.
    DrawFrame(t.console, 4, 20, 3, 10);
    EXPECT_EQ(t.Text(3, 4, 17), "\xC9" + std::string(15, '\xCD') + "\xBB");
    EXPECT_EQ(t.Text(10, 4, 17), "\xC8" + std::string(15, '\xCD') + "\xBC");
    for (int r = 4; r <= 9; ++r) {
        EXPECT_EQ(t.Text(r, 4, 17), "\xBA" + std::string(15, ' ') + "\xBA") << r;
        EXPECT_EQ(t.At(r, 5), (Cell{' ', 0, 7}));
    }
    EXPECT_EQ(t.Text(3, 3, 1), "#");
    EXPECT_EQ(t.Text(3, 21, 1), "#");
    EXPECT_EQ(t.Text(11, 4, 1), "#");
}

TEST(Frames, FillShadowedPaintsThePlateAndItsShadow) {
    TestApp t;
    t.console.SetColor(whiteOnBlue);
    t.console.ClearScreen();
    t.console.SetColor(blackOnGrey);
    // Here the rows come first and the last argument is a width: 17 cells from column 4 end at 20.
    // The shadow lies one column to the left and one row below, so it covers column 3 from row 4
    // down and row 11 up to column 19.
    FillShadowed(t.console, 3, 10, 4, 17);
    for (int r = 3; r <= 10; ++r) {
        EXPECT_EQ(t.At(r, 4).bg, 7) << r;
        EXPECT_EQ(t.At(r, 20).bg, 7) << r;
        EXPECT_EQ(t.At(r, 21).bg, 1) << r;
    }
    EXPECT_EQ(t.At(3, 3).bg, 1) << "no shadow beside the top row";
    for (int r = 4; r <= 10; ++r) EXPECT_EQ(t.At(r, 3), (Cell{' ', 0, 0})) << r;
    for (int c = 3; c <= 19; ++c) EXPECT_EQ(t.At(11, c), (Cell{' ', 0, 0})) << c;
    EXPECT_EQ(t.At(11, 20).bg, 1);
    EXPECT_EQ(t.console.Foreground(), 14);
    EXPECT_EQ(t.console.Background(), 1);
}

TEST(Signals, BeepAndErrorTone) {
    TestApp t;
    Beep(t.console);
    Beep(t.console);
    ErrorTone(t.console);
    EXPECT_EQ(t.terminal.tones, (std::vector<PlayedTone>{{500, 0.25}, {500, 0.25}, {2000, 5}}));
}

TEST(ReportError, ShowsTheMessageInYellowOnRedAndWaitsForAKey) {
    TestApp t("x");
    ReportError(t.app, 53);
    EXPECT_EQ(t.state.statusText, "FILE NOT FOUND... PRESS A KEY");
    // 29 characters start at (81 - 29) / 2 = 26.
    EXPECT_EQ(t.Text(24, 26, 29), "FILE NOT FOUND... PRESS A KEY");
    EXPECT_EQ(t.At(24, 26), (Cell{'F', 14, 4}));
    EXPECT_EQ(t.At(24, 3), (Cell{' ', 14, 4}));
    EXPECT_EQ(t.terminal.tones, (std::vector<PlayedTone>{{2000, 5}}));
    EXPECT_FALSE(t.terminal.KeysLeft()) << "the key is consumed";
}

// A number without a message of its own reuses the current status text, put in capitals and
// followed by the prompt. Two keys are supplied because ReportError runs twice.
TEST(ReportError, UnknownNumberKeepsTheTextAndNeverFails) {
    TestApp t("xy");
    ShowStatus(t.app, "Some status");
    ReportError(t.app, 99);
    EXPECT_EQ(t.state.statusText, "SOME STATUS... PRESS A KEY");
    ShowStatus(t.app, std::string(78, 'a'));
    ReportError(t.app, 1234);  // too long for the line: cut, not failure 5
    EXPECT_EQ(t.state.statusText.size(), 79u);
    EXPECT_EQ(t.At(24, 1).code, 'A');
}

// The result tells whether the action ran through: false after a reported failure, true otherwise.
// The single key goes to the report, and the second call needs none.
TEST(HelpTrap, ReportsTheFailureSaysSoAndGoesOn) {
    TestApp t("x");
    bool after = false;
    EXPECT_FALSE(HelpTrap(t.app, [] { throw Failure{53}; }));
    EXPECT_EQ(t.state.statusText, "FILE NOT FOUND... PRESS A KEY");
    EXPECT_TRUE(HelpTrap(t.app, [&] { after = true; }));
    EXPECT_TRUE(after);
}
