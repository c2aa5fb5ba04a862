/*
 * Turns a wheel, a file of records holding index numbers, into a file of bets by putting the
 * user's chosen numbers in place of the indexes. BuildBets reads and checks the wheel, then moves
 * between two steps, the name of the bet file and the numbers for each position, until the user
 * accepts; only then are the tickets made and written. The wheel and the bet file are not held
 * open while the user types. Instead their stamps are kept and handed to the final write.
 */
#include "bets/build_bets.h"

#include <algorithm>
#include <optional>
#include <string>

#include "bets/wheel_picture.h"
#include "console/console.h"
#include "console/failure.h"
#include "console/keys.h"
#include "console/text.h"
#include "disk/file_lock.h"
#include "disk/file_names.h"
#include "disk/replace_file.h"
#include "records/record_edits.h"
#include "records/record_file.h"
#include "records/record_screen.h"
#include "ui/app.h"
#include "ui/entry_field.h"
#include "ui/frames.h"
#include "ui/status.h"
#include "ui/widgets.h"

namespace {
bool InRange(char ch, char lo, char hi) { return ch >= lo && ch <= hi; }

enum class Step { name, build };

// The name step: the stamp of the bet file as named (none after an overwrite), which the
// tickets are written over; nullopt when the user left with Esc.
std::optional<FileStamp> NameBetFile(App& app) {
    Console& console = app.console;
    ProgramState& state = app.state;
    for (;;) {
        constexpr std::string_view keyLine = "Enter Up To Eight Characters For A New Bet File Name.     [ESC] = CANCEL";
        ShowStatus(app, keyLine);
        MarkStatusKeys(app, keyLine, {"ESC"}, 4, 7);
        console.SetColor(blackOnGrey);
        FillShadowed(console, 10, 12, 30, 22);
        console.SetColor(blackOnGrey);
        console.WriteAt(11, 31, "File Name ");
        const std::optional<std::string> typed = EnterText(console, 8, 11, 42, 0);
        if (!typed) {
            // Clears a name left from an earlier round whose overwrite was refused, so leaving
            // does not keep it as the current bet file.
            state.betFileName.clear();
            return std::nullopt;
        }
        // The field takes Backspace and extended keys as characters: only a plain name goes on.
        CheckPlainName(*typed);
        std::string name = ResolveName(app.folder, *typed + ".dmb");
        std::int32_t count = 0;
        // Count and stamp come from the same open file, which is closed before the question below,
        // so it is not held while the user thinks.
        FileStamp named;
        {
            RecordFile file = OpenRecordFile(app.folder, name);
            count = file.recordCount();
            named = file.Stamp();
            file.Close();
        }
        state.betFileName = name;
        // An existing file without records counts as free and is taken without asking.
        if (count == 0) return named;
        ErrorTone(console);
        ShowStatusColored(app, "File Exists.  Do You Wish To Overwrite It? (Y/N)", 14, 4);
        for (;;) {
            std::string key = console.WaitKey();
            if (keys::IsLetter(key, 'y')) {
                {
                    // The lock covers just the deletion and is released at the end of this block,
                    // before the function returns.
                    const FileLock lock(app.folder / name);
                    DeleteFile(app.folder / name);
                }
                // The stamp read above describes the file just deleted, so an empty one is
                // returned in its place.
                return FileStamp{};
            }
            // A refusal goes back to the name field; keys other than Y and N are ignored.
            if (keys::IsLetter(key, 'n')) break;
        }
    }
}

// The numbers step and its confirmation.
Step ChooseNumbers(App& app, const std::string& wheel, const WheelShape& shape, ChosenNumbers& chosen) {
    Console& console = app.console;
    ProgramState& state = app.state;
    // A large wheel gets a row for each position, 5, 8, 11 and 14; a small one has all its
    // positions side by side on row 12.
    const bool large = TotalAmount(shape) > smallPictureLimit;
    for (;;) {
        console.SetColor(whiteOnBlue);
        console.WriteAt(1, 9, std::string(21, ' '));
        console.SetColor(yellowOnBlue);
        console.WriteAt(1, 9, UpperCase(state.betFileName).substr(0, 21));
        ShowStatus(app, "");
        // The whole work area first, so no piece of the name box stays beside the picture.
        console.SetColor(whiteOnBlue);
        ClearArea(console, 1, 80, 3, 23);
        const int left = DrawWheelPicture(app, PicturePurpose::build, shape);
        console.SetColor(whiteOnBlue);
        console.WriteAt(1, 30, "WHEEL: ");
        console.SetColor(yellowOnBlue);
        // Drops the last four characters, the extension, and shows at most 44 of the rest; a name
        // of four characters or fewer shows as nothing.
        console.Write(UpperCase(wheel.substr(0, wheel.size() > 4 ? wheel.size() - 4 : 0)).substr(0, 44));

        // w is the column before the next digit. In a small picture with left = 10 and amounts 3
        // and 2, the digits go to columns 11, 14 and 17, then, after one extra column between
        // positions, to 21 and 24.
        int w = large ? 6 : left;
        bool restart = false;
        for (int p = 0; p < PositionsOf(shape) && !restart; ++p) {
            const int amount = AmountOf(shape, p);
            const int row = large ? 5 + 3 * p : 12;
            const int color = p % 2 == 0 ? 4 : 0;
            // The lists outlive a restart or a refused confirmation; digits left from the last
            // round would be turned down below as repeats.
            chosen[p].clear();
            for (int i = 1; i <= amount && !restart; ++i) {
                ShowStatus(app, "Enter The " + std::to_string(amount) + " Number(s) For Position " + "ABCD"[p]);
                for (;;) {
                    const auto digit =
                        AskDigit(console, {.row = row, .col = w + 1, .color = color, .keys = DigitKeys::anyKey});
                    // No digit means going back. In the first position that leads to the name
                    // step; in a later one all numbers are asked again from the first position,
                    // and restart carries this out through the nested loops.
                    if (!digit) {
                        if (p > 0) {
                            restart = true;
                            break;
                        }
                        console.SetColor(whiteOnBlue);
                        ClearArea(console, 1, 80, 3, 23);
                        return Step::name;
                    }
                    // A number once to a position.
                    if (std::find(chosen[p].begin(), chosen[p].end(), *digit) == chosen[p].end()) {
                        chosen[p].push_back(*digit);
                        break;
                    }
                    Beep(console);
                }
                w += 3;
            }
            w = large ? 6 : w + 1;
        }
        if (restart) continue;
        // If the numbers are not accepted, the loop redraws the picture and asks for all of them
        // again.
        if (AcceptRecord(app)) return Step::build;
    }
}
}  // namespace

