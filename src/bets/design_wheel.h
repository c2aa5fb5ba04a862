// WHEELS [3] DESIGN: naming a new wheel file, its shape in record 1 and the formula's lines.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "records/record.h"

struct App;

// The command: a new wheel file named in a box at column 30, its shape, then its lines. Returns
// the new file's name once it is named, nullopt when the user left the name.
std::optional<std::string> DesignNewWheel(App& app);

// Asks the four amounts in a grid at column c and writes the shape as record 1 of wheelFile;
// returns that record. nullopt, and nothing is written, when the user left at the first amount.
std::optional<Record> DesignWheel(App& app, const std::string& wheelFile, int c);

// The line loop: each accepted line goes over record 1 (the first) or behind the last record.
void EnterWheelFormula(App& app, const std::string& wheelFile);

// One line: the picture, the entry box at entryColumn (set to 30, or 50 for the large picture)
// and the indexes, in a record with record 1's dateText; nullopt when the user left at A.
std::optional<Record> EnterFormulaTicket(App& app, const std::string& wheelFile, int& entryColumn,
                                         std::int32_t ticketNumber);
