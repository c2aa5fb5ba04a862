// The reports as pictures in plain SVG, built from their computed results, each titled with the
// game, the range and its dates. Every bar and mark carries its count in a <title>, shown when a
// pointer rests on it, and in data- attributes for a reader of the file. Each returns the <svg>
// element: SvgDocument makes it a file, and the dashboard writes it into its page.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "analysis/hot_range.h"
#include "analysis/master_chart.h"
#include "analysis/patterns.h"
#include "analysis/ranking.h"
#include "analysis/skip_trace.h"
#include "analysis/svg_writer.h"
#include "analysis/triples.h"

// Bars of each number's hits, a panel a position (three for a three-number game), all panels on
// one scale, the expected count (a tenth of the range) dashed across each.
std::string MasterChartSvg(const MasterChartStats& stats, bool threeNumbers, const PictureCaption& caption);

// One block of a hit map: a mode and its trace over the range.
struct TraceBlock {
    TraceMode mode;
    const SkipTrace* trace;
};
// The hit map: ten rows a block, one column a drawing, a mark where the number came; under it a
// date axis. years holds the year of each drawing of the range (0 when unknown, or empty when no
// year is known): a year's first drawing is marked where its label fits.
std::string SkipTraceSvg(std::span<const TraceBlock> blocks, std::int32_t drawings, std::span<const int> years,
                         const PictureCaption& caption);

// Per position, bars of the drawings since each number came with its expected gap marked; the
// numbers the report lists as due in red. One scale for all panels.
std::string HotRangeSvg(const HotRange& hot, bool threeNumbers, const PictureCaption& caption);

// The pairs of a target: a 10 by 10 heat map of the drawings holding the target with a pair
// number (rows) and a third number (columns), the count in every cell.
std::string PairsHeatMapSvg(const TriplesMatrix& matrix, const PictureCaption& caption);
// The maps of several targets in turn, two a row, all shaded on one scale; one target's alone.
std::string PairsHeatMapsSvg(std::span<const TriplesMatrix> matrices, const PictureCaption& caption);

// The forty number-position entries, most hits first, as bars with their rank.
std::string RankingSvg(const std::array<RankedEntry, rankedCount>& entries, const PictureCaption& caption);

// A panel a pattern table: a bar a class, its expected count marked on it.
std::string PatternsSvg(const Patterns& patterns, const PictureCaption& caption);

// One number (0 to 9) through the range: a row a position of the game and one for any
// position, a mark where it came, and the date axis.
std::string NumberTimelineSvg(const PositionHistory& history, int number, std::span<const int> years,
                              const PictureCaption& caption);