// The shape of a wheel stands in the first four date characters of record 1. The first three must
// be 1 to 9, while the fourth may also be 0 or z: 5430 passes and 0543 does not.
bool HoldsWheelShape(const WheelRecord& first) {
    const auto& characters = first.dateText;
    for (int p = 0; p < 3; ++p)
        if (!InRange(characters[p], '1', '9')) return false;
    return InRange(characters[3], '0', '9') || characters[3] == 'z';
}

// Gives the shape once every line is known to fit it. An empty wheel fails as input past the end.
// With an amount of 5 in a position, the indexes 1 to 5 pass, and 6 or a blank fails as a
// subscript out of range.
WheelShape CheckWheel(const std::vector<WheelRecord>& lines) {
    if (lines.empty() || !HoldsWheelShape(lines.front())) throw Failure{failures::inputPastEnd};
    const WheelShape shape = DecodeWheelShape(lines.front());
    const int positions = PositionsOf(shape);
    for (const WheelRecord& line : lines)
        for (int p = 0; p < positions; ++p)
            if (!InRange(line.Position(p), '1', static_cast<char>('0' + AmountOf(shape, p))))
                throw Failure{failures::subscriptOutOfRange};
    return shape;
}

// Makes one ticket per wheel line, in the same order. With 3, 7 and 9 chosen for a position, index
// 2 becomes 7. Positions beyond the wheel's shape get index 0 and so a blank.
std::vector<BetRecord> MakeTickets(const std::vector<WheelRecord>& lines, const WheelShape& shape,
                                   const ChosenNumbers& chosen) {
    std::vector<BetRecord> tickets;
    tickets.reserve(lines.size());
    const int positions = PositionsOf(shape);
    for (const WheelRecord& line : lines) {
        BetRecord ticket = line;
        // A line marked as deleted in the wheel still makes an unmarked ticket, so the number of
        // tickets equals the number of lines.
        ticket.deleteMark = 0;
        for (int p = 0; p < 4; ++p) {
            const int index = p < positions ? line.Position(p) - '0' : 0;
            const auto& numbers = chosen[static_cast<size_t>(p)];
            // Index 0 names no number: the position stays blank.
            ticket.Position(p) =
                index >= 1 && index <= static_cast<int>(numbers.size()) ? numbers[static_cast<size_t>(index) - 1] : ' ';
        }
        tickets.push_back(ticket);
    }
    return tickets;
}

void BuildBets(App& app, const std::string& wheelFile) {
    Console& console = app.console;
    ProgramState& state = app.state;
    DrawTitleRow(console, {.label = "FILE:"});
    console.WriteAt(1, 55, " CREATE BETS WITH WHEEL");
    console.WriteAt(2, 3, doubleRule);
    ClearArea(console, 1, 80, 3, 23);

    std::vector<WheelRecord> lines;
    FileStamp wheelRead;
    {
        RecordFile wheel = OpenRecordFile(app.folder, wheelFile);
        lines = wheel.ReadRecords(1, wheel.recordCount());
        // Taken from the same open file as the lines, so the stamp belongs to what was read.
        wheelRead = wheel.Stamp();
        wheel.Close();
    }
    // Garbage in record 1 is no wheel at all: said so before anything is asked.
    if (!lines.empty() && !HoldsWheelShape(lines.front()))
        return ReportProblem(app, "Not A Wheel: Record 1 Holds No Shape");
    const WheelShape shape = CheckWheel(lines);

    ChosenNumbers chosen;
    // Starting with the name step ensures that named holds a stamp when the loop ends, which the
    // write below relies on.
    Step step = Step::name;
    std::optional<FileStamp> named;
    while (step != Step::build) {
        if (step == Step::name) {
            named = NameBetFile(app);
            if (!named) return;
        }
        step = ChooseNumbers(app, wheelFile, shape, chosen);
    }

    ShowStatusColored(app, "Building Bets... Wait!", 16, 7);
    // The whole file is put together in memory and its record count checked before the bet file is
    // touched.
    std::string bytes;
    bytes.reserve(lines.size() * recordSize);
    for (const BetRecord& ticket : MakeTickets(lines, shape, chosen)) AppendRecordBytes(bytes, ticket);
    CheckRecordCount(static_cast<std::int64_t>(lines.size()));
    // Written over the file as it was named, not over one another program made meanwhile, and
    // from the wheel as it was read, not one another program has redesigned since.
    ChangeAsShownFrom(app, FilePath(app.folder, wheelFile), wheelRead, FilePath(app.folder, state.betFileName), *named,
                      [&](const FileLock& lock) { WriteWholeFile(lock, bytes); });
}
