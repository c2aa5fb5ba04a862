/*
 * Runs one edit, insert, delete or print over a record file for the browser, and asks for single
 * wheel lines. EditRecords first checks that the file is still as shown, fixes the record count
 * and then repeats the operation's pass until it finishes. A pass only collects answers, so
 * starting again costs nothing; the file is touched at its end, through ChangeAsShown with the
 * stamp of what the user saw. Printing changes nothing and reads the file straight to the printer.
 */
#include "records/edit_records.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/number_format.h"
#include "disk/file_lock.h"
#include "disk/file_names.h"
#include "records/record_edits.h"
#include "records/record_file.h"
#include "records/record_screen.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/number_field.h"
#include "ui/status.h"
#include "ui/widgets.h"

namespace {
// How a pass through a dialogue ended: Esc at a later field starts it again.
enum class Pass { restart, finished };

// Lives only for one EditRecords call: app and file are references to what that caller holds.
struct Dialogue {
    App& app;
    FileKind kind;
    const std::string& file;
    int c;
    std::int32_t count;  // taken once when the operation starts
    FileStamp shown;     // the file as the browser showed it, which a change is made on
};

// The titles are padded on the left to 28 characters, as the browser's own are, so each one
// written at column 49 wholly covers the one before.
const char* Title(RecordOperation operation, bool wheel) {
    switch (operation) {
        case RecordOperation::edit: return wheel ? "        EDIT RECORD IN WHEEL" : "     EDIT RECORD IN DATABASE";
        case RecordOperation::insert: return wheel ? "      INSERT RECORD IN WHEEL" : "   INSERT RECORD IN DATABASE";
        case RecordOperation::remove: return wheel ? "   DELETE RECORDS FROM WHEEL" : "DELETE RECORDS FROM DATABASE";
        case RecordOperation::print: break;
    }
    return wheel ? "      PRINT RECORDS IN WHEEL" : "   PRINT RECORDS IN DATABASE";
}

void ShowUpdating(App& app, bool on) {
    // The 21 blanks cover the 19 characters of the message.
    app.console.SetColor(on ? 31 : 15, 1);
    app.console.WriteAt(1, 28, on ? "** UPDATING FILE **" : std::string(21, ' '));
}

std::filesystem::path PathOf(const Dialogue& d) { return FilePath(d.app.folder, d.file); }

// Edit and insert: the record number, then the whole record typed again.
Pass EditOrInsertPass(const Dialogue& d, bool insert) {
    App& app = d.app;
    Console& console = app.console;
    const bool game = d.kind == FileKind::game;
    const bool wheel = d.kind == FileKind::wheel;
    // A game record has a date row at 9, so its box starts one row higher and the number moves up
    // to row 8.
    const int numberRow = game ? 8 : 9;
    const int c = d.c;

    console.SetColor(blackOnGrey);
    FillShadowed(console, game ? 7 : 8, 14, c, 21);
    DrawEntryGrid(app, c);
    console.WriteAt(numberRow, c + 2, "Record ......");
    if (game) console.WriteAt(9, c + 4, "DATE ../../..");

    Prompt(app, insert ? "Enter The Record Number To Insert" : "Enter The Record Number To Edit");
    // Insert takes 1..n too: appending is the add screen's work.
    auto k = AskNumber(app, {.row = numberRow, .col = c + 9, .low = 1, .high = d.count});
    // Esc at this first field ends the operation, where the later fields give restart.
    if (!k) return Pass::finished;

    // Made anew in each pass, so what was typed before a restart is gone. Without a date question,
    // a bet record keeps the date fields Record starts with.
    Record record;
    if (wheel) {
        std::optional<Record> line = EnterWheelLine(app, d.file, c);
        if (!line) return Pass::restart;
        record = *line;
    } else {
        if (game && EnterDate(app, c, record) != DateEntry::done) return Pass::restart;
        auto a = EnterPosition(app, "Enter The Value For Position A", c + 3, 4);
        if (!a) return Pass::restart;
        auto b = EnterPosition(app, "Enter The Value For Clubs", c + 8, 0);
        if (!b) return Pass::restart;
        auto cc = EnterPosition(app, "Enter The Value For Diamonds", c + 13, 4);
        if (!cc) return Pass::restart;
        auto dd = EnterPosition(app, "Enter The Value For Spades", c + 18, 0, noNumberMark);
        if (!dd) return Pass::restart;
        // Stored only once the four positions are answered; until AcceptRecord agrees, nothing
        // reaches the file.
        record.posA = *a;
        record.posB = *b;
        record.posC = *cc;
        record.posD = *dd;
        if (!AcceptRecord(app)) return Pass::restart;
    }

    ShowUpdating(app, true);
    // The number chosen counts records as the browser showed them, so the change is tied to that
    // stamp: in a file altered meanwhile, the same number could be another record. The pass
    // finishes whatever comes of it, and the browser then reads the file afresh.
    ChangeAsShown(app, PathOf(d), d.shown, [&](const FileLock& lock) {
        if (insert)
            InsertRecord(lock, *k, record);
        else
            WriteRecordAt(lock, *k, record);
    });
    ShowUpdating(app, false);
    return Pass::finished;
}

Pass DeletePass(const Dialogue& d) {
    App& app = d.app;
    Console& console = app.console;
    DrawRangePanel(d.app.console, d.c);
    Prompt(app, "Enter Number Of First Record To Delete");
    auto first = AskNumber(app, {.row = 10, .col = d.c + 9, .low = 1, .high = d.count});
    if (!first) return Pass::finished;
    Prompt(app, "Enter Number Of Last Record To Delete");
    // The lower bound is the first answer, so the range cannot run backwards; the same number
    // twice deletes that one record.
    auto last = AskNumber(app, {.row = 13, .col = d.c + 9, .low = *first, .high = d.count});
    if (!last) return Pass::restart;

    ErrorTone(console);
    constexpr std::string_view keyLine = "Press [Enter] To Delete Records      [Esc] = Cancel Delete";
    ShowStatusColored(app, keyLine, 14, 4);
    MarkStatusKeys(app, keyLine, {"Enter", "ESC"}, 15, 4);
    // Esc here goes back to the first number with nothing deleted.
    if (!EnterOrEsc(app)) return Pass::restart;

    ShowStatus(app, "WAIT");
    ShowUpdating(app, true);
    ChangeAsShown(app, PathOf(d), d.shown, [&](const FileLock& lock) { DeleteRecords(lock, *first, *last); });
    ShowUpdating(app, false);
    return Pass::finished;
}

std::string Today(const App& app) {
    std::time_t now = std::chrono::system_clock::to_time_t(app.wallClock());
    std::tm local{};
    // The date is the local one, not UTC. tm_mon counts from 0 and tm_year from 1900, hence the
    // additions below.
    localtime_r(&now, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
    return text;
}

// Writes exactly four lines; pageTop in PrintRecords depends on that.
void PrintHeader(App& app, std::string_view firstLine) {
    Console& console = app.console;
    console.PrinterWriteLine(firstLine);
    console.PrinterWriteLine(std::string(79, '-'));
    console.PrinterWriteLine(" Record    Date    A B C D");
    console.PrinterWriteLine(std::string(79, '-'));
}

void PrintRecords(App& app, FileKind kind, const std::string& name, std::int32_t first, std::int32_t last) {
    Console& console = app.console;
    const std::string firstLine = UpperCase(name) + " DATABASE: Records" + PlainNumber(first) + "-" +
                                  PlainNumber(last) + std::string(30, ' ') + Today(app);
    const bool game = kind == FileKind::game;
    // line is the row the next record goes on, counted from 1. Records 1 to 120 take three pages:
    // before the 51st line is 55, past pageEnd, so a new page starts, and the last page holds 20.
    constexpr int pageTop = 5;
    constexpr int pageEnd = 54;  // 50 records a page under the four header lines

    RecordFile file = OpenRecordFile(app.folder, name);
    PrintHeader(app, firstLine);
    int line = pageTop;
    file.ForEachRecord(first, last, [&](std::int32_t number, const Record& record) {
        // A new page only when a record is left for it, so no page holds headers alone.
        if (line > pageEnd) {
            console.PrinterWrite("\f");
            PrintHeader(app, firstLine);
            line = pageTop;
        }
        // Only game records have a date to print; for the others a filler of the same kind keeps
        // the column in use.
        console.PrinterWriteLine(" " + SixDigits(number) + "  " + (game ? record.Date() : std::string("--NONE--")) +
                                 "  " + PositionsText(record));
        ++line;
    });
    file.Close();
    // Sends out the last page, which the loop leaves open even when it is full.
    console.PrinterWrite("\f");
}

Pass PrintPass(const Dialogue& d) {
    App& app = d.app;
    DrawRangePanel(d.app.console, d.c);
    Prompt(app, "Enter Number Of First Record To Print (Default = 1)");
    auto first = AskNumber(app, {.row = 10,
                                 .col = d.c + 9,
                                 .low = 1,
                                 .high = d.count,
                                 .byDefault = 1,
                                 .reading = NumberReading::roundedInBounds});
    if (!first) return Pass::finished;
    Prompt(app, "Enter Number Of Last Record To Print (Default = " + TrimmedNumber(d.count) + ")");
    // Taking the default at both questions prints the whole file, from 1 to the count fixed when
    // the operation started.
    auto last = AskNumber(app, {.row = 13,
                                .col = d.c + 9,
                                .low = *first,
                                .high = d.count,
                                .byDefault = d.count,
                                .reading = NumberReading::roundedInBounds});
    if (!last) return Pass::restart;

    constexpr std::string_view keyLine = "Press [Enter] To Print      [ESC] = CANCEL";
    ShowStatus(app, keyLine);
    MarkStatusKeys(app, keyLine, {"Enter", "ESC"}, 4, 7);
    if (!EnterOrEsc(app)) return Pass::restart;

    // Stays on the status line until the browser redraws it.
    ShowStatusColored(app, "PRINTING IN PROGRESS", 16, 7);
    PrintRecords(app, d.kind, d.file, *first, *last);
    return Pass::finished;
}
}  // namespace

void EditRecords(App& app, FileKind kind, const std::string& name, int boxColumn, RecordOperation operation,
                 const FileStamp& shown) {
    // Record numbers are chosen from what the browser showed.
    if (!StillAsShown(app, FilePath(app.folder, name), shown)) return;
    RecordFile file = OpenRecordFile(app.folder, name);
    // The count is set here once and bounds the questions through every restart. The file is
    // closed again before the first question, so it is not held open while the user types.
    Dialogue dialogue{app, kind, name, boxColumn, file.recordCount(), shown};
    file.Close();

    app.console.SetColor(whiteOnBlue);
    app.console.WriteAt(1, 49, Title(operation, kind == FileKind::wheel));
    auto pass = [&] {
        switch (operation) {
            case RecordOperation::edit: return EditOrInsertPass(dialogue, false);
            case RecordOperation::insert: return EditOrInsertPass(dialogue, true);
            case RecordOperation::remove: return DeletePass(dialogue);
            case RecordOperation::print: break;
        }
        return PrintPass(dialogue);
    };
    // The pass does all the work. Whatever ends it as finished returns to the browser, which
    // redraws its page.
    while (pass() == Pass::restart) {}
}

std::optional<Record> EnterWheelLine(App& app, const std::string& wheelFile, int boxColumn) {
    Console& console = app.console;
    const int c = boxColumn;
    RecordFile file = OpenRecordFile(app.folder, wheelFile);
    // The shape comes from the wheel file itself, so the questions fit the lines already in it.
    const WheelShape shape = ReadWheelShape(file);
    // Every line carries the shape in its dateText.
    Record record = file.recordCount() > 0 ? file.ReadRecord(1) : Record{};
    file.Close();
    // The copied first record may carry a delete mark, which the new line must not inherit.
    record.deleteMark = 0;

    for (;;) {  // Esc after position A starts the line again
        console.SetColor(blackOnGrey);
        // Wipes the four fields, which may still show the values of a line given up or not
        // accepted.
        for (int col : {c + 3, c + 8, c + 13, c + 18}) console.WriteAt(13, col, " ");
        const WheelLineAnswer answer = AskWheelLine(app, shape, 13, c, record);
        // Leaving gives no record, and EditOrInsertPass then starts again at the record number.
        if (answer == WheelLineAnswer::left) return std::nullopt;
        if (answer == WheelLineAnswer::typed && AcceptRecord(app)) return record;
    }
}
