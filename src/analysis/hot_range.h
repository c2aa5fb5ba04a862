// The hot range: for each position the five numbers whose current absence is closest to the
// average interval between their hits over the range.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"

struct App;
struct ReportInfo;

struct HotRangeCounts {
    std::int32_t hits = 0;
    std::int32_t expectedGap = 0;  // the range over the hits (at least 1), halves to even
    std::int32_t drawsSince = 0;   // drawings after the latest hit; the whole range without one
};

struct HotRange {
    std::array<std::array<HotRangeCounts, numberCount>, positionCount> counts{};  // [p][numberIndex - 1]
    // Five number indexes per position, nearest first, equal distances in the order 1..9, 0;
    // empty for D in a three-number game.
    std::array<std::vector<int>, positionCount> lists;
};

// One pass over the drawings; no screen, no files.
HotRange ComputeHotRange(const PositionHistory& history);

// The whole printout, one text per line without its line end; "\f" is the form feed's line.
std::vector<std::string> HotRangePrintout(const HotRange& hot, std::string_view fileName, std::int32_t firstRecord,
                                          std::int32_t lastRecord);

// ANALYSIS [8] HOT RANGE, on the game file.
void HotRangeReport(App& app, const std::string& gameFile);
extern const ReportInfo hotRangeReport;
