// Game, bet and wheel records as CSV: a header row, then one row per record.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_kind.h"
#include "records/record.h"

// Games and bets: record number, date (empty for bets), A to
// D; wheels: the shape from record 1 first ("322" for amounts 3, 2, 2 and no D), then the
// same. "A" (and a blank) in D is an empty field. Bytes outside ASCII go out as UTF-8.
std::string ExportCsv(const std::vector<Record>& records, FileKind kind);
