// The range of drawings a command works on, as a player names it: record numbers (--first,
// --last), the latest drawings (--recent) or dates (--since, --until: a date, today, yesterday
// or -Nd, N days back, in local time). One option may name the start and one the end; without
// them the range is the whole file.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/draw_selection.h"
#include "cli/option_reader.h"
#include "records/record_file.h"
#include "records/record_range.h"

constexpr std::array<OptionSpec, 5> rangeOptions = {{
    WithValue("first"),
    WithValue("last"),
    WithValue("recent"),
    WithValue("since"),
    WithValue("until"),
}};

struct RangeRequest {
    std::optional<std::int32_t> first;
    std::optional<std::int32_t> last;
    std::optional<std::int32_t> recent;  // the last N drawings up to the end
    std::optional<std::chrono::year_month_day> since;
    std::optional<std::chrono::year_month_day> until;
};

// The local date of a moment.
std::chrono::year_month_day LocalDate(std::chrono::system_clock::time_point moment);

// A date as --since and --until take it: a written date (ReadDate), or "today", "yesterday"
// or "-Nd" (N days before today), case-blind.
std::optional<std::chrono::year_month_day> ReadRangeDate(std::string_view text, std::chrono::year_month_day today);

// The range options among args, dates counted from args.now; a UsageError for a value that is
// no record number or date, and for two options naming the start (or the end).
RangeRequest ReadRange(const ReadArguments& args);

// The records of file (named fileName in messages) the request selects. --since starts at the
// first record dated that day or later, --until ends at the last dated that day or earlier
// (records whose date cannot be read are passed over). With draws named, --recent counts only
// the records they keep (KeepsRecord), and a range that keeps none is refused. --recent past
// the start of the file takes all there is, with a note on notes. A CommandError when the
// range runs past the file or selects nothing.
RecordRange FindRange(const RangeRequest& request, RecordFile& file, const std::string& fileName, std::ostream& notes,
                      const DrawLabels& labels = {}, const DrawSelection& draws = {});
