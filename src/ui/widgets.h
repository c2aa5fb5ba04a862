// Small dialogue pieces every command uses: a prompt on the status line, the Enter-or-Esc
// question, the record range panel and the check of a typed record number.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

class Console;
struct App;

// statusText := text; ShowStatus; leaves 0 on 7 set for the field that follows.
void Prompt(App& app, std::string_view text);

// Waits for Enter (true) or Esc (false); other keys beep.
bool EnterOrEsc(App& app);
// The accept question of every record dialogue, then EnterOrEsc.
bool AcceptRecord(App& app);

// The grey box of a record range from column c on rows 7 to 15, with the "First" and "Last"
// "Record ......" labels; the numbers are typed at rows 10 and 13, column c + 9.
void DrawRangePanel(Console& console, int c);

// Digits typed into a record-number field read as a number in lo..hi, or nullopt; never
// wraps, whatever the length.
std::optional<std::int32_t> NumberInRange(std::string_view digits, std::int64_t lo, std::int64_t hi);
