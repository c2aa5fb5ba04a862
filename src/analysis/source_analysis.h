// Source analysis: how often the drawing a given number of records back (the source) held the
// same number in the same position as a scanned drawing, totalled per distance.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"
#include "analysis/printout.h"

// What the prompt box asked for: distances nearestBack..farthestBack, scanned records
// firstRecord..lastRecord.
struct SourceScan {
    std::int32_t nearestBack = 1;
    std::int32_t farthestBack = 1;
    std::int32_t firstRecord = 1;
    std::int32_t lastRecord = 1;

    std::int32_t scanCount() const { return lastRecord - firstRecord + 1; }
    std::int32_t distanceCount() const { return farthestBack - nearestBack + 1; }
};

// Positions A, B and C that agree, plus D when the scanned drawing has a D and it agrees.
// file holds the drawings from its firstRecord on; both records must lie in it.
int PairHits(const PositionHistory& file, std::int32_t scanned, std::int32_t source);

// The matches per distance, [g - nearestBack]; a source before record 1 is skipped.
// file must hold records 1..lastRecord.
std::vector<std::int32_t> SourceBackTotals(const PositionHistory& file, const SourceScan& scan);

struct SourceSummary {
    SourceScan scan;
    std::vector<std::int32_t> backTotal;  // [g - nearestBack]
    std::int64_t combinedTotal = 0;
    // The distances by total, most first; equal totals put the smaller distance first.
    std::vector<std::int32_t> mostToLeast;
};
SourceSummary SummariseSources(const SourceScan& scan, std::vector<std::int32_t> backTotal);
inline SourceSummary SummariseSources(const PositionHistory& file, const SourceScan& scan) {
    return SummariseSources(scan, SourceBackTotals(file, scan));
}

struct SourceRow {
    std::int32_t back = 0;
    std::int32_t total = 0;
    float average = 0;  // matches per scanned record
    float percent = 0;  // share of all matches; 0 when there are none
};
SourceRow MakeSourceRow(const SourceSummary& summary, std::int32_t back);
// Matches per scanned record over all distances together.
float CombinedAverage(const SourceSummary& summary);

// "LAST 3 GAMES" or "LAST 1 TO 5 GAMES".
std::string GamesBackText(std::int32_t nearestBack, std::int32_t farthestBack);

// One row of the detailed listing.
struct DetailRow {
    std::int32_t back = 0;
    std::int32_t source = 0;
    int hits = 0;
    std::int32_t total = 0;  // the distance's total after this pair
    float hitAverage = 0;
    float runningAverage = 0;
};

// The detailed listing, computed a row at a time as it is shown.
class DetailedScan {
public:
    DetailedScan(const PositionHistory& file, const SourceScan& scan);
    // The next scanned record, or nullopt after the last.
    std::optional<std::int32_t> NextRecord();
    // The next pair of the current scanned record, or nullopt when it has no source left.
    std::optional<DetailRow> NextPair();
    const std::vector<std::int32_t>& Totals() const { return backTotal; }

private:
    const PositionHistory& file;
    SourceScan scan;
    std::vector<std::int32_t> backTotal;
    std::int32_t scanned;
    std::int32_t back;
};

// "RECORDS 5 - 10 ": the scanned records as the summary's heading gives them.
std::string ScannedRecordsText(std::int32_t first, std::int32_t last);
// lead, the combined average in "###.###" and " hits per record scanned   ": the summary's
// closing line.
std::string ClosingLine(std::string_view lead, const SourceSummary& summary);

// The printed summary a line at a time, on pages of 66 lines.
void SourceAnalysisPrintout(const SourceSummary& summary, std::string_view fileName, const PrintLine& out);
// The same lines gathered; "\f" is the form feed's line.
std::vector<std::string> SourceAnalysisPrintout(const SourceSummary& summary, std::string_view fileName);
