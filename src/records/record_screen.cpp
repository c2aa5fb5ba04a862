/*
 * Draws the record screens, asks for the fields of a record, and guards changes to a file that the
 * user has been looking at. ChangeAsShown and ChangeAsShownFrom run the caller's change only if
 * the file, once locked, still matches the stamp taken when it was shown; otherwise they report it
 * and return false. EnterDate and AskWheelLine collect all their answers before they store any, so
 * an entry left half way does not alter the caller's record.
 */
#include "records/record_screen.h"

#include <limits>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "disk/file_lock.h"
#include "ui/app.h"
#include "ui/entry_field.h"
#include "ui/frames.h"
#include "ui/number_field.h"
#include "ui/status.h"
#include "ui/widgets.h"

namespace {
int DaysIn(int month) {
    if (month == 2) return 29;  // no leap-year rule: the 29th is always a date
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}

// A month or day field of two digits on row 9, echoed with its leading zero: "7" shows "07".
NumberField DateField(int col, int high) {
    return {.row = 9, .col = col, .width = 2, .low = 1, .high = high, .echo = NumberEcho::typedText};
}
}  // namespace

namespace {
constexpr std::string_view changedMeanwhile = "File Changed By Another Program - Nothing Written";
}

namespace {
// Makes change under the lock of path when the file is as shown; the lock goes on return.
bool ChangeUnderLock(const std::filesystem::path& path, const FileStamp& shown,
                     const std::function<void(const FileLock&)>& change) {
    // Locked before the comparison, so a program that takes the same lock cannot change the file
    // between the check and the change.
    const FileLock lock(path);
    if (!lock.Unchanged(shown)) return false;
    change(lock);
    return true;
}
}  // namespace

// False means that change was not run. A Failure thrown by change goes on to the caller, with the
// lock already released by unwinding.
bool ChangeAsShown(App& app, const std::filesystem::path& path, const FileStamp& shown,
                   const std::function<void(const FileLock&)>& change) {
    if (ChangeUnderLock(path, shown, change)) return true;
    // Never waiting for a key with the lock held: the other program may be waiting for it.
    ReportProblem(app, changedMeanwhile);
    return false;
}

bool ChangeAsShownFrom(App& app, const std::filesystem::path& source, const FileStamp& read,
                       const std::filesystem::path& path, const FileStamp& shown,
                       const std::function<void(const FileLock&)>& change) {
    {
        // Held until the change of path is finished, so what was read from source still holds
        // while the result is written. A mismatch in either file gives the same report.
        const FileLock sourceLock(source);
        if (sourceLock.Unchanged(read) && ChangeUnderLock(path, shown, change)) return true;
    }
    // Both locks are let go before the report waits for its key.
    ReportProblem(app, changedMeanwhile);
    return false;
}

// The answer holds only for the moment of the check, since no lock is handed back; a change made
// later needs its own comparison under the lock.
bool StillAsShown(App& app, const std::filesystem::path& path, const FileStamp& shown) {
    if (!ChangedSince(path, shown)) return true;
    ReportProblem(app, changedMeanwhile);
    return false;
}

void DrawRecordFrame(App& app, std::string_view file, int nameLastCol) {
    Console& console = app.console;
    DrawTitleRow(console, {.label = "FILE: ", .name = file, .nameLastCol = nameLastCol});
    // Covers rows 2 to 23, so the heading and the bottom rule must be drawn after it.
    ClearArea(console, 1, 80, 2, 23);
    console.SetColor(blackOnGrey);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteAt(2, 4, "Record  Date");
    // The columns fit a ListingLine written from column 4: six digits, two blanks, eight
    // characters of date and two blanks put A at 4 + 18 = 22.
    const struct {
        int col;
        const char* letter;
        int fg;
    } letters[] = {{22, "A", 4}, {24, "B", 0}, {26, "C", 4}, {28, "D", 0}};
    for (const auto& letter : letters) {
        console.SetColor(letter.fg, 7);
        console.WriteAt(2, letter.col, letter.letter);
    }
    console.SetColor(whiteOnBlue);
    console.WriteAt(23, 3, doubleRule);
}

// Gives seven characters for any record: 1, 2, 3 and noNumberMark become "1 2 3" and two blanks,
// so a listing stays aligned.
std::string PositionsText(const Record& record) {
    return {record.posA, ' ', record.posB, ' ', record.posC, ' ', record.posD == noNumberMark ? ' ' : record.posD};
}

std::string ListingLine(std::int64_t number, const Record& record, bool showDate) {
    // "None" is padded to the eight characters of dateText, which keeps the positions in their
    // columns.
    return SixDigits(number) + "  " + (showDate ? record.Date() : std::string("None    ")) + "  " +
           PositionsText(record);
}

