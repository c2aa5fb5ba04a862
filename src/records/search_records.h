// The database search: a pattern of up to four numbers compared with every record of a range.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "records/record.h"

#include "files/file_kind.h"

struct App;

// A game or bet file, with the range panel and the pattern box from boxColumn. Returns on Esc at
// the first range prompt; only reads the file.
void SearchRecords(App& app, FileKind kind, const std::string& file, int boxColumn);

// The positions of record equal to pattern, as bits 0 (A) to 3 (D). A blank or the no-number
// mark in the pattern takes no part, and D is not compared for a three-number record.
unsigned MatchedPositions(const Record& pattern, const Record& record);
