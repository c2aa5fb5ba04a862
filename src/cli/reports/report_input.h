// The eleven reports of the command line, by name, and what one run of a report works on.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"
#include "analysis/skip_trace.h"
#include "analysis/source_analysis.h"
#include "cli/record_range.h"

enum class ReportKind {
    masterChart,
    pairs,
    triples,
    quads,
    breakdown,
    ranking,
    skipTrace,
    hotRange,
    consecutiveHits,
    shadowing,
    sourceAnalysis,
};

struct ReportInfo {
    ReportKind kind;
    std::string_view name;
    // The option that picks the one choice a printout covers ("--target", "--mode", "--back"),
    // or empty.
    std::string_view choiceOption;
    std::string_view about;  // for --help
};

std::span<const ReportInfo> Reports();
const ReportInfo& InfoOf(ReportKind kind);
// The report named typed or by a prefix of no other report's name, in any case; a UsageError
// that lists the reports otherwise.
const ReportInfo& FindReport(std::string_view typed);

struct ReportInput {
    std::string fileName;  // as the printouts' headings name it
    RecordRange range;     // of the file's records
    // The range's first and last drawing as history counts them: the records of range, or
    // with --draw their places among the drawings of those draws, which history alone holds.
    RecordRange drawn;
    std::string draws;                // the draws --draw keeps ("evening"); empty for every drawing
    std::string firstDate, lastDate;  // of the range's first and last record, as stored
    // The drawings of the range; for shadowing from the record before it when there is one,
    // for source analysis from record 1, as the screens load them.
    PositionHistory history;
    bool threeNumbers = false;     // of the range itself
    std::vector<int> targets;      // pairs, triples, shadowing: 0 to 9, in the order they are written
    std::vector<TraceMode> modes;  // skip trace
    SourceScan scan;               // source analysis
};
