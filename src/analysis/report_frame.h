// The loop every report runs: its title, the record-range prompt, the file read with the
// working marker on row 1, and the report's own view, until Esc at the prompt.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "analysis/position_history.h"
#include "analysis/report_screen.h"

struct App;

struct ReportSteps {
    std::string_view title;
    int nameColumn = nameBehindTitle;
    // On the status line while the file is read; empty leaves the prompt's line there.
    std::string_view workingMessage = {};
    // Computes, shows and reads the report's keys for the range asked for; returns on Esc. The
    // history is released when it returns.
    std::function<void(App&, const std::string& gameFile, const PositionHistory&, RecordRange)> view;
    // Written at row 1, column 60, where the range will stand, while the range is asked for.
    std::string_view rangeLabel = {};
    // Drawn once the prompt box is gone, while the file is read; ShowRangeAndWorking when empty.
    std::function<void(App&, RecordRange)> opening = {};
    // Records before the range that are read too (for a report that looks at the drawing
    // before the first); the history then starts at the earlier record, never before record 1.
    std::int32_t recordsBefore = 0;
};
// Title, range prompt, loading and the view, again and again until Esc at the prompt.
void ReportLoop(App& app, const std::string& gameFile, const ReportSteps& report);
