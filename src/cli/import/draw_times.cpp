/*
 * Turns the draw names and clock times of a source into DrawTime values, and such values back into
 * text. ReadDrawTime goes by the first character: a digit sends the whole field to ClockMinutes,
 * anything else to DrawNameOf, and a field that is no name alone is split at its first blank and
 * given to both. Text that does not fit comes back as nullopt or DrawName::none, and the caller
 * decides what that means. The functions share only the constant table of names, which gives a
 * name its text and its place among clock times.
 */
#include "cli/import/draw_times.h"

#include <array>
#include <cstdio>

#include "cli/import/source_lines.h"
#include "console/text.h"

namespace {
struct NameText {
    DrawName name;
    std::string_view text;
    int usualMinutes;  // orders a name against clock times of the same day
};

// DrawName::none has no row, so the lookups below fall through to an empty text or to -1 for it; a
// new name needs a row here.
constexpr NameText names[] = {
    {DrawName::morning, "Morning", 9 * 60},      {DrawName::midday, "Midday", 12 * 60},
    {DrawName::afternoon, "Afternoon", 15 * 60}, {DrawName::evening, "Evening", 19 * 60},
    {DrawName::night, "Night", 22 * 60},
};

bool IsAm(std::string_view text) { return EqualsIgnoringCase(text, "am") || EqualsIgnoringCase(text, "a.m."); }
bool IsPm(std::string_view text) { return EqualsIgnoringCase(text, "pm") || EqualsIgnoringCase(text, "p.m."); }
}  // namespace

DrawName DrawNameOf(std::string_view word) {
    // Asked of every draw-time field, most of them numbers and clock times.
    if (word.empty() || word.size() > 9 || IsDigit(word[0])) return DrawName::none;
    // Holds the longest word known, "afternoon"; the size check above keeps the loop inside it, so
    // a longer word means raising both numbers.
    char lower[9];
    for (size_t i = 0; i < word.size(); ++i) lower[i] = LowerAscii(word[i]);
    const std::string_view w(lower, word.size());
    using enum DrawName;
    switch (w.size()) {
        case 1: return w == "m" ? midday : w == "e" ? evening : none;
        case 3: return w == "mid" || w == "day" ? midday : w == "eve" ? evening : none;
        case 4: return w == "noon" ? midday : w == "late" ? night : none;
        case 5: return w == "night" ? night : none;
        case 6: return w == "midday" ? midday : none;
        case 7: return w == "morning" ? morning : w == "mid-day" ? midday : w == "evening" ? evening : none;
        case 9: return w == "afternoon" ? afternoon : none;
        default: return none;
    }
}

std::string_view DrawNameText(DrawName name) {
    for (const NameText& entry : names)
        if (entry.name == name) return entry.text;
    return {};
}

std::string_view DrawNameList() { return "morning, midday, afternoon, evening, night"; }

bool IsMeridiem(std::string_view text) { return IsAm(text) || IsPm(text); }

std::optional<int> ClockMinutes(std::string_view text, std::string_view meridiem) {
    text = TrimBlanks(text);
    size_t i = 0;
    // Reads at most so many digits from i on, leaves i after them and returns how many it read, so
    // that a caller can tell "7:5" from "7:05".
    auto number = [&](size_t most, int& value) {
        const size_t start = i;
        for (value = 0; i < text.size() && i - start < most && IsDigit(text[i]); ++i)
            value = value * 10 + text[i] - '0';
        return i - start;
    };
    int h = 0, minutes = 0, seconds = 0;
    if (number(2, h) == 0 || i == text.size() || text[i++] != ':') return std::nullopt;
    if (number(2, minutes) != 2 || minutes > 59) return std::nullopt;
    if (i < text.size() && text[i] == ':' && (++i, number(2, seconds) != 2)) return std::nullopt;
    if (i < text.size()) {
        // A meridiem given apart allows nothing after the time, and a digit here is one too many,
        // as in "7:505".
        if (!meridiem.empty() || IsDigit(text[i])) return std::nullopt;
        meridiem = TrimBlanks(text.substr(i));
    }
    if (meridiem.empty()) return h <= 23 ? std::optional<int>(h * 60 + minutes) : std::nullopt;
    // "pm", "PM", "p.m." and the same with a.
    const char half = LowerAscii(meridiem[0]);
    const std::string_view m = meridiem.substr(1);
    if ((half != 'a' && half != 'p') || !(EqualsIgnoringCase(m, "m") || EqualsIgnoringCase(m, ".m.")) || h < 1 ||
        h > 12)
        return std::nullopt;
    // Hour 12 counts as 0 before the half day is added: 12:29pm is (0 + 12) * 60 + 29 = 749, and
    // 12:05am is 5.
    return (h % 12 + (half == 'p' ? 12 : 0)) * 60 + minutes;
}

int DrawTime::OrderMinutes() const {
    if (clock >= 0) return clock;
    for (const NameText& entry : names)
        if (entry.name == name) return entry.usualMinutes;
    return -1;
}

std::optional<DrawTime> ReadDrawTime(std::string_view field) {
    field = TrimBlanks(field);
    DrawTime time;
    if (field.empty()) return std::nullopt;
    if (IsDigit(field[0])) {
        auto clock = ClockMinutes(field);
        if (!clock) return std::nullopt;
        time.clock = *clock;
        return time;
    }
    // A failed lookup leaves the name at none, and the field is then tried as a name and a clock:
    // "Night 11:34pm" gives night and 23 * 60 + 34 = 1414.
    if ((time.name = DrawNameOf(field)) != DrawName::none) return time;
    const size_t blank = field.find_first_of(" \t");
    if (blank == std::string_view::npos) return std::nullopt;
    time.name = DrawNameOf(field.substr(0, blank));
    auto clock = ClockMinutes(field.substr(blank + 1));
    if (time.name == DrawName::none || !clock) return std::nullopt;
    time.clock = *clock;
    return time;
}

bool MergeDrawTime(DrawTime& into, const DrawTime& more) {
    // Tested before anything is written, so into is unchanged on false. Two equal names or two
    // equal clocks are refused as well.
    if ((into.name != DrawName::none && more.name != DrawName::none) || (into.clock >= 0 && more.clock >= 0))
        return false;
    if (more.name != DrawName::none) into.name = more.name;
    if (more.clock >= 0) into.clock = more.clock;
    return true;
}

std::string DrawTimeText(const DrawTime& time) {
    std::string text(DrawNameText(time.name));
    if (time.clock >= 0) {
        const int h = time.clock / 60, m = time.clock % 60;
        char clock[16];
        // Hours 0 and 12 are both written as 12: clock 0 gives "12:00am", 750 "12:30pm" and 1190
        // "7:50pm".
        std::snprintf(clock, sizeof clock, "%d:%02d%s", h % 12 == 0 ? 12 : h % 12, m, h < 12 ? "am" : "pm");
        if (!text.empty()) text += ' ';
        text += clock;
    }
    return text;
}
