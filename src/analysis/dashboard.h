// One page for a browser: the master chart, the skip-trace hit map, the hot range, the pairs of
// a target, the patterns and one number's timeline, each picture with the table behind it. A
// single self-contained file: no script, nothing fetched, the pictures written into the page.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "analysis/position_history.h"
#include "analysis/svg_writer.h"

struct DashboardChoices {
    // The target of the pairs heat map and the number of the timeline, 0 to 9; when not given,
    // the number with the most hits over all positions (the first of 1 to 9, 0 among equals).
    std::optional<int> target;
    std::optional<int> number;
};

// years: the year of each drawing of the range, or empty (see SkipTraceSvg).
std::string DashboardHtml(const PositionHistory& history, const PictureCaption& caption, std::span<const int> years,
                          const DashboardChoices& choices = {});
