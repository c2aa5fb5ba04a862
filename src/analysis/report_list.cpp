/*
 * Gathers the separately defined report descriptions into one fixed table, through which callers
 * reach each report's functions. Two small helpers serve those functions: one passes finished
 * lines to a line sink in order, the other takes a picture's caption from a run's input.
 */
#include "analysis/report_list.h"

#include "analysis/breakdown.h"
#include "analysis/consecutive_hits.h"
#include "analysis/hot_range.h"
#include "analysis/master_chart.h"
#include "analysis/number_pairing.h"
#include "analysis/number_shadowing.h"
#include "analysis/patterns.h"
#include "analysis/quads.h"
#include "analysis/ranking.h"
#include "analysis/skip_trace.h"
#include "analysis/source_analysis_screen.h"
#include "analysis/triples.h"

std::span<const ReportInfo> Reports() {
    // Made on first use, after every report's own description.
    static const ReportInfo reports[] = {
        masterChartReport, pairsReport,    triplesReport,         quadsReport,     breakdownReport,      rankingReport,
        skipTraceReport,   hotRangeReport, consecutiveHitsReport, shadowingReport, sourceAnalysisReport, patternsReport,
    };
    // The span points into the static array, so it stays valid after the return.
    return reports;
}

void PrintLines(const std::vector<std::string>& lines, const PrintLine& out) {
    for (const std::string& line : lines) out(line);
}

PictureCaption CaptionOf(const ReportInput& input) {
    return {input.fileName, input.range.first, input.range.last, input.firstDate, input.lastDate};
}
