/*
 * Turns the range options into a first and last record number in two steps. ReadRange checks the
 * options by themselves, without a file, and refuses two that set the same end. FindRange then
 * settles them against the file: the end first, because --recent counts back from it, then the
 * start, then the checks that the range is not empty. Dates are searched record by record through
 * FindDated, since the file is not assumed to be in date order.
 */
#include "cli/record_range.h"

#include <time.h>
#include <algorithm>
#include <iterator>
#include <ostream>
#include <vector>

#include "cli/command_errors.h"
#include "cli/escaped.h"
#include "cli/import/drawing_dates.h"
#include "console/text.h"

namespace {
using std::chrono::year_month_day;

// Dates are read a block of records at a time, from either end.
constexpr std::int32_t dateBlock = 4096;

std::string Records(std::int32_t count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

// The first record from start on in direction step (1 or -1) whose readable date passes test;
// 0 when none does.
template <class Test>
std::int32_t FindDated(RecordFile& file, std::int32_t start, int step, Test test) {
    // Reads a block, tests its records in the direction of the search and moves on by a block; a
    // start outside the file gives 0 at once.
    const std::int32_t count = file.recordCount();
    std::vector<char> bytes;
    for (std::int32_t at = start; at >= 1 && at <= count;) {
        // The block is cut at the end of the file it runs towards, and low is its lowest record in
        // both directions. Going back from record 5000, n is 4096 and low is 905; the next block
        // starts at 904 and takes the rest.
        const std::int32_t n = step > 0 ? std::min(dateBlock, count - at + 1) : std::min(dateBlock, at);
        const std::int32_t low = step > 0 ? at : at - n + 1;
        bytes.resize(static_cast<size_t>(n) * recordSize);
        file.ReadRecordBytes(low, n, bytes.data());
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t record = step > 0 ? low + i : at - i;
            Record r;
            // Only the date is filled in, from the first bytes of the record; the other fields of
            // r stay unset for StoredDrawingDate.
            std::copy_n(bytes.data() + static_cast<size_t>(record - low) * recordSize, r.dateText.size(),
                        r.dateText.begin());
            if (const auto date = StoredDrawingDate(r); date && test(*date)) return record;
        }
        at += step * n;
    }
    return 0;
}
}  // namespace

year_month_day LocalDate(std::chrono::system_clock::time_point moment) {
    const time_t seconds = std::chrono::system_clock::to_time_t(moment);
    struct tm local {};
    localtime_r(&seconds, &local);
    // struct tm counts years from 1900 and months from 0.
    return year_month_day{std::chrono::year{local.tm_year + 1900},
                          std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                          std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::optional<year_month_day> ReadRangeDate(std::string_view text, year_month_day today) {
    const std::string word = LowerCase(text);
    // -1 means the text is none of the relative forms and goes to ReadDate as it was written.
    std::int64_t back = -1;
    if (word == "today") back = 0;
    if (word == "yesterday") back = 1;
    // -Nd: up to five digits, some 270 years.
    if (word.size() >= 3 && word.size() <= 7 && word.front() == '-' && word.back() == 'd' &&
        std::all_of(word.begin() + 1, word.end() - 1, [](char c) { return c >= '0' && c <= '9'; }))
        back = std::stoll(word.substr(1, word.size() - 2));
    if (back < 0) return ReadDate(text);
    // Counting in sys_days carries over months and leap years: one day before 2024-03-01 is
    // 2024-02-29.
    return year_month_day{std::chrono::sys_days{today} - std::chrono::days{back}};
}

RangeRequest ReadRange(const ReadArguments& args) {
    RangeRequest request;
    // Taken once, so that --since and --until count from the same day even if midnight passes
    // meanwhile.
    const year_month_day today = LocalDate(args.now);
    auto record = [&](std::string_view option) -> std::optional<std::int32_t> {
        auto value = args.Value(option);
        if (!value) return std::nullopt;
        return static_cast<std::int32_t>(WholeNumber(option, *value, 1, maxRecordCount));
    };
    auto date = [&](std::string_view option) -> std::optional<year_month_day> {
        auto value = args.Value(option);
        if (!value) return std::nullopt;
        auto read = ReadRangeDate(*value, today);
        if (!read)
            throw UsageError{std::string(option) +
                             " takes a date (MM/DD/YYYY, YYYY-MM-DD, DD.MM.YYYY ..., today, yesterday, -Nd), not \"" +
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

RecordRange FindRange(const RangeRequest& request, RecordFile& file, const std::string& fileName, std::ostream& notes,
                      const DrawLabels& labels, const DrawSelection& draws) {
    const std::int32_t count = file.recordCount();
    if (count == 0) throw CommandError{fileName + ": the file holds no records"};
    RecordRange range{1, count};
    if (request.last) {
        if (*request.last > count)
            throw CommandError{fileName + ": --last " + std::to_string(*request.last) +
                               " runs past the file, which holds " + Records(count)};
        range.last = *request.last;
    } else if (request.until) {
        // The search runs from the end and stops at the first match, so later dates may remain
        // inside the range. With records dated May 1, May 9 and May 3, --until May 4 ends at
        // record 3 and keeps May 9.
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
        // Counted back from the end of the range, over the records kept.
        std::int32_t found = 0;
        // found rises only for kept records. With all kept, an end at 10 and --recent 3, the loop
        // stops at 8. When it runs out of records, at is 0 and the start becomes 1.
        std::int32_t at = range.last;
        for (; at >= 1; --at)
            if (KeepsRecord(labels, draws, at) && ++found == *request.recent) break;
        // With nothing found there is no note; the check of the draws at the end then refuses the
        // range.
        if (at < 1 && found > 0) {
            notes << "quorvane: " << Escaped(fileName) << ": --recent " << *request.recent
                  << " reaches past the start of the file: taking all " << found
                  << (draws.All() ? "" : " " + DrawsText(draws)) << (found == 1 ? " drawing" : " drawings")
                  << (range.last < count ? " up to record " + std::to_string(range.last) : std::string()) << "\n";
        }
        range.first = std::max(at, 1);
    } else if (request.since) {
        const auto since = *request.since;
        range.first = FindDated(file, 1, 1, [&](const year_month_day& d) { return d >= since; });
        if (range.first == 0)
            throw CommandError{fileName + ": no drawing on or after " + DateText(since) + ", the range is empty"};
    }
    // Reached by options that are each valid but cross, such as --first 20 with --last 10, or a
    // --since that matches only after the end.
    if (range.first > range.last)
        throw CommandError{fileName + ": the range selects nothing (record " + std::to_string(range.first) +
                           " to record " + std::to_string(range.last) + ")"};
    // Only looks for one kept record. The range itself is not narrowed to it, so callers must
    // still pass over the records the draws leave out.
    if (!draws.All()) {
        std::int32_t n = range.first;
        while (n <= range.last && !KeepsRecord(labels, draws, n)) ++n;
        if (n > range.last)
            throw CommandError{fileName + ": no " + DrawsText(draws) + " drawing in the range (record " +
                               std::to_string(range.first) + " to record " + std::to_string(range.last) + ")"};
    }
    return range;
}
