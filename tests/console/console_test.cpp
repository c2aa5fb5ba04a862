/*
 * Drives the console against a fake terminal, clock and printer, then reads back cells, cursor,
 * colours and presented screens. Writes change the console's own screen, and the terminal gets it
 * when the console presents, as it does while waiting for a key. Rows and columns count from 1, up
 * to 25 and 80, with rows 1 to 24 scrolling and row 25 apart. The last tests cover the failure
 * table: how errno values map onto its numbers, and their messages.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>

#include "console/failure.h"
#include "console/keys.h"
#include "support/test_app.h"

TEST(Console, WriteLineOnRow24ScrollsRows1To24) {
    TestApp t;
    t.console.SetColor(7, 1);
    t.console.ClearScreen();
    t.console.WriteAt(1, 1, "top");
    t.console.WriteAt(24, 1, "bottom");
    t.console.WriteAt(25, 1, "row25");
    t.console.SetColor(7, 2);
    t.console.MoveTo(24, 10);
    t.console.WriteLine("x");
    // "bottom" held columns 1 to 6 and x went to column 10, which leaves three blanks between; the
    // line end then moved row 24 up to 23.
    EXPECT_EQ(t.TrimmedRow(23), "bottom   x");
    EXPECT_EQ(t.TrimmedRow(24), "");
    EXPECT_EQ(t.At(24, 1).bg, 2) << "the new row is blank in the current background";
    EXPECT_EQ(t.TrimmedRow(25), "row25") << "row 25 is outside the scrolling area";
    EXPECT_EQ(t.console.Row(), 24);
    EXPECT_EQ(t.console.Col(), 1);
    EXPECT_EQ(t.console.LastRowWrites(), 5) << "the five characters on row 25 are counted";
}

// Row 25 is not shown on a terminal of 24 rows; only a write there counts, not a clear, a
// full row 24 or a scroll.
TEST(Console, OnlyAWriteOnRow25CountsAsOne) {
    TestApp t;
    t.console.SetColor(7, 1);
    t.console.ClearScreen();
    t.console.WriteAt(24, 1, std::string(80, 'x'));
    t.console.WriteLineAt(24, 1, std::string(80, 'y'));
    // The second z has no column left on row 24; wherever it goes, it must not be counted as a
    // write to row 25.
    t.console.WriteAt(24, 80, "zz");
    EXPECT_EQ(t.console.LastRowWrites(), 0);
    // The count is of characters, not calls, so an empty write adds 0 even at a valid position on
    // row 25.
    t.console.WriteAt(25, 80, "");
    EXPECT_EQ(t.console.LastRowWrites(), 0);
    t.console.WriteAt(25, 80, "!");
    EXPECT_EQ(t.console.LastRowWrites(), 1);
}

TEST(Console, WriteWithoutLineEndNeverScrolls) {
    TestApp t;
    t.console.WriteAt(1, 1, "top");
    t.console.WriteAt(24, 1, std::string(80, 'x'));  // fills column 80 of row 24
    EXPECT_EQ(t.TrimmedRow(1), "top");
    EXPECT_EQ(t.Row(24), std::string(80, 'x'));
}

TEST(Console, FullRowWithLineEndMovesDownOneRow) {
    TestApp t;
    t.console.MoveTo(3, 1);
    // 80 characters fill the row exactly, and the line end must then move from row 3 to 4, not
    // wrap first and end on row 5.
    t.console.WriteLine(std::string(80, 'a'));
    EXPECT_EQ(t.console.Row(), 4);
    EXPECT_EQ(t.console.Col(), 1);
    t.console.Write("b");
    EXPECT_EQ(t.TrimmedRow(4), "b");

    t.console.MoveTo(6, 75);
    t.console.Write("0123456789");  // wraps onto the next row
    EXPECT_EQ(t.Text(6, 75, 6), "012345");
    EXPECT_EQ(t.Text(7, 1, 4), "6789");
}

TEST(Console, PositionsOffTheScreenAreFailure5) {
    TestApp t;
    const std::pair<int, int> bad[] = {{0, 1}, {1, 0}, {26, 1}, {1, 81}, {-1, -1}};
    for (auto [row, col] : bad) EXPECT_EQ(FailureOf([&] { t.console.MoveTo(row, col); }), 5) << row << "," << col;
    // FailureOf gives 0 when the call raises nothing; row 25, column 80 is the last valid
    // position.
    EXPECT_EQ(FailureOf([&] { t.console.MoveTo(25, 80); }), 0);
    EXPECT_EQ(FailureOf([&] { t.console.SetColor(32, 0); }), 5);
    EXPECT_EQ(FailureOf([&] { t.console.PrinterSkip(-1); }), 5);
}

TEST(Console, SetColorKeepsALeftOutArgument) {
    TestApp t;
    t.console.SetColor(14, 4);
    t.console.SetColor(Console::keep, 1);
    EXPECT_EQ(t.console.Foreground(), 14);
    EXPECT_EQ(t.console.Background(), 1);
    t.console.SetColor(3);
    EXPECT_EQ(t.console.Foreground(), 3);
    EXPECT_EQ(t.console.Background(), 1);
    t.console.WriteAt(5, 5, "x");
    EXPECT_EQ(t.At(5, 5), (Cell{'x', 3, 1}));
}

TEST(Console, ClearScreenUsesTheBackgroundAndHomesTheCursor) {
    TestApp t;
    t.console.WriteAt(10, 10, "junk");
    t.console.SetColor(0, 1);
    t.console.ClearScreen();
    EXPECT_EQ(t.At(10, 10), (Cell{' ', 0, 1}));
    EXPECT_EQ(t.At(25, 80).bg, 1);
    EXPECT_EQ(t.console.Row(), 1);
    EXPECT_EQ(t.console.Col(), 1);
}

TEST(Console, KeyDuringPauseEndsItAndStaysQueued) {
    TestApp t;
    // The key comes 1500 ms into a pause of 3000. Once ReadKey has taken it, the last pause runs
    // in full, 1500 + 2000 = 3500, and ReadKey then returns empty text instead of waiting.
    t.terminal.TypeAt(std::chrono::milliseconds{1500}, "q");
    t.console.Pause(3);
    EXPECT_EQ(t.terminal.Now().count(), 1500);
    t.console.Pause(3);  // a queued key ends a pause at once
    EXPECT_EQ(t.terminal.Now().count(), 1500);
    EXPECT_EQ(t.console.ReadKey(), "q");
    t.console.Pause(2);
    EXPECT_EQ(t.terminal.Now().count(), 3500);
    EXPECT_EQ(t.console.ReadKey(), "");
}

TEST(Console, ExtendedKeysNeverEqualALetter) {
    // Scan code 75 of Left is also the character code of K, so comparing the codes alone would
    // take the arrow for a letter.
    TestApp t("{Left}K");
    std::string left = t.console.WaitKey();
    std::string k = t.console.WaitKey();
    EXPECT_EQ(left, keys::left);
    EXPECT_NE(left, "K");
    EXPECT_EQ(keys::ScanCode(left), 75);
    EXPECT_FALSE(keys::IsLetter(left, 'k'));
    EXPECT_TRUE(keys::IsLetter(k, 'k'));
}

TEST(Console, WaitingPresentsTheScreenAndToneTakesItsTime) {
    TestApp t("x");
    t.console.WriteAt(1, 1, "shown");
    t.console.WaitKey();
    EXPECT_EQ(t.terminal.shown.At(1, 1).code, 's');
    t.console.Tone(2000, 5);
    EXPECT_EQ(t.terminal.tones.back(), (PlayedTone{2000, 5}));
    // 5 / 18.2 s is 274.7 ms, and the fraction is cut off, not rounded.
    EXPECT_EQ(t.terminal.Now().count(), 274);  // 5 ticks of 1/18.2 s
}

TEST(Console, RefreshPresentsAtMostAbout30TimesASecond) {
    TestApp t;
    // Presenting first starts the interval, so with the clock still none of the 100 calls may
    // present.
    t.console.Present();
    int before = t.terminal.presents;
    for (int i = 0; i < 100; ++i) t.console.Refresh();  // the fake clock does not move
    EXPECT_EQ(t.terminal.presents, before);
    t.console.Pause(1);
    t.console.Refresh();
    EXPECT_GT(t.terminal.presents, before);
}

TEST(Console, PrinterTracksItsColumn) {
    TestApp t;
    EXPECT_EQ(t.console.PrinterColumn(), 1);
    t.console.PrinterWrite("abc");
    EXPECT_EQ(t.console.PrinterColumn(), 4);
    // From column 4 the tab writes six blanks to reach 10; the later tab to 5 needs a line end and
    // four blanks, as the output below shows.
    t.console.PrinterTab(10);
    EXPECT_EQ(t.console.PrinterColumn(), 10);
    t.console.PrinterTab(5);  // already past: a line end first
    EXPECT_EQ(t.console.PrinterColumn(), 5);
    t.console.PrinterWriteLine("x");
    t.console.PrinterWrite("\f");
    EXPECT_EQ(t.console.PrinterColumn(), 1);
    EXPECT_EQ(t.printer.output, "abc      \r\n    x\r\n\f");
}

TEST(Console, PrinterFailureCarriesItsNumber) {
    TestApp t;
    t.printer.failWith = 24;
    EXPECT_EQ(FailureOf([&] { t.console.PrinterWriteLine("x"); }), 24);
}

TEST(Failure, ErrnoMapsOntoTheTable) {
    const std::pair<int, int> cases[] = {
        {ENOENT, 53}, {EACCES, 70}, {EPERM, 70},  {EROFS, 70},  {ENOSPC, 61},  {EDQUOT, 61},
        {EFBIG, 61},  {EMFILE, 67}, {ENFILE, 67}, {EIO, 57},    {ENOTDIR, 76}, {EXDEV, 74},
        {EEXIST, 58}, {EINVAL, 64}, {EILSEQ, 64}, {EISDIR, 75}, {ENOMEM, 7},   {ENAMETOOLONG, 64},
        {EBUSY, 51},  {ENXIO, 75},  {ELOOP, 75},  {ENODEV, 75}, {ETXTBSY, 75},
    };
    for (auto [err, number] : cases) EXPECT_EQ(FailureFromErrno(err), number) << err;
    EXPECT_EQ(FailureMessage(53), "File Not Found");
    EXPECT_EQ(FailureMessage(76), "Path Not Found");
    // A number without a message gives empty text, which the loop in the next test relies on to
    // find gaps.
    EXPECT_EQ(FailureMessage(4), "");
}

TEST(Failure, NamesTheFileItWasRaisedWith) {
    try {
        ThrowErrno(ENOSPC, std::filesystem::path("games") / "inner.dmg");
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number, failures::diskFull);
        EXPECT_EQ(failure.file, "games/inner.dmg");
    }
    EXPECT_EQ(Failure{failures::overflow}.file, "");
    // Every named number has its message.
    for (int number : {failures::subscriptOutOfRange, failures::badFileNameOrNumber, failures::inputPastEnd,
                       failures::badRecordNumber, failures::renameAcrossDisks})
        EXPECT_FALSE(FailureMessage(number).empty()) << number;
}
