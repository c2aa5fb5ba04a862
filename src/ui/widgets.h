// Small dialogue pieces every command uses: a prompt on the status line, the Enter-or-Esc
// question and the record range panel.
#pragma once
#include <string_view>

class Console;
struct App;

// ShowStatus(text), then 0 on 7 set for the field that follows.
void Prompt(App& app, std::string_view text);

// Waits for Enter (true) or Esc (false); other keys beep.
bool EnterOrEsc(App& app);
// The accept question of every record dialogue, then EnterOrEsc.
bool AcceptRecord(App& app);

// The grey box of a record range from column c on rows 7 to 15, with the "First" and "Last"
// "Record ......" labels; the numbers are typed at rows 10 and 13, column c + 9.
void DrawRangePanel(Console& console, int c);
