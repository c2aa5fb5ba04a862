// The four record operations of the browser: edit, insert, delete and print, and the entry
// of one wheel line.
#pragma once
#include <optional>
#include <string_view>

#include "records/record.h"

struct App;

// operation "e", "i", "d" or "p" on app.state.currentFileName of kind "game", "bet" or
// "wheel", with its dialogue panel from boxColumn. Insert and delete replace the whole file in
// one step, so a failure leaves it as it was. Delete and print keep their range in
// app.state.firstRecord and lastRecord.
void EditRecords(App& app, std::string_view kind, int boxColumn, char operation);

// The four indexes of a wheel line at row 13, each within the wheel's shape (record 1 of
// app.state.currentFileName), in a record with record 1's dateText; nullopt when the user left
// at position A.
std::optional<Record> EnterWheelLine(App& app, int boxColumn);
