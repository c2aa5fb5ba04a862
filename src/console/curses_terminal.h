// The real terminal: ncursesw, the only code that talks to curses.
#pragma once
#include "console/terminal.h"

class CursesTerminal : public Terminal {
public:
    CursesTerminal();
    ~CursesTerminal() override;
    void Present(const Screen& screen) override;
    std::string PollKey() override;
    std::string WaitKey(int timeoutMs) override;
    void Tone(int hertz, double ticks, bool signal) override;
    std::chrono::milliseconds Now() override;
};
