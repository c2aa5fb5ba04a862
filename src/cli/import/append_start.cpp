#include "cli/import/append_start.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "cli/import/drawing_dates.h"
#include "cli/import/source_lines.h"

namespace {
constexpr DrawName allDraws[] = {DrawName::morning, DrawName::midday, DrawName::afternoon, DrawName::evening,
                                 DrawName::night};

// How many draws of its day may come before and after a drawing; nullopt when nothing says.
struct Room {
    int before = 0;
    int after = 0;
};
std::optional<Room> RoomOf(const ImportedDrawing& drawing, const DaySlots& slots) {
    if (slots.columns > 1) return Room{drawing.column, slots.columns - 1 - drawing.column};
    if (drawing.draw.name == DrawName::none) return std::nullopt;
    Room room;
    auto count = [&](DrawName name) {
        room.before += name < drawing.draw.name;
        room.after += name > drawing.draw.name;
    };
    if (slots.draws.empty())
        for (DrawName name : allDraws) count(name);
    else
        for (DrawName name : std::set<DrawName>(slots.draws.begin(), slots.draws.end())) count(name);
    return room;
}

bool SameNumbers(const ImportedDrawing& drawing, const Record& record) {
    for (int p = 0; p < 4; ++p)
        if (drawing.numbers.digits[static_cast<size_t>(p)] != record.Position(p)) return false;
    return true;
}

// The drawings a day of this game has, when the history shows it: every whole day of the file
// and of the source (not the first or last of either, which may be cut) holds as many, and
// there are at least three such days. 0 when it does not show.
template <typename Drawings>
long DrawsPerDay(const GameFileDays& existing, const Drawings& drawings) {
    std::vector<long> runs;
    for (size_t at = 0; at != drawings.size();) {
        size_t next = at;
        while (next != drawings.size() && drawings[next].date == drawings[at].date) ++next;
        runs.push_back(static_cast<long>(next - at));
        at = next;
    }
    std::vector<long> counts;
    if (runs.size() > 2) counts.assign(runs.begin() + 1, runs.end() - 1);
    const size_t days = existing.innerDays() + counts.size();
    if (days < 3) return 0;
    const long each = existing.innerDays() > 0 ? existing.innerDrawings() : counts.front();
    if (each == 0 || std::any_of(counts.begin(), counts.end(), [&](long count) { return count != each; })) return 0;
    return each;
}

std::string NumbersOf(const Record& record) {
    std::string numbers;
    for (int p = 0; p < 4; ++p)
        if (record.Position(p) != noNumberMark) numbers += record.Position(p);
    return numbers;
}

// With the file's drawings of the day from the source's index s: no draw name twice in the day,
// and a drawing both hold named alike by both.
template <typename Drawings>
bool NamesFit(const DaySlots& slots, const Drawings& drawings, size_t lo, long m, long s, long k) {
    if (slots.fileNames.size() != static_cast<size_t>(k) || slots.columns > 1) return true;
    std::set<DrawName> seen;
    for (long p = std::min(s, 0L); p < std::max(s + k, m); ++p) {
        const DrawName fromFile =
            p - s >= 0 && p - s < k ? slots.fileNames[static_cast<size_t>(p - s)] : DrawName::none;
        const DrawName fromSource = p >= 0 && p < m ? drawings[lo + static_cast<size_t>(p)].draw.name : DrawName::none;
        if (fromFile != DrawName::none && fromSource != DrawName::none && fromFile != fromSource) return false;
        const DrawName name = fromFile != DrawName::none ? fromFile : fromSource;
        if (name != DrawName::none && !seen.insert(name).second) return false;
    }
    return true;
}

template <typename Drawings>
AppendStart FindStart(const GameFileDays& existing, const Drawings& drawings, const DaySlots& slots,
                      const std::string& gameName) {
    using std::chrono::year_month_day;
    using Outcome = AppendStart::Outcome;
    AppendStart start;
    if (existing.empty()) return start;
    const Record& last = existing.LastDay().back();
    const std::optional<year_month_day> lastDate = StoredDrawingDate(last);
    if (!lastDate) {
        start.outcome = Outcome::disagrees;
        start.reason = "its last record has no readable date (\"" + std::string(TrimBlanks(last.Date())) + "\")";
        return start;
    }
    // The file's drawings of its last day, and the source's of that day.
    const size_t held = existing.LastDay().size();
    const Record* file = existing.LastDay().data();
    auto partitionPoint = [&](size_t from, auto below) {
        size_t to = drawings.size();
        while (from < to) {
            const size_t mid = from + (to - from) / 2;
            if (below(drawings[mid].date))
                from = mid + 1;
            else
                to = mid;
        }
        return from;
    };
    const size_t lo = partitionPoint(0, [&](const year_month_day& date) { return date < *lastDate; });
    const size_t hi = partitionPoint(lo, [&](const year_month_day& date) { return date == *lastDate; });
    const bool fileEarlier = existing.size() > held, sourceEarlier = lo != 0, sourceLater = hi != drawings.size();
    const auto k = static_cast<long>(held), m = static_cast<long>(hi - lo);
    std::string fileEnd;
    for (size_t i = 0; i < held; ++i) fileEnd += (i == 0 ? "" : ", ") + NumbersOf(file[i]);
    if (m == 0) {
        // The source has the days around the file's last but not that day's drawings.
        if (sourceEarlier && sourceLater) {
            start.outcome = Outcome::disagrees;
            start.reason = "its last drawing (" + DateText(*lastDate) + ", " + NumbersOf(last) +
                           ") is not among the source's drawings of that day";
        }
        start.first = lo;
        return start;
    }
    const std::optional<Room> firstRoom = RoomOf(drawings[lo], slots), lastRoom = RoomOf(drawings[hi - 1], slots);
    const long perDay = DrawsPerDay(existing, drawings);

    // The file's first drawing of the day stands at the source's index s. Between -k and m the
    // two overlap. At -k the source begins after the file's last drawing, at m the file after
    // the source's last of the day: possible unless slots say otherwise, but never taken alone,
    // since no drawing would show it.
    std::set<long> counts;  // how many of the source's drawings of the day the file holds
    bool overlaps = false;  // at one s at least, drawings of both match
    for (long s = -k; s <= m; ++s) {
        if ((fileEarlier && s > 0) || (sourceEarlier && s < 0)) continue;
        if (sourceLater && s + k > m) continue;  // the file would hold draws the source passed over
        if (s < 0 && firstRoom && -s > firstRoom->before) continue;
        if (s + k > m && lastRoom && s + k - m > lastRoom->after) continue;
        if (perDay > 0 && std::max(s + k, m) - std::min(s, 0L) > perDay) continue;  // more than a day holds
        if (!NamesFit(slots, drawings, lo, m, s, k)) continue;
        bool matches = true;
        for (long j = std::max(0L, -s); j < k && j + s < m && matches; ++j)
            matches = SameNumbers(drawings[lo + static_cast<size_t>(j + s)], file[j]);
        if (!matches) continue;
        counts.insert(std::clamp(s + k, 0L, m));
        overlaps |= s != -k && s != m;
    }
    if (!overlaps) {
        start.outcome = Outcome::disagrees;
        start.reason = "its last drawings of " + DateText(*lastDate) + " (" + fileEnd +
                       ") do not match the source's drawings of that day";
        return start;
    }
    if (counts.size() > 1) {
        start.outcome = Outcome::unclear;
        std::string told;
        for (long count : counts)
            told += (told.empty() ? "" : count == *counts.rbegin() ? " or " : ", ") + std::to_string(count);
        start.reason = "cannot tell how many of these drawings of " + DateText(*lastDate) + " " + gameName +
                       " holds (" + told + "): it ends with " + fileEnd;
        for (auto d = lo + static_cast<size_t>(*counts.begin()); d != lo + static_cast<size_t>(*counts.rbegin()); ++d)
            start.lines.push_back(drawings[d].line);
        std::sort(start.lines.begin(), start.lines.end());
        return start;
    }
    start.first = lo + static_cast<size_t>(*counts.begin());
    return start;
}
}  // namespace

void GameFileDays::Add(const Record& record) {
    const std::optional<std::chrono::year_month_day> date = StoredDrawingDate(record);
    if (count > 0 && date != lastDate) {
        // The day that was last is done; the one before it, if not the first, is a whole day.
        if (days > 0) {
            if (inner == 0) innerCount = static_cast<long>(lastDay.size());
            innerSame &= innerCount == static_cast<long>(lastDay.size());
            ++inner;
        }
        ++days;
        lastDay.clear();
    }
    ++count;
    lastDate = date;
    lastDay.push_back(record);
}

AppendStart FindAppendStart(const std::vector<Record>& existing, const std::vector<ImportedDrawing>& drawings,
                            const DaySlots& slots, const std::string& gameName) {
    GameFileDays file;
    for (const Record& record : existing) file.Add(record);
    return FindStart(file, drawings, slots, gameName);
}

AppendStart FindAppendStart(const GameFileDays& existing, const ImportedDrawings& drawings, const DaySlots& slots,
                            const std::string& gameName) {
    return FindStart(existing, drawings, slots, gameName);
}
