// Draw times as downloads write them: a draw name (Midday, Evening, Night), a clock time
// (12:29pm, 7:50 PM, 19:50) or both, and the order they give the drawings of one day.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// In the order of the day.
enum class DrawName : std::uint8_t { none, morning, midday, afternoon, evening, night };

// Case-blind: morning; midday, mid-day, mid, noon, day, M; afternoon; evening, eve, E; night,
// late. None for any other word.
DrawName DrawNameOf(std::string_view word);
// "Morning" .. "Night"; empty for none.
std::string_view DrawNameText(DrawName name);
// "morning, midday, afternoon, evening, night", for messages.
std::string_view DrawNameList();

bool IsMeridiem(std::string_view text);  // AM, PM, a.m., p.m.
// "7:50", "19:50", "19:50:00", "7:50 PM", "7:50pm": minutes after midnight. A meridiem given
// apart (the field after the time) is taken only when text carries none of its own.
std::optional<int> ClockMinutes(std::string_view text, std::string_view meridiem = {});

struct DrawTime {
    DrawName name = DrawName::none;
    std::int16_t clock = -1;  // minutes after midnight; -1 when none is written

    bool Known() const { return name != DrawName::none || clock >= 0; }
    // Where the drawing falls in its day: the clock, else the usual hour of its name.
    int OrderMinutes() const;
    bool operator==(const DrawTime&) const = default;
};

// One field: a name, a clock or a name and a clock ("Night 11:34pm").
std::optional<DrawTime> ReadDrawTime(std::string_view field);

// Both halves of a draw time written in two places (Night, 11:34pm): false when both give a
// name or both a clock.
bool MergeDrawTime(DrawTime& into, const DrawTime& more);

// "Night 11:34pm", "Midday", "19:50": for messages and the preview of an import.
std::string DrawTimeText(const DrawTime& time);