// The box is 21 columns by 5 rows, with a wall every five columns from c to c + 20. Labels go on
// row top + 1 and answers on top + 3, so the row 13 of EnterPosition belongs to a box with top 10.
void DrawEntryGrid(App& app, int c, int top) {
    Console& console = app.console;
    console.SetColor(blackOnGrey);
    auto rule = [](const char* left, const char* middle, const char* right) {
        std::string four(4, '\xCD');
        return left + four + middle + four + middle + four + middle + four + right;
    };
    console.WriteAt(top, c, rule("\xC9", "\xCB", "\xBB"));
    console.WriteAt(top + 2, c, rule("\xCC", "\xCE", "\xB9"));
    console.WriteAt(top + 4, c, rule("\xC8", "\xCA", "\xBC"));
    for (int row : {top + 1, top + 3})
        for (int col = c; col <= c + 20; col += 5) console.WriteAt(row, col, "\xBA");
    const char* labels[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        console.SetColor(i % 2 == 0 ? 4 : 0, 7);
        console.WriteAt(top + 1, c + 3 + 5 * i, labels[i]);
    }
    // Callers write on in this colour: EnterDrawing puts its date line down without setting one.
    console.SetColor(blackOnGrey);
}

// Leaving at the first position returns left, leaving at a later one returns again, so the caller
// can tell giving up from retyping the line.
WheelLineAnswer AskWheelLine(App& app, const WheelShape& shape, int row, int c, Record& record) {
    Console& console = app.console;
    auto ask = [&](std::string_view name, int index, int col, int color, int amount) -> std::optional<char> {
        Prompt(app, "Enter The Number For " + std::string(name) + " (1 - " + shape.characters[index] + ")");
        // The highest key is made from the amount, 5 giving '5', which works only for amounts of
        // one digit.
        return AskDigit(console,
                        {.row = row, .col = col, .color = color, .low = '1', .high = static_cast<char>('0' + amount)});
    };
    auto a = ask("Position A", 0, c + 3, 4, shape.amountA);
    if (!a) return WheelLineAnswer::left;
    auto b = ask("Clubs", 1, c + 8, 0, shape.amountB);
    if (!b) return WheelLineAnswer::again;
    auto cc = ask("Diamonds", 2, c + 13, 4, shape.amountC);
    if (!cc) return WheelLineAnswer::again;
    char d = noNumberMark;
    // A wheel without a fourth position gets no question: the cell is blanked and d keeps
    // noNumberMark.
    if (shape.amountD == 0) {
        console.SetColor(blackOnGrey);
        console.WriteAt(row, c + 18, " ");
    } else {
        auto typed = ask("Spades", 3, c + 18, 0, shape.amountD);
        if (!typed) return WheelLineAnswer::again;
        d = *typed;
    }
    record.posA = *a;
    record.posB = *b;
    record.posC = *cc;
    record.posD = d;
    return WheelLineAnswer::typed;
}

// The month comes first because it bounds the day: month 4 allows 1 to 30. Leaving there has its
// own result, which EnterDrawing takes as leaving the box.
DateEntry EnterDate(App& app, int c, Record& record) {
    Prompt(app, "ENTER THE MONTH OF THE GAME DRAWING");
    const auto month = AskNumber(app, DateField(c + 9, 12));
    if (!month) return DateEntry::escAtMonth;

    Prompt(app, "ENTER THE DAY OF THE GAME DRAWING");
    const auto day = AskNumber(app, DateField(c + 12, DaysIn(*month)));
    if (!day) return DateEntry::escLater;

    // The year is kept as typed, one digit or two.
    Prompt(app, "ENTER THE YEAR OF THE GAME DRAWING");
    const auto year = EnterDigits(app.console, 2, 9, c + 15, 0);
    if (!year) return DateEntry::escLater;

    // Month 3, day 7 and year "5" are stored as "03/07/5" and one blank, filling the eight
    // characters.
    record.SetDate(DrawingDate(*month, *day, *year));
    return DateEntry::done;
}

// A value in empty lets the field be left blank and is then the answer: EnterDrawing passes ' '
// for A to C of a pattern and noNumberMark for D of every kind. A nullopt result means that the
// user left the field.
std::optional<char> EnterPosition(App& app, std::string_view prompt, int col, int color, std::optional<char> empty) {
    Prompt(app, prompt);
    return AskDigit(app.console, {.row = 13,
                                  .col = col,
                                  .color = color,
                                  .keys = empty ? DigitKeys::orEmpty : DigitKeys::anyKey,
                                  .empty = empty.value_or(' ')});
}
