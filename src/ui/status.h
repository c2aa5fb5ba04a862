// The status line on row 24, the two tones and the error report.
#pragma once
#include <initializer_list>
#include <string_view>

class Console;
struct App;

// The column at which a text is centred on the status line, halves to even.
int StatusColumn(std::string_view text);
// text centred on row 24 in 0 on 7 over columns 3-78; leaves 15 on 1 set. The state's
// statusText then holds it. A text of 80 characters or more throws failure 5.
void ShowStatus(App& app, std::string_view text);
void ShowStatusColored(App& app, std::string_view text, int fg, int bg);
// As ShowStatus, blanking all 80 columns.
void ShowStatusWide(App& app, std::string_view text);

// After a status routine has shown text: each name is rewritten in fg on bg over its "[name]"
// in text (found without regard to case, in order), so "[ENTER]" shows "Enter" and "[Esc]"
// shows "ESC" in the key's colours. Leaves 15 on 1 set.
void MarkStatusKeys(App& app, std::string_view text, std::initializer_list<std::string_view> names, int fg, int bg);

// The refusal beep: 500 Hz for 0.25 tick.
void Beep(Console& console);
// Sounded before a warning in 14 on 4: 2000 Hz for 5 ticks.
void ErrorTone(Console& console);

// Shows the failure's message upper-cased with "... PRESS A KEY" in 14 on 4 and waits for a key;
// a number without a message builds on the text the status line showed last. Never fails
// itself: a text too long for the line is cut.
void ReportError(App& app, int errorNumber);
// The same report for a message of the program's own ("File Changed By Another Program").
void ReportProblem(App& app, std::string_view message);
