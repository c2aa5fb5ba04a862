// Consecutive hits: how often the number drawn in a position came up again in the same position
// in the very next drawing of the range.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"

struct App;
struct ReportInfo;

struct ConsecutiveCounts {
    std::array<std::array<std::int32_t, numberCount>, positionCount> repeats{};  // [p][numberIndex - 1]
    std::array<std::int32_t, numberCount> total{};                               // A to D together
};

// One pass over the range; the drawing after it and the one before it are never looked at.
ConsecutiveCounts CountConsecutiveHits(const PositionHistory& history);

// The printout, one text per line without its line end; the last line is the form feed.
std::vector<std::string> ConsecutiveHitsPrintout(const ConsecutiveCounts& counts, std::string_view fileName,
                                                 std::int32_t firstRecord, std::int32_t lastRecord);

// ANALYSIS [9] CONSECUTIVES, on the game file.
void ConsecutiveHitsReport(App& app, const std::string& gameFile);
extern const ReportInfo consecutiveHitsReport;
