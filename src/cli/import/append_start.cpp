#include "cli/import/append_start.h"

#include <algorithm>
#include <optional>

#include "cli/import/drawing_dates.h"
#include "cli/import/source_lines.h"

AppendStart FindAppendStart(const std::vector<Record>& existing, const std::vector<ImportedDrawing>& drawings) {
    using std::chrono::year_month_day;
    AppendStart start;
    if (existing.empty()) return start;
    const Record& last = existing.back();
    const std::optional<year_month_day> lastDate = StoredDrawingDate(last);
    if (!lastDate) {
        start.agrees = false;
        start.reason = "its last record has no readable date (\"" + std::string(TrimBlanks(last.Date())) + "\")";
        return start;
    }
    // How many drawings of that day the file already holds.
    size_t sameDay = 0;
    for (auto r = existing.rbegin(); r != existing.rend() && StoredDrawingDate(*r) == lastDate; ++r) ++sameDay;
    auto lo = std::partition_point(drawings.begin(), drawings.end(),
                                   [&](const ImportedDrawing& d) { return d.date < *lastDate; });
    auto hi = std::partition_point(lo, drawings.end(), [&](const ImportedDrawing& d) { return d.date == *lastDate; });
    auto matches = [&](const ImportedDrawing& d) {
        for (int p = 0; p < 4; ++p)
            if (d.numbers.digits[static_cast<size_t>(p)] != last.Position(p)) return false;
        return true;
    };
    if (lo == hi) {
        start.first = static_cast<size_t>(hi - drawings.begin());
        return start;
    }
    // Of equal drawings on one day, the one at the file's count for that day, else the latest.
    auto found = drawings.end();
    if (static_cast<size_t>(hi - lo) >= sameDay && matches(*(lo + static_cast<long>(sameDay) - 1)))
        found = lo + static_cast<long>(sameDay) - 1;
    else
        for (auto d = lo; d != hi; ++d)
            if (matches(*d)) found = d;
    if (found == drawings.end()) {
        std::string numbers;
        for (int p = 0; p < 4; ++p)
            if (last.Position(p) != noNumberMark) numbers += last.Position(p);
        start.agrees = false;
        start.reason = "its last drawing (" + DateText(*lastDate) + ", " + numbers +
                       ") is not among the source's drawings of that day";
        return start;
    }
    start.first = static_cast<size_t>(found - drawings.begin()) + 1;
    return start;
}
