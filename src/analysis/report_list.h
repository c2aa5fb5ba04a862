// The reports of the ANALYSIS menu and of the command line, each described once by its own file:
// the menu, the report names, the help and the text, table and picture writers all go over
// this one list.
#pragma once
#include <cstdint>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"
#include "analysis/printout.h"
#include "analysis/skip_trace.h"
#include "analysis/source_analysis.h"
#include "analysis/svg_writer.h"
#include "analysis/table.h"
#include "records/record_range.h"

struct App;

// What one run of a report works on away from the screen.
struct ReportInput {
    std::string fileName;  // as the printouts' headings name it
    RecordRange range;
    std::string firstDate, lastDate;  // of the range's first and last record, as stored
    // The drawings of the range, from recordsBefore records before it as far as there are any.
    PositionHistory history;
    bool threeNumbers = false;     // of the range itself
    std::vector<int> targets;      // target choice: 0 to 9, in the order they are written
    std::vector<TraceMode> modes;  // mode choice
    SourceScan scan;               // back choice
    // The year of each drawing of the range (0 where its date is unreadable), for the date axis
    // of a picture; empty when not read.
    std::vector<int> years;
};

// A picture's title: the file, the range and its dates.
PictureCaption CaptionOf(const ReportInput& input);

// What a printout covers one of, as the screen asks for it: a target number (0 to 9), a trace
// mode (a position or the summary), or the distances back of a source analysis.
enum class ReportChoice { none, target, mode, back };

// Records before the range that a report reads: all of them, back to record 1.
constexpr std::int32_t everyRecordBefore = std::numeric_limits<std::int32_t>::max();

struct ReportPicture {
    void (*write)(std::ostream& out, const ReportInput& input) = nullptr;  // nullptr: no picture
    // For the help, and for refusing a range longer than mostDrawings (0: any length).
    std::string_view about = {};
    std::int32_t mostDrawings = 0;
};

struct ReportInfo {
    std::string_view menuText = {};  // "[1] MASTER CHART"
    std::string_view name = {};      // "master-chart" on the command line
    std::string_view about = {};     // one line of the report --help list
    ReportChoice choice = ReportChoice::none;
    std::int32_t recordsBefore = 0;
    // Why it refuses a game with the three-number mark in any drawing it reads; empty when it
    // takes one.
    std::string_view threeNumberRefusal = {};
    // nullptr for a report of the command line only, which the menu leaves out.
    void (*screen)(App& app, const std::string& gameFile) = nullptr;
    // The columns and rows of the numbers, and any fields of the run beyond the file and range.
    Table (*table)(const ReportInput& input) = nullptr;
    // The lines its print key prints, for each choice of the input in turn; "\f" is a form feed.
    void (*printout)(const ReportInput& input, const PrintLine& out) = nullptr;
    ReportPicture picture = {};
};

// In menu order, the reports of the command line only at the end.
std::span<const ReportInfo> Reports();

// Hands each line to out, for the printouts made whole.
void PrintLines(const std::vector<std::string>& lines, const PrintLine& out);
