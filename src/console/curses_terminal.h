// The real terminal: ncursesw, the only code that talks to curses.
#pragma once
#include <memory>

#include "console/terminal.h"

// Owns curses from construction to destruction; only one may exist at a time. The terminal is
// also restored when SIGINT, SIGTERM or SIGHUP end the program (exit status 128 + signal) and
// before a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGQUIT) takes its default course.
// Curses only draws: the keys are read as bytes and decoded here (KeyDecoder), so they do not
// depend on what terminfo knows. Flow control is off while it runs (Ctrl-S and Ctrl-Q are
// keys); Ctrl-Z stops the program with the terminal restored, and on fg it is taken back and
// redrawn. Only end of input or a hang-up means the terminal has gone.
class CursesTerminal : public Terminal {
public:
    // Throws std::runtime_error when the terminal cannot be started (no tty, unknown TERM).
    CursesTerminal();
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    // Shows rows 1 to 24 at the top left. A terminal smaller than 80 x 24 gets a message instead,
    // and the call waits until it has been made large enough.
    void Present(const Screen& screen) override;
    std::string PollKey() override;
    std::string WaitKey(int timeoutMs) override;
    // A real tone on a Linux virtual console; elsewhere the bell for a signal tone, else silence.
    // Takes the full duration either way.
    void Tone(int hertz, double ticks, bool signal) override;
    std::chrono::milliseconds Now() override;

    // Suspend, run, Resume; the terminal is taken back also when run throws.
    int RunOutside(std::string_view notice, const std::function<int()>& run) override;

    // Hands the terminal to a child program (a shell) and takes it back with a full redraw.
    void Suspend();
    void Resume();

    struct Backend;

private:
    std::unique_ptr<Backend> backend;
};
