// The real terminal code for the benchmarks: the curses terminal on a pseudo terminal of 80 x 25
// standing in for standard input and output while it lives, so screens are presented as they
// are for a user; a thread reads and counts what curses sends, as a terminal emulator would.
#pragma once
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "console/curses_terminal.h"
#include "console/printer.h"

namespace bench {
class PtyCurses {
public:
    PtyCurses() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) std::abort();
        const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        if (slave < 0) std::abort();
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ioctl(slave, TIOCSWINSZ, &size);
        drain = std::thread([this] {
            char buffer[65536];
            for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) bytes += n;
        });
        std::cout.flush();
        std::fflush(stdout);
        savedIn = dup(STDIN_FILENO);
        savedOut = dup(STDOUT_FILENO);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        close(slave);
        // A known terminal type, so every run draws with the same sequences.
        const char* term = std::getenv("TERM");
        savedTerm = term ? term : "";
        setenv("TERM", "xterm-256color", 1);
        curses = std::make_unique<CursesTerminal>();
    }
    ~PtyCurses() {
        curses.reset();
        std::fflush(stdout);
        dup2(savedIn, STDIN_FILENO);
        dup2(savedOut, STDOUT_FILENO);
        close(savedIn);
        close(savedOut);
        drain.join();  // the slave's last descriptor is closed, so the drain's read ends
        close(master);
        if (savedTerm.empty())
            unsetenv("TERM");
        else
            setenv("TERM", savedTerm.c_str(), 1);
    }
    PtyCurses(const PtyCurses&) = delete;
    PtyCurses& operator=(const PtyCurses&) = delete;

    CursesTerminal& Curses() { return *curses; }
    long BytesSent() const { return bytes; }

private:
    int master = -1, savedIn = -1, savedOut = -1;
    std::string savedTerm;
    std::atomic<long> bytes{0};
    std::thread drain;
    std::unique_ptr<CursesTerminal> curses;
};

class NullPrinter : public Printer {
public:
    void Send(std::string_view) override {}
};
}  // namespace bench
