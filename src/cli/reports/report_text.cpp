#include "cli/reports/report_text.h"

#include <string>
#include <vector>

#include "analysis/breakdown.h"
#include "analysis/consecutive_hits.h"
#include "analysis/hot_range.h"
#include "analysis/master_chart.h"
#include "analysis/number_pairing.h"
#include "analysis/number_shadowing.h"
#include "analysis/quads.h"
#include "analysis/ranking.h"
#include "analysis/triples.h"

namespace {
void Write(std::ostream& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // A page break on paper, nothing on a screen or in a file.
        if (line == "\f") continue;
        out << line << '\n';
    }
}
}  // namespace

void WriteReportText(std::ostream& out, ReportKind kind, const ReportInput& input) {
    const PositionHistory& history = input.history;
    const std::string& name = input.fileName;
    const std::int32_t first = input.range.first;
    const std::int32_t last = input.range.last;
    switch (kind) {
        case ReportKind::masterChart:
            Write(out, MasterChartPrintout(ComputeMasterChart(history), name, first, last));
            break;
        case ReportKind::pairs: {
            const DrawingTally tally = TallyDrawings(history);
            for (int target : input.targets)
                Write(out, NumberPairingPrintout(ComputeNumberPairing(tally, target), first, last));
            break;
        }
        case ReportKind::triples: {
            const DrawingTally tally = TallyDrawings(history);
            for (int target : input.targets) Write(out, TriplesPrintout(ComputeTriples(tally, target), first, last));
            break;
        }
        case ReportKind::quads: Write(out, QuadsPrintout(ComputeQuads(history), first, last)); break;
        case ReportKind::breakdown: Write(out, BreakdownPrintout(ComputeBreakdown(history), name, first, last)); break;
        case ReportKind::ranking:
            Write(out, RankingPrintout(RankEntries(ComputeRanking(history)), name, first, last));
            break;
        case ReportKind::skipTrace:
            // Line by line: a long trace is never held whole.
            for (TraceMode mode : input.modes)
                SkipTracePrintout(ComputeSkipTrace(history, mode), mode, name, first, last, [&](std::string_view line) {
                    if (line != "\f") out << line << '\n';
                });
            break;
        case ReportKind::hotRange: Write(out, HotRangePrintout(ComputeHotRange(history), name, first, last)); break;
        case ReportKind::consecutiveHits:
            Write(out, ConsecutiveHitsPrintout(CountConsecutiveHits(history), name, first, last));
            break;
        case ReportKind::shadowing: {
            const ShadowingStats stats = ComputeShadowing(history, input.drawn.first);
            for (int target : input.targets)
                Write(out, ShadowingPrintout(stats.byTarget[static_cast<size_t>(target)], target, name, first, last));
            break;
        }
        case ReportKind::sourceAnalysis:
            Write(out, SourceAnalysisPrintout(SummariseSources(history, input.scan), name));
            break;
    }
}
