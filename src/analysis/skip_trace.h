// The skip trace: for each number, the drawings it stayed away between its hits, the drawings
// since its last hit and its average skip, for one position or for all four together.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"
#include "analysis/printout.h"

struct App;

enum class TraceMode { positionA, positionB, positionC, positionD, summary };

// "POSITION A" .. "POSITION D", "SUMMARY   ".
std::string_view TraceModeName(TraceMode mode);

struct NumberTrace {
    std::vector<std::int32_t> skips;  // one per hit, in record order
    std::int32_t last = 0;            // drawings after the last hit
    float average = 0;                // mean of the skips above 0; 1 when there are none
    bool Hit() const { return !skips.empty(); }
};

struct SkipTrace {
    std::array<NumberTrace, numberCount> numbers;  // [numberIndex - 1]
};

// One pass over the drawings; in summary mode a record with the number in several positions is
// one hit. No screen, no files.
SkipTrace ComputeSkipTrace(const PositionHistory& history, TraceMode mode);

// Where the screen trace stands: a number and a row of it. Rows 0 .. RowsOf - 1 hold its skips
// (13 a row), row RowsOf is the separator under it.
struct TracePlace {
    int numberIndex = 1;
    std::int64_t row = 0;
    bool operator==(const TracePlace&) const = default;
};
std::int64_t RowsOf(const NumberTrace& number);

struct TracePage {
    struct Line {
        int screenRow;
        TracePlace place;
    };
    std::vector<Line> lines;
    bool endsTrace = false;  // the separator under the number 0 is on it
    TracePlace next;         // where the next page starts, unless the trace ended
};
// The rows of one screen page from start, rows 3 to 22 (a number's first row may fall on 23).
TracePage LayoutTracePage(const SkipTrace& trace, TracePlace start);

// The whole printout, a line at a time, on pages of at most 66 lines.
void SkipTracePrintout(const SkipTrace& trace, TraceMode mode, std::string_view fileName, std::int32_t firstRecord,
                       std::int32_t lastRecord, const PrintLine& out);
// The same lines gathered; "\f" is the form feed's line.
std::vector<std::string> SkipTracePrintout(const SkipTrace& trace, TraceMode mode, std::string_view fileName,
                                           std::int32_t firstRecord, std::int32_t lastRecord);

// ANALYSIS [7] SKIP TRACE, on the current game file.
void SkipTraceReport(App& app);
