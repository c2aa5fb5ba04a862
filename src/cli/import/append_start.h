// Where a new download continues a game file, so a later download of the same history adds
// only what the file lacks.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "cli/import/drawing_numbers.h"
#include "records/record.h"

struct AppendStart {
    bool agrees = true;
    std::size_t first = 0;  // the first of the drawings after the file's last record
    std::string reason;     // when the two disagree
};

// drawings are oldest first. The file's last record is found among them by its date and
// numbers; they disagree when they hold that date but not that drawing.
AppendStart FindAppendStart(const std::vector<Record>& existing, const std::vector<ImportedDrawing>& drawings);
