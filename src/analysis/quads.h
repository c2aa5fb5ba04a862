// The quads report: every four-number combination drawn more than once in the range, whatever
// the order of its numbers, with the number of drawings that gave it; 60 to a page.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/position_history.h"

struct App;
struct ReportInfo;

struct QuadEntry {
    std::array<PositionValue, positionCount> numbers;  // ascending
    std::int32_t count;                                // 2 or more
};
// The repeated combinations in the order of their earliest drawing in the range.
std::vector<QuadEntry> ComputeQuads(const PositionHistory& history);

constexpr int quadsPerPage = 60;
// Pages of the list: never an empty one behind a full last page, one page when nothing repeats.
int QuadPageCount(size_t entries);

// The printout: one text per line without its line end, and "\f" for a form feed sent alone.
std::vector<std::string> QuadsPrintout(const std::vector<QuadEntry>& entries, std::int32_t firstRecord,
                                       std::int32_t lastRecord);

// ANALYSIS [4] QUADS, on the game file; refuses a three-number game.
void QuadsReport(App& app, const std::string& gameFile);
extern const ReportInfo quadsReport;
