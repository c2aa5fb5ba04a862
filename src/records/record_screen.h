// Pieces shared by the record screens: the frame with its column header, a record's listing
// line, the four-cell entry grid, the date and position fields, the accept question, the
// record range panel and the numbers of a wheel line.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/text.h"
#include "records/record.h"

class Console;
class FileLock;
struct FileStamp;
struct App;

// The frame of the add screen and the browser: "FILE: " and the file's name on row 1, the
// column header on row 2, rows 2-23 cleared and the double rule on row 23. The name stops at
// nameLastCol, before the next field of the screen (the add screen's is at column 25).
void DrawRecordFrame(App& app, std::string_view file, int nameLastCol = 24);

// "000042  03/07/5   1 2 3 4": number, date (or "None    " when showDate is false) and the
// positions, with a blank for the no-number mark.
std::string ListingLine(std::int64_t number, const Record& record, bool showDate);
// "A B C D" as listed and printed, a blank for the no-number mark.
std::string PositionsText(const Record& record);

// The double-line grid of four cells on rows top to top + 4 from column c, labels A-D on row
// top + 1, in 0 on 7.
void DrawEntryGrid(App& app, int c, int top = 10);

enum class WheelLineAnswer { typed, again, left };
// The four numbers of a wheel line on row, in the cells from column c + 3, each 1 to its
// position's amount in shape; D's cell is blanked when the shape has no D. typed puts them in
// record's positions; Esc at position A gives left, Esc at a later one again.
WheelLineAnswer AskWheelLine(App& app, const WheelShape& shape, int row, int c, Record& record);

enum class DateEntry { done, escAtMonth, escLater };
// The month, day and year fields on row 9 at columns c + 9, c + 12 and c + 15, with their
// checks; on done the record's dateText is "MM/DD/Y" or "MM/DD/YY".
DateEntry EnterDate(App& app, int c, Record& record);

// One position at row 13 after its prompt: a digit, or nullopt on Esc; anything else beeps
// and asks again. With empty, Enter on the empty cell blanks it and gives empty (EnterName
// takes the key); without, a key is required and shows in the cell before a beep (EnterText).
std::optional<char> EnterPosition(App& app, std::string_view prompt, int col, int color,
                                  std::optional<char> empty = std::nullopt);

// Makes change under the lock of the file path names when that file is still as the screen
// showed it (shown was stamped then) and returns true. When another program has changed it,
// nothing is written: once the lock is let go the status line says so and waits for a key,
// false comes back, and the screen shows the file again.
bool ChangeAsShown(App& app, const std::filesystem::path& path, const FileStamp& shown,
                   const std::function<void(const FileLock&)>& change);
// The same for a change made from another file, read when its stamp read was taken: that file
// is held under its lock too and must be as it was read.
bool ChangeAsShownFrom(App& app, const std::filesystem::path& source, const FileStamp& read,
                       const std::filesystem::path& path, const FileStamp& shown,
                       const std::function<void(const FileLock&)>& change);
// The same check and report before a dialogue starts on the file.
bool StillAsShown(App& app, const std::filesystem::path& path, const FileStamp& shown);
