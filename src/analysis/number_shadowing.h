// Number shadowing: for a target number, which numbers stood in the same position in the
// drawing just before and just after each drawing of it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"

struct App;
struct ReportInfo;

// Counts by position (0 = A .. 3 = D) and neighbouring value 0..9.
struct ShadowCounts {
    std::array<std::array<std::int32_t, 10>, positionCount> before{};
    std::array<std::array<std::int32_t, 10>, positionCount> after{};
};

// The counts of every target 0..9, so choosing a target only looks them up.
struct ShadowingStats {
    std::array<ShadowCounts, 10> byTarget{};  // [target value]
};

// One pass over the drawings. history holds the range from firstRecord, or from the record
// before it, which then serves as the BEFORE neighbour of firstRecord.
ShadowingStats ComputeShadowing(const PositionHistory& history, std::int32_t firstRecord);

// The printout for one target, one text per line without its line end.
std::vector<std::string> ShadowingPrintout(const ShadowCounts& counts, int target, std::string_view fileName,
                                           std::int32_t firstRecord, std::int32_t lastRecord);

// ANALYSIS [0] SHADOWING, on the game file.
void NumberShadowingReport(App& app, const std::string& gameFile);
extern const ReportInfo shadowingReport;
