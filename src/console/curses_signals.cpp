// The curses terminal and signals: restoring the terminal when the program is ended or dies,
// Ctrl-Z and fg, a resized window, and handing the terminal to a child program.
#include <unistd.h>
#include <csignal>
#include <functional>
#include <string>
#include <string_view>

#include <sys/ioctl.h>
#include <termios.h>
#if defined(__linux__)
#include <linux/kd.h>
#endif

#include "console/curses_backend.h"

volatile std::sig_atomic_t cursesActive = 0;
volatile std::sig_atomic_t speakerFd = -1;

namespace {
// Set by the handlers, acted on by the input loop, where curses may be called.
volatile std::sig_atomic_t resizePending = 0;
volatile std::sig_atomic_t stopPending = 0;

void ResizeSignal(int) { resizePending = 1; }
void StopSignal(int) { stopPending = 1; }

void EndingSignal(int signo) {
    RestoreFromHandler();
    _exit(128 + signo);
}

void FatalSignal(int signo) {
    RestoreFromHandler();
    std::signal(signo, SIG_DFL);
    std::raise(signo);
}

const struct {
    int signo;
    void (*handler)(int);
} handledSignals[] = {
    {SIGINT, EndingSignal},   {SIGTERM, EndingSignal}, {SIGHUP, EndingSignal}, {SIGSEGV, FatalSignal},
    {SIGBUS, FatalSignal},    {SIGFPE, FatalSignal},   {SIGABRT, FatalSignal}, {SIGQUIT, FatalSignal},
    {SIGWINCH, ResizeSignal}, {SIGTSTP, StopSignal},
};

// A child with job control moves the terminal to a process group of its own; should it end
// without handing it back, the program takes it, which needs SIGTTOU out of the way.
void ReclaimForeground() {
    if (!isatty(STDIN_FILENO)) return;
    pid_t group = getpgrp();
    if (tcgetpgrp(STDIN_FILENO) == group) return;
    struct sigaction ignore {
    }, saved{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &saved);
    tcsetpgrp(STDIN_FILENO, group);
    sigaction(SIGTTOU, &saved, nullptr);
}
}  // namespace

void RestoreFromHandler() {
#if defined(KIOCSOUND)
    if (speakerFd >= 0) ioctl(speakerFd, KIOCSOUND, 0);
#endif
    if (cursesActive) {
        cursesActive = 0;
        endwin();
    }
}

void CursesTerminal::Backend::InstallSignals() {
    for (const auto& handled : handledSignals) {
        struct sigaction action {};
        action.sa_handler = handled.handler;
        sigemptyset(&action.sa_mask);
        struct sigaction old {};
        sigaction(handled.signo, &action, &old);
        savedActions.push_back(old);
    }
}

void CursesTerminal::Backend::RestoreSignals() {
    for (size_t i = 0; i < savedActions.size(); ++i) sigaction(handledSignals[i].signo, &savedActions[i], nullptr);
}

void CursesTerminal::Backend::Leave() {
    def_prog_mode();
    cursesActive = 0;
    endwin();
}

void CursesTerminal::Backend::Retake() {
    reset_prog_mode();
    cursesActive = 1;
}

void CursesTerminal::Backend::HandleSignals() {
    if (stopPending) {
        stopPending = 0;
        // Stop as the shell asked, with the terminal as it was; on fg, take it back.
        Leave();
        struct sigaction ours {};
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        sigaction(SIGTSTP, &standard, &ours);
        raise(SIGTSTP);
        sigaction(SIGTSTP, &ours, nullptr);
        Retake();
        resizePending = 1;
    }
    if (resizePending) {
        resizePending = 0;
        struct winsize size {};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            resize_term(size.ws_row, size.ws_col);
        if (TooSmall()) {
            ShowTooSmall();
            return;
        }
        Redraw();
    }
}

void CursesTerminal::Suspend() { backend->Leave(); }

void CursesTerminal::Resume() {
    backend->Retake();
    clear();
    backend->diff.Invalidate();
    Present(backend->diff.Shown());
}

int CursesTerminal::RunOutside(std::string_view notice, const std::function<int()>& run) {
    Suspend();
    // The terminal's own screen is back now: the notice goes above what run prints.
    std::string line = std::string(notice) + "\n";
    ssize_t ignored = write(STDOUT_FILENO, line.data(), line.size());
    (void)ignored;
    int result = 0;
    try {
        result = run();
    } catch (...) {
        ReclaimForeground();
        Resume();
        throw;
    }
    ReclaimForeground();
    Resume();
    return result;
}
