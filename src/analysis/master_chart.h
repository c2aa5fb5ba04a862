// The master chart: how often each number came up in each position, how long it stays away,
// the shortest and longest of its absences, and a summary over the four positions.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"

struct App;
struct ReportInfo;

// One number in one position (or in the summary) over the range.
struct ChartCounts {
    std::int64_t hits = 0;   // the summary's total reaches four times the range
    std::int32_t since = 0;  // drawings after the latest hit; the whole range without one
    std::int32_t low = 0;    // shortest and longest closed gap; both 0 without a hit
    std::int32_t high = 0;
};

struct MasterChartStats {
    std::int32_t rangeSize = 0;
    std::array<std::array<ChartCounts, numberCount>, positionCount> positions{};  // [p][numberIndex - 1]
    // Hits summed over A to D; since and low the smallest of the four, high the largest.
    std::array<ChartCounts, numberCount> summary{};
};

// One pass over the drawings; no screen, no files.
MasterChartStats ComputeMasterChart(const PositionHistory& history);

enum class ChartPage { positionA, positionB, positionC, positionD, summary };

// A row as shown and printed; the summary counts against four times the range.
struct ChartRow {
    std::int64_t hits = 0;
    float hitPercent = 0;
    std::int64_t misses = 0;
    float missPercent = 0;
    float frequency = 0;  // drawings per hit, 0 without hits
    std::int32_t since = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::string_view status;
};
ChartRow MakeChartRow(const MasterChartStats& stats, ChartPage page, int numberIndex);

// "IN RANGE", "   UNDER" or "    OVER".
std::string_view RangeStatus(std::int32_t since, std::int32_t low, std::int32_t high);

// The ten number indexes by hits on the page, most first; equal hits keep the order 1..9, 0.
std::array<int, numberCount> HotColdOrder(const MasterChartStats& stats, ChartPage page);

// The whole printout, page after page in number order, one text per line without its line end.
std::vector<std::string> MasterChartPrintout(const MasterChartStats& stats, std::string_view fileName,
                                             std::int32_t firstRecord, std::int32_t lastRecord);

// ANALYSIS [1] MASTER CHART, on the game file.
void MasterChart(App& app, const std::string& gameFile);
extern const ReportInfo masterChartReport;
