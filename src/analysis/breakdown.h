// The breakdown report: even and odd numbers and the average value, per position and over all.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"

struct App;
struct ReportInfo;

// Columns of the report: positions A to D, then all of them together.
constexpr int breakdownColumns = positionCount + 1;
constexpr int allColumn = positionCount;

struct BreakdownStats {
    std::int32_t rangeSize = 0;
    // Position D of the range's first drawing decides whether D is counted at all.
    bool hasPositionD = false;
    std::array<std::int32_t, breakdownColumns> even{};
    std::array<std::int32_t, breakdownColumns> odd{};
    // For ALL: the sum of each drawing's numbers over the range.
    std::array<std::int64_t, breakdownColumns> valueSum{};
};

// One pass over the drawings; no screen, no files.
BreakdownStats ComputeBreakdown(const PositionHistory& history);

// One column as shown and printed.
struct BreakdownFigures {
    std::int32_t even = 0;
    float evenPercent = 0;  // ALL: divided again by the number of positions counted
    std::int32_t odd = 0;
    float oddPercent = 0;
    float average = 0;
};
BreakdownFigures MakeBreakdownFigures(const BreakdownStats& stats, int column);

std::vector<std::string> BreakdownPrintout(const BreakdownStats& stats, std::string_view fileName,
                                           std::int32_t firstRecord, std::int32_t lastRecord);

// ANALYSIS [5] BREAKDOWN, on the game file.
void BreakdownReport(App& app, const std::string& gameFile);
extern const ReportInfo breakdownReport;
