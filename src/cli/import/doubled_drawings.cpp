#include "cli/import/doubled_drawings.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "cli/import/drawing_dates.h"

namespace {
// The draw a drawing belongs to within its column; -1 when the source names none.
int DrawOf(const ImportedDrawing& drawing) {
    if (drawing.draw.name != DrawName::none) return 10000 + static_cast<int>(drawing.draw.name);
    return drawing.draw.clock;
}

bool SameDrawing(const ImportedDrawing& a, const ImportedDrawing& b) {
    return a.draw == b.draw && a.numbers.digits == b.numbers.digits;
}

std::string Described(const ImportedDrawing& drawing) {
    std::string text = DrawTimeText(drawing.draw);
    return (text.empty() ? "" : text + " ") + std::string(NumbersText(drawing.numbers));
}

class DayChecker {
public:
    DayChecker(ImportedDrawings& drawings, std::span<const std::string> columnNames,
               const std::function<std::uint64_t(int)>& lineKey)
        : drawings(drawings), columnNames(columnNames), lineKey(lineKey), drop(drawings.size(), false) {}

    DoubledDrawings Check() {
        for (size_t begin = 0; begin < drawings.size();) {
            size_t end = begin + 1;
            while (end < drawings.size() && drawings.DateKey(end) == drawings.DateKey(begin)) ++end;
            if (end - begin > 1) {
                // The day's drawings read once: a day is looked at many times over.
                day.clear();
                for (size_t i = begin; i < end; ++i) day.push_back(drawings[i]);
                dayBegin = begin;
                CheckDay(begin, end);
            }
            begin = end;
        }
        if (dropped) drawings.KeepIf([&](size_t i) { return !drop[i]; });
        std::sort(repeatedLines.begin(), repeatedLines.end());
        result.duplicates =
            static_cast<int>(std::unique(repeatedLines.begin(), repeatedLines.end()) - repeatedLines.begin());
        std::sort(result.conflicts.begin(), result.conflicts.end(),
                  [](const Conflict& a, const Conflict& b) { return a.lines.front() < b.lines.front(); });
        return std::move(result);
    }

private:
    bool Timed(const ImportedDrawing& drawing) const { return columnNames.size() > 1 || DrawOf(drawing) != -1; }

    void Refuse(const std::vector<size_t>& refused, std::string reason) {
        Conflict conflict;
        for (size_t i : refused) {
            drop[i] = dropped = true;
            conflict.lines.push_back(D(i).line);
        }
        std::sort(conflict.lines.begin(), conflict.lines.end());
        conflict.reason = std::move(reason);
        result.conflicts.push_back(std::move(conflict));
    }

    // Whether every drawing of the day is a draw of its own, in the order of the day: the days of
    // a download, a few drawings each, are told so without sorting.
    bool Plain(size_t begin, size_t end) const {
        if (end - begin > 8) return false;
        for (size_t i = begin; i < end; ++i) {
            if (!Timed(D(i))) return false;
            for (size_t k = begin; k < i; ++k)
                if (D(k).column == D(i).column && DrawOf(D(k)) == DrawOf(D(i))) return false;
            if (i > begin && D(i).draw.name < D(i - 1).draw.name) return false;
        }
        return true;
    }

    // The drawings order[from, to) of one draw.
    template <typename Date>
    void Draw(size_t from, size_t to, bool timed, const Date& date) {
        group.clear();
        for (size_t k = from; k < to; ++k) group.push_back(order[k].second);
        if (!timed) {
            Refuse(group,
                   "the same line twice on " + date() + " and no draw time to tell a repeat from two drawings alike");
            return;
        }
        const ImportedDrawing& one = D(group.front());
        if (std::all_of(group.begin(), group.end(), [&](size_t k) { return SameDrawing(D(k), one); })) {
            // The repeat that comes first in the source stays.
            size_t first = group.front();
            for (size_t k : group) first = D(k).line < D(first).line ? k : first;
            for (size_t k : group)
                if (k != first) {
                    drop[k] = dropped = true;
                    repeatedLines.push_back(D(k).line);
                }
            return;
        }
        std::sort(group.begin(), group.end(), [&](size_t a, size_t b) { return D(a).line < D(b).line; });
        std::string reason = "different drawings for one draw of " + date();
        if (columnNames.size() > 1) reason += " in " + columnNames[static_cast<size_t>(one.column)];
        constexpr size_t described = 4;
        for (size_t k = 0; k < std::min(group.size(), described); ++k)
            reason += (k == 0 ? ": " : ", ") + Described(D(group[k]));
        if (group.size() > described) reason += " and " + std::to_string(group.size() - described) + " more";
        Refuse(group, reason);
    }

    void CheckDay(size_t begin, size_t end) {
        if (Plain(begin, end)) return;
        auto date = [&] { return DateText(D(begin).date); };
        size_t timed = 0;
        for (size_t i = begin; i < end; ++i) timed += Timed(D(i));
        if (timed != 0 && timed != end - begin) {
            std::vector<size_t> all;
            for (size_t i = begin; i < end; ++i) all.push_back(i);
            Refuse(all, "drawings of " + date() + " with and without a draw time");
            return;
        }
        // The drawings of one draw side by side, each draw's in the day's order: sorted by the
        // draw, or without draw times by the numbers and the line, so a day of many drawings
        // costs no more than its sorting.
        auto key = [&](size_t i) {
            const ImportedDrawing& d = D(i);
            if (timed != 0) return Key(static_cast<std::uint64_t>(d.column), static_cast<std::uint32_t>(DrawOf(d)));
            std::uint64_t numbers = 0;
            for (char digit : d.numbers.digits) numbers = numbers << 8 | static_cast<unsigned char>(digit);
            return Key(numbers, lineKey(d.line));
        };
        order.clear();
        for (size_t i = begin; i < end; ++i) order.push_back({key(i), i});
        std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t at = 0; at < order.size();) {
            size_t next = at + 1;
            while (next < order.size() && order[next].first == order[at].first) ++next;
            if (next - at > 1) Draw(at, next, timed != 0, date);
            at = next;
        }
        // In clock order the names must come in the order of the day.
        size_t previous = end;
        for (size_t i = begin; i < end; ++i) {
            if (drop[i] || D(i).draw.name == DrawName::none) continue;
            if (previous != end && D(i).draw.name < D(previous).draw.name) {
                Refuse({previous, i}, "draw names and clock times give " + date() +
                                          " two orders: " + Described(D(previous)) + ", " + Described(D(i)));
                previous = end;
                continue;
            }
            previous = i;
        }
    }

    // The drawing i of the day being checked.
    const ImportedDrawing& D(size_t i) const { return day[i - dayBegin]; }

    ImportedDrawings& drawings;
    std::vector<ImportedDrawing> day;
    size_t dayBegin = 0;
    std::span<const std::string> columnNames;
    const std::function<std::uint64_t(int)>& lineKey;
    std::vector<bool> drop;
    bool dropped = false;
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    std::vector<std::pair<Key, size_t>> order;  // of the day being checked: a draw's key, a drawing
    std::vector<size_t> group;                  // drawings of one draw
    std::vector<int> repeatedLines;             // a line of several drawings may repeat more than one
    DoubledDrawings result;
};
}  // namespace

DoubledDrawings DropDoubledDrawings(ImportedDrawings& drawings, std::span<const std::string> columnNames,
                                    const std::function<std::uint64_t(int line)>& lineKey) {
    return DayChecker(drawings, columnNames, lineKey).Check();
}
