// The four record operations of the browser: edit, insert, delete and print, and the entry
// of one wheel line.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "records/record.h"

#include "files/file_kind.h"

struct App;
struct FileStamp;

// The browser's [E]DIT, [I]NSERT, [D]ELETE and [P]RINT.
enum class RecordOperation { edit, insert, remove, print };

// The operation on file, with its dialogue panel from boxColumn. Insert and delete replace the
// whole file in one step, so a failure leaves it as it was. shown is the stamp of the file as the
// browser showed it: a file another program has changed since is not changed (the status line
// says so).
void EditRecords(App& app, FileKind kind, const std::string& file, int boxColumn, RecordOperation operation,
                 const FileStamp& shown);

// The four indexes of a wheel line at row 13, each within the shape of the wheel file (its
// record 1), in a record with record 1's dateText; nullopt when the user left at position A.
std::optional<Record> EnterWheelLine(App& app, const std::string& wheelFile, int boxColumn);
