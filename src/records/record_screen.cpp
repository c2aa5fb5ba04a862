#include "records/record_screen.h"

#include <limits>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/number_format.h"
#include "disk/file_lock.h"
#include "ui/app.h"
#include "ui/entry_field.h"
#include "ui/frames.h"
#include "ui/status.h"
#include "ui/widgets.h"

namespace {
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Asks a field of up to two digits until its value passes the check; 0 on Esc.
int EnterSmallNumber(App& app, int col, bool (*valid)(int, int), int month) {
    for (;;) {
        std::string text = EnterDigits(app.console, 2, 9, col, 0);
        if (text == keys::esc) return 0;
        int value = std::stoi(text);
        if (valid(value, month)) return value;
        Beep(app.console);
    }
}

bool ValidMonth(int month, int) { return month >= 1 && month <= 12; }

bool ValidDay(int day, int month) {
    if (day < 1 || day > 31) return false;
    if (month == 2) return day <= 29;  // no leap-year rule: the 29th is always a date
    if (month == 4 || month == 6 || month == 9 || month == 11) return day <= 30;
    return true;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
}  // namespace

namespace {
constexpr std::string_view changedMeanwhile = "File Changed By Another Program - Nothing Written";
}

bool ChangeAsShown(App& app, const std::filesystem::path& path, const FileStamp& shown,
                   const std::function<void(const FileLock&)>& change) {
    {
        const FileLock lock(path);
        if (lock.Unchanged(shown)) {
            change(lock);
            return true;
        }
    }
    // Never waiting for a key with the lock held: the other program may be waiting for it.
    ReportProblem(app, changedMeanwhile);
    return false;
}

bool ChangeAsShownFrom(App& app, const std::filesystem::path& source, const FileStamp& read,
                       const std::filesystem::path& path, const FileStamp& shown,
                       const std::function<void(const FileLock&)>& change) {
    {
        const FileLock sourceLock(source);
        if (sourceLock.Unchanged(read)) {
            const FileLock lock(path);
            if (lock.Unchanged(shown)) {
                change(lock);
                return true;
            }
        }
    }
    ReportProblem(app, changedMeanwhile);
    return false;
}

bool StillAsShown(App& app, const std::filesystem::path& path, const FileStamp& shown) {
    if (!ChangedSince(path, shown)) return true;
    ReportProblem(app, changedMeanwhile);
    return false;
}

void DrawRecordFrame(App& app, int nameLastCol) {
    Console& console = app.console;
    console.SetColor(15, 1);
    console.WriteAt(1, 3, std::string(76, ' '));
    console.WriteAt(1, 3, "FILE: ");
    console.SetColor(14, 1);
    WriteFileName(console, 1, 9, nameLastCol, app.state.currentFileName);
    console.SetColor(15, 1);
    ClearArea(console, 1, 80, 2, 23);
    console.SetColor(0, 7);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteAt(2, 4, "Record  Date");
    const struct {
        int col;
        const char* letter;
        int fg;
    } letters[] = {{22, "A", 4}, {24, "B", 0}, {26, "C", 4}, {28, "D", 0}};
    for (const auto& letter : letters) {
        console.SetColor(letter.fg, 7);
        console.WriteAt(2, letter.col, letter.letter);
    }
    console.SetColor(15, 1);
    console.WriteAt(23, 3, doubleRule);
}

std::string PositionsText(const Record& record) {
    return {record.posA, ' ', record.posB, ' ', record.posC, ' ', record.posD == noNumberMark ? ' ' : record.posD};
}

std::string ListingLine(std::int64_t number, const Record& record, bool showDate) {
    return SixDigits(number) + "  " + (showDate ? record.Date() : std::string("None    ")) + "  " +
           PositionsText(record);
}

void DrawEntryGrid(App& app, int c, int top) {
    Console& console = app.console;
    console.SetColor(0, 7);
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
    console.SetColor(0, 7);
}

WheelLineAnswer AskWheelLine(App& app, const WheelShape& shape, int row, int c, Record& record) {
    Console& console = app.console;
    auto ask = [&](std::string_view name, int index, int col, int color, int amount) -> std::optional<char> {
        Prompt(app, "Enter The Number For " + std::string(name) + " (1 - " + shape.characters[index] + ")");
        for (;;) {
            std::string text = EnterDigits(console, 1, row, col, color);
            if (text == keys::esc) return std::nullopt;
            if (text[0] >= '1' && text[0] - '0' <= amount) return text[0];
            Beep(console);
        }
    };
    auto a = ask("Position A", 0, c + 3, 4, shape.amountA);
    if (!a) return WheelLineAnswer::left;
    auto b = ask("Clubs", 1, c + 8, 0, shape.amountB);
    if (!b) return WheelLineAnswer::again;
    auto cc = ask("Diamonds", 2, c + 13, 4, shape.amountC);
    if (!cc) return WheelLineAnswer::again;
    char d = noNumberMark;
    if (shape.amountD == 0) {
        console.SetColor(0, 7);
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

DateEntry EnterDate(App& app, int c, Record& record) {
    Console& console = app.console;
    Prompt(app, "ENTER THE MONTH OF THE GAME DRAWING");
    int month = EnterSmallNumber(app, c + 9, ValidMonth, 0);
    if (month == 0) return DateEntry::escAtMonth;
    console.WriteAt(9, c + 9, TwoDigits(month));

    Prompt(app, "ENTER THE DAY OF THE GAME DRAWING");
    int day = EnterSmallNumber(app, c + 12, ValidDay, month);
    if (day == 0) return DateEntry::escLater;
    console.WriteAt(9, c + 12, TwoDigits(day));

    Prompt(app, "ENTER THE YEAR OF THE GAME DRAWING");
    std::string year = EnterDigits(console, 2, 9, c + 15, 0);
    if (year == keys::esc) return DateEntry::escLater;

    record.SetDate(DrawingDate(month, day, year));
    return DateEntry::done;
}

std::optional<std::string> EnterPosition(App& app, std::string_view prompt, int col, int color, bool mayBeEmpty) {
    Console& console = app.console;
    Prompt(app, prompt);
    for (;;) {
        std::string text = mayBeEmpty ? EnterName(console, 1, 13, col, color) : EnterText(console, 1, 13, col, color);
        if (text == keys::esc) return std::nullopt;
        if (text.empty()) {
            console.WriteAt(13, col, " ");
            return text;
        }
        if (text.size() == 1 && IsDigit(text[0])) return text;
        Beep(console);
    }
}
