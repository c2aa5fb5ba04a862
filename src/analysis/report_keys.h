// The keys of a report once it is shown: the target panel, the two key loops and the key line.
#pragma once
#include <functional>
#include <string_view>

class Console;
struct App;

// The panel under the table of a report that answers one target at a time: the frame on rows
// 16 to 23 with its rule at row 20, the lines on choosing a target and on printing at rows 21
// and 22, and the key line of the digits, P and Esc. Rows 17 to 19 are left for the report's
// notes. Leaves 15 on 1 set.
void DrawTargetPanel(App& app);

// The keys of a report that answers one target at a time: a digit shows that target, "P"
// prints what is shown (once a target is), Esc returns; other keys beep.
void ViewTargets(App& app, const std::function<void(int target)>& show, const std::function<void()>& print);

// The keys of a report with nothing to choose: "P" prints, Esc returns; other keys beep.
void ViewPrintable(App& app, const std::function<void()>& print);

// Drops the keys typed ahead, so a key pressed during a long count is not taken as an answer.
void DiscardTypedKeys(Console& console);

// The legend on the status line, each key name between "[" and "]" again in 4 on 7.
// Leaves 15 on 1 set.
void ShowKeyLine(App& app, std::string_view legend);
