/*
 * Creates a wheel file in three steps: its name, its shape, then its lines. The shape is the four
 * amounts for positions A to D, stored as text in the dateText of record 1. Every line is built
 * from a copy of record 1, so the shape travels with it and survives when the first line
 * overwrites that record. DesignWheel must therefore have written record 1 before
 * EnterWheelFormula runs.
 */
#include "bets/design_wheel.h"

#include <optional>
#include <string>

#include "bets/wheel_picture.h"
#include "console/console.h"
#include "console/number_format.h"
#include "console/text.h"
#include "disk/file_lock.h"
#include "disk/file_names.h"
#include "files/new_file.h"
#include "records/record_edits.h"
#include "records/record_file.h"
#include "records/record_screen.h"
#include "ui/app.h"
#include "ui/entry_field.h"
#include "ui/frames.h"
#include "ui/status.h"
#include "ui/widgets.h"

namespace {
void DrawWheelFrame(App& app) {
    Console& console = app.console;
    // No name yet: the new one is written once it is typed.
    DrawTitleRow(console, {.label = "FILE: ", .nameLastCol = screenCols});
    ClearArea(console, 1, 80, 2, 23);
    console.WriteAt(2, 3, doubleRule);
    console.WriteAt(23, 3, doubleRule);
}
}  // namespace

// Only Esc at A leaves; Esc at a later amount, or a record not accepted, asks all four again.
// Nothing reaches the file until the record is accepted.
std::optional<Record> DesignWheel(App& app, const std::string& wheelFile, int c) {
    Console& console = app.console;
    console.SetColor(yellowOnBlue);
    console.WriteAt(1, 9, UpperCase(wheelFile));

    for (;;) {  // Esc after the first amount starts the grid again
        console.SetColor(blackOnGrey);
        FillShadowed(console, 12, 16, c, 21);
        DrawEntryGrid(app, c, 12);

        Prompt(app, "Enter The Amount Of Numbers For Position A");
        auto a = AskDigit(console, {.row = 15, .col = c + 3, .color = 4, .low = '1'});
        if (!a) return std::nullopt;
        Prompt(app, "Enter The Amount Of Numbers For Position B");
        auto b = AskDigit(console, {.row = 15, .col = c + 8, .color = 0, .low = '1'});
        if (!b) continue;
        Prompt(app, "Enter The Amount Of Numbers For Position C");
        auto cc = AskDigit(console, {.row = 15, .col = c + 13, .color = 4, .low = '1'});
        if (!cc) continue;
        // An empty D is stored as "z"; any digit is taken, "0" meaning no position D.
        Prompt(app, "Enter The Amount Of Numbers For Position D");
        auto d = AskDigit(console, {.row = 15, .col = c + 18, .color = 0, .keys = DigitKeys::orEmpty, .empty = 'z'});
        if (!d) continue;
        if (!AcceptRecord(app)) continue;

        Record record;
        // One character per position: amounts 3, 3 and 2 with an empty D are stored as "332z".
        record.SetDate(std::string{*a, *b, *cc, *d});
        // The lock is a temporary that ends with this statement, so it is held for the write but
        // not during the prompts.
        WriteRecordAt(FileLock(FilePath(app.folder, wheelFile)), 1, record);
        return record;
    }
}

std::optional<Record> EnterFormulaTicket(App& app, const std::string& wheelFile, int& entryColumn,
                                         std::int32_t ticketNumber) {
    Console& console = app.console;
    Record record;
    {
        RecordFile file = OpenRecordFile(app.folder, wheelFile);
        // Read again for each ticket. It works after the first line has replaced the bare shape
        // too, because that line carries the same dateText.
        record = file.ReadRecord(1);  // its dateText, the shape, rides on every line
        file.Close();
    }
    // The record starts as a copy of record 1, whose mark must not pass to the new line.
    record.deleteMark = 0;
    const WheelShape shape = DecodeWheelShape(record);

    // A large picture gets rows 3 to 23 cleared for it and moves the entry box right to column 50.
    if (TotalAmount(shape) > smallPictureLimit) {
        console.SetColor(whiteOnBlue);
        ClearArea(console, 1, 80, 3, 23);
        DrawWheelPicture(app, PicturePurpose::formula, shape);
        entryColumn = 50;
    } else {
        DrawWheelPicture(app, PicturePurpose::formula, shape);
        entryColumn = 30;
    }
    const int c = entryColumn;

    for (;;) {  // Esc after position A starts the line again
        console.SetColor(blackOnGrey);
        FillShadowed(console, 12, 17, c, 21);
        DrawEntryGrid(app, c, 13);
        console.WriteAt(12, c + 1, "TICKET #" + PlainNumber(ticketNumber));

        const WheelLineAnswer answer = AskWheelLine(app, shape, 16, c, record);
        if (answer == WheelLineAnswer::left) return std::nullopt;
        // Any other answer, or a line that is not accepted, falls through to a fresh entry box
        // under the same ticket number.
        if (answer == WheelLineAnswer::typed && AcceptRecord(app)) return record;
    }
}

// Each accepted line is written before the next is asked for, so leaving keeps the lines entered
// so far. Leaving at the first one keeps a file with the shape alone.
void EnterWheelFormula(App& app, const std::string& wheelFile) {
    Console& console = app.console;
    int entryColumn = 30;
    bool firstLine = true;
    for (std::int32_t ticketNumber = 1;; ++ticketNumber) {
        const std::optional<Record> record = EnterFormulaTicket(app, wheelFile, entryColumn, ticketNumber);
        if (!record) return;
        console.SetColor(31, 1);
        console.WriteAt(1, 25, "** UPDATING FILE **");
        {
            const FileLock lock(FilePath(app.folder, wheelFile));
            // The first line goes over record 1, which until then holds the shape alone.
            WriteRecordAt(lock, firstLine ? 1 : RecordCountOf(lock) + 1, *record);
        }
        firstLine = false;
        console.SetColor(whiteOnBlue);
        console.WriteAt(1, 25, std::string(21, ' '));
    }
}

std::optional<std::string> DesignNewWheel(App& app) {
    DrawWheelFrame(app);
    const std::optional<std::string> wheelFile = NameNewFile(app, FileKind::wheel);
    if (!wheelFile) return std::nullopt;
    // Without a shape there is no record 1 to build lines from, so the line loop is skipped; the
    // name is returned all the same.
    if (DesignWheel(app, *wheelFile, 30)) {
        app.console.SetColor(whiteOnBlue);
        app.console.WriteAt(1, 55, "    ENTER WHEEL FORMULA");
        EnterWheelFormula(app, *wheelFile);
    }
    return wheelFile;
}
