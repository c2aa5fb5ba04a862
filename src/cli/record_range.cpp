#include "cli/record_range.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "cli/command_errors.h"
#include "cli/import/drawing_dates.h"

namespace {
using std::chrono::year_month_day;

// Dates are read a block of records at a time, from either end.
constexpr std::int32_t dateBlock = 4096;

std::string Records(std::int32_t count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

// The first record from start on in direction step (1 or -1) whose readable date passes test;
// 0 when none does.
template <class Test>
std::int32_t FindDated(RecordFile& file, std::int32_t start, int step, Test test) {
    const std::int32_t count = file.recordCount();
    std::vector<char> bytes;
    for (std::int32_t at = start; at >= 1 && at <= count;) {
        const std::int32_t n = step > 0 ? std::min(dateBlock, count - at + 1) : std::min(dateBlock, at);
        const std::int32_t low = step > 0 ? at : at - n + 1;
        bytes.resize(static_cast<size_t>(n) * recordSize);
        file.ReadRecordBytes(low, n, bytes.data());
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t record = step > 0 ? low + i : at - i;
            Record r;
            std::copy_n(bytes.data() + static_cast<size_t>(record - low) * recordSize, r.dateText.size(),
                        r.dateText.begin());
            if (const auto date = StoredDrawingDate(r); date && test(*date)) return record;
        }
        at += step * n;
    }
    return 0;
}
}  // namespace

RangeRequest ReadRange(const ReadArguments& args) {
    RangeRequest request;
    auto record = [&](std::string_view option) -> std::optional<std::int32_t> {
        auto value = args.Value(option);
        if (!value) return std::nullopt;
        return static_cast<std::int32_t>(WholeNumber(option, *value, 1, maxRecordCount));
    };
    auto date = [&](std::string_view option) -> std::optional<year_month_day> {
        auto value = args.Value(option);
        if (!value) return std::nullopt;
        auto read = ReadDate(*value);
        if (!read)
            throw UsageError{std::string(option) + " takes a date (MM/DD/YYYY, YYYY-MM-DD, DD.MM.YYYY ...), not \"" +
                             *value + "\""};
        return read;
    };
    request.first = record("--first");
    request.last = record("--last");
    request.recent = record("--recent");
    request.since = date("--since");
    request.until = date("--until");
    const int starts = request.first.has_value() + request.recent.has_value() + request.since.has_value();
    if (starts > 1) throw UsageError{"--first, --recent and --since each set the start of the range: give one"};
    if (request.last && request.until) throw UsageError{"--last and --until each set the end of the range: give one"};
    return request;
}

RecordRange FindRange(const RangeRequest& request, RecordFile& file, const std::string& fileName) {
    const std::int32_t count = file.recordCount();
    if (count == 0) throw CommandError{fileName + ": the file holds no records"};
    RecordRange range{1, count};
    if (request.last) {
        if (*request.last > count)
            throw CommandError{fileName + ": --last " + std::to_string(*request.last) +
                               " runs past the file, which holds " + Records(count)};
        range.last = *request.last;
    } else if (request.until) {
        const auto until = *request.until;
        range.last = FindDated(file, count, -1, [&](const year_month_day& d) { return d <= until; });
        if (range.last == 0)
            throw CommandError{fileName + ": no drawing on or before " + DateText(until) + ", the range is empty"};
    }
    if (request.first) {
        if (*request.first > count)
            throw CommandError{fileName + ": --first " + std::to_string(*request.first) +
                               " runs past the file, which holds " + Records(count)};
        range.first = *request.first;
    } else if (request.recent) {
        if (*request.recent > range.last)
            throw CommandError{fileName + ": --recent " + std::to_string(*request.recent) + " runs past the file: " +
                               Records(range.last) + " up to record " + std::to_string(range.last)};
        range.first = range.last - *request.recent + 1;
    } else if (request.since) {
        const auto since = *request.since;
        range.first = FindDated(file, 1, 1, [&](const year_month_day& d) { return d >= since; });
        if (range.first == 0)
            throw CommandError{fileName + ": no drawing on or after " + DateText(since) + ", the range is empty"};
    }
    if (range.first > range.last)
        throw CommandError{fileName + ": the range selects nothing (record " + std::to_string(range.first) +
                           " to record " + std::to_string(range.last) + ")"};
    return range;
}
