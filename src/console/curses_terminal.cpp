#include "console/curses_terminal.h"
CursesTerminal::CursesTerminal() {}
CursesTerminal::~CursesTerminal() {}
void CursesTerminal::Present(const Screen&) {}
std::string CursesTerminal::PollKey() { return ""; }
std::string CursesTerminal::WaitKey(int) { return "\x1b"; }
void CursesTerminal::Tone(int, double, bool) {}
std::chrono::milliseconds CursesTerminal::Now() { return {}; }
