// The seam below the Console: the curses backend in the program, a scripted fake in tests.
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "console/screen.h"

// Thrown by a terminal whose input has ended or hung up. It is no failure of a command: no trap
// reports it, and the program ends.
struct TerminalGone {};

class Terminal {
public:
    virtual ~Terminal() = default;
    // Shows the screen; sends only what changed since the last call.
    virtual void Present(const Screen& screen) = 0;
    // A key in the program's form (one character, or code 0 and the scan code); "" when none waits.
    virtual std::string PollKey() = 0;
    // Blocks up to timeoutMs (-1 for ever) for a key; "" on timeout.
    virtual std::string WaitKey(int timeoutMs) = 0;
    // Sounds hertz for ticks of 1/18.2 s and returns when it has ended. A signal tone (the
    // refusal beep, the error tone) may fall back to the terminal bell where no speaker is.
    virtual void Tone(int hertz, double ticks, bool signal) = 0;
    // A monotonic clock; the fake's is virtual.
    virtual std::chrono::milliseconds Now() = 0;
    // Hands the terminal in its normal state to run (a child program such as a shell), with the
    // line notice written on it first, takes it back afterwards (the foreground too, should the
    // child have kept it) and sends the whole screen again at the next Present; returns run's
    // result. A terminal with no full-screen mode to leave just runs it.
    virtual int RunOutside(std::string_view notice, const std::function<int()>& run) {
        (void)notice;
        return run();
    }
};
