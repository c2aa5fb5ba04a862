// Two reports as pictures in plain SVG, titled with the file and the range: the master chart
// as bars of each number's hits per position with the expected count marked, and the skip
// trace as a hit map (ten rows a position, one column a drawing, a mark where the number came).
#pragma once
#include <cstdint>
#include <ostream>

#include "cli/reports/report_input.h"

void WriteMasterChartSvg(std::ostream& out, const ReportInput& input);

// The most drawings a hit map shows; a longer range is refused.
constexpr std::int32_t hitMapMostDrawings = 10'000;
// The modes of input in turn (a position, or the summary as "any position").
void WriteSkipTraceSvg(std::ostream& out, const ReportInput& input);
