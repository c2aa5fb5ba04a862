// Drawings a download holds twice, and drawings of one day that contradict each other: a repeat
// is dropped, a contradiction refused, since either would change every report.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cli/import/imported_drawings.h"

struct Conflict {
    std::vector<int> lines;  // ascending
    std::string reason;
};

struct DoubledDrawings {
    int duplicates = 0;  // lines dropped as repeats
    std::vector<Conflict> conflicts;
};

// drawings are in order: by date, column, then the time of day. One draw of a day is one draw
// name, else one clock time, else one of the chosen columns (when columnNames holds more than
// one). An exact repeat of a draw is dropped, keeping the line that comes first; different
// drawings for one draw are refused, as are days where some drawings have a draw time and some
// not, days whose draw names and clock times give two orders, and the same line twice on a day
// without draw times (a repeat or two drawings alike). Refused drawings leave drawings.
// lineKey gives a key of a line of the source that is equal for lines that read alike.
DoubledDrawings DropDoubledDrawings(ImportedDrawings& drawings, std::span<const std::string> columnNames,
                                    const std::function<std::uint64_t(int line)>& lineKey);
