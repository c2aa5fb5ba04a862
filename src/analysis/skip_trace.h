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
struct ReportInfo;

enum class TraceMode { positionA, positionB, positionC, positionD, summary };

// "POSITION A" .. "POSITION D", "SUMMARY   ".
std::string_view TraceModeName(TraceMode mode);

struct NumberTrace {
    std::int64_t hits = 0;  // records it was hit in: one skip each
    std::int32_t last = 0;  // drawings after the last hit
    float average = 0;      // mean of the skips above 0; 1 when there are none
    bool Hit() const { return hits > 0; }
};

// The trace of one mode over the drawings of a range. The numbers' hits, LAST and AVG come from
// one pass; the skips themselves are read from the drawings when they are shown or printed, so
// even a long range holds no list of them. Borrows the history, which must outlive it.
class SkipTrace {
public:
    // In summary mode a record with the number in several positions is one hit.
    SkipTrace(const PositionHistory& history, TraceMode mode);
    SkipTrace(PositionHistory&& history, TraceMode mode) = delete;  // it would not outlive the trace

    std::array<NumberTrace, numberCount> numbers;  // [numberIndex - 1]

    // The skips of the number from its hit `from` (counted from 0) on, at most count of them, in
    // record order: each the drawings before that hit since the one before it (or since the
    // range's first record).
    std::vector<std::int32_t> Skips(int numberIndex, std::int64_t from, std::int64_t count) const;

private:
    // The records start..start + 63 of the range that hold value, as bits from bit 0.
    std::uint64_t HitMask(std::int32_t start, PositionValue value) const;
    const PositionHistory* history;
    int fromPosition, toPosition;
    // Per block of the range: each value's hits before it, and the offset of its last hit
    // before it (-1 for none), so a skip deep in a trace is found without a walk from the start.
    struct Block {
        std::array<std::int64_t, 10> hitsBefore{};
        std::array<std::int32_t, 10> lastBefore{};
    };
    std::vector<Block> blocks;
};

// No screen, no files.
inline SkipTrace ComputeSkipTrace(const PositionHistory& history, TraceMode mode) { return {history, mode}; }
SkipTrace ComputeSkipTrace(PositionHistory&& history, TraceMode mode) = delete;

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
// The rows of one screen page from start, rows 3 to 22 (a number's first row may fall on 23);
// only the numbers' hits decide them.
TracePage LayoutTracePage(const std::array<NumberTrace, numberCount>& numbers, TracePlace start);

// The whole printout, a line at a time, on pages of at most 66 lines.
void SkipTracePrintout(const SkipTrace& trace, TraceMode mode, std::string_view fileName, std::int32_t firstRecord,
                       std::int32_t lastRecord, const PrintLine& out);
// The same lines gathered; "\f" is the form feed's line.
std::vector<std::string> SkipTracePrintout(const SkipTrace& trace, TraceMode mode, std::string_view fileName,
                                           std::int32_t firstRecord, std::int32_t lastRecord);

// ANALYSIS [7] SKIP TRACE, on the game file.
void SkipTraceReport(App& app, const std::string& gameFile);
extern const ReportInfo skipTraceReport;
