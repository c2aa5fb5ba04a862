// The ranking report: the forty pairs of a number and a position, most hits first.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"

struct App;
struct ReportInfo;

struct RankingStats {
    std::array<std::array<std::int32_t, 10>, positionCount> hits{};  // [position][value 0..9]
};

// One pass over the drawings; noNumber and values outside 0..9 count for nothing.
RankingStats ComputeRanking(const PositionHistory& history);

constexpr int rankedCount = 10 * positionCount;

struct RankedEntry {
    int value = 0;     // 0..9
    int position = 0;  // 0 = A .. 3 = D
    std::int32_t rank = 0;
    std::int32_t hits = 0;
};

// Most hits first; equal hits share a rank and keep the order 1..9, 0 and within a number
// A..D. Ranks are dense: the next lower count gets the next rank.
std::array<RankedEntry, rankedCount> RankEntries(const RankingStats& stats);

std::vector<std::string> RankingPrintout(const std::array<RankedEntry, rankedCount>& entries, std::string_view fileName,
                                         std::int32_t firstRecord, std::int32_t lastRecord);

// ANALYSIS [6] RANKING, on the game file.
void RankingReport(App& app, const std::string& gameFile);
extern const ReportInfo rankingReport;
