// WHEELS [3] DESIGN: naming a new wheel file, its shape in record 1 and the formula's lines.
#pragma once
#include <cstdint>
#include <optional>

#include "records/record.h"

struct App;

// The command: a new wheel file named in a box at column 30, its shape, then its lines.
void DesignNewWheel(App& app);

// Asks the four amounts in a grid at column c and writes the shape as record 1 of
// currentFileName; returns that record. nullopt, and nothing is written, when the user left at
// the first amount.
std::optional<Record> DesignWheel(App& app, int c);

// The line loop: each accepted line goes over record 1 (the first) or behind the last record.
void EnterWheelFormula(App& app);

// One line: the picture, the entry box at entryColumn (set to 30, or 50 for the large picture)
// and the indexes, in a record with record 1's dateText; nullopt when the user left at A.
std::optional<Record> EnterFormulaTicket(App& app, int& entryColumn, std::int32_t ticketNumber);
