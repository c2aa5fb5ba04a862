// A report run with scripted keys while the real curses backend draws into a pseudo terminal of
// 80 x 25, timed from one chosen key to the screen shown when the report next waits.
#pragma once
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_game.h"
#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/printer.h"
#include "ui/app.h"

namespace bench {
class NullPrinter : public Printer {
public:
    void Send(std::string_view) override {}
};

// Standard input and output on the slave side of a pseudo terminal for as long as it lives,
// with curses started on them; what the terminal receives is read and dropped.
class PtyCurses {
public:
    PtyCurses() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        if (slave < 0) return;
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ioctl(slave, TIOCSWINSZ, &size);
        reader = std::thread([fd = master] {
            char buffer[1 << 14];
            while (read(fd, buffer, sizeof buffer) > 0) {
            }
        });
        std::fflush(stdout);
        savedIn = dup(STDIN_FILENO);
        savedOut = dup(STDOUT_FILENO);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        const char* term = std::getenv("TERM");
        if (term) savedTerm = term;
        setenv("TERM", "xterm-256color", 1);
        try {
            terminal = std::make_unique<CursesTerminal>();
        } catch (const std::exception&) {
        }
    }
    ~PtyCurses() {
        terminal.reset();
        std::fflush(stdout);
        if (savedOut >= 0) dup2(savedOut, STDOUT_FILENO), close(savedOut);
        if (savedIn >= 0) dup2(savedIn, STDIN_FILENO), close(savedIn);
        if (savedTerm)
            setenv("TERM", savedTerm->c_str(), 1);
        else
            unsetenv("TERM");
        if (slave >= 0) close(slave);   // the reader sees the end and stops
        if (reader.joinable()) reader.join();
        if (master >= 0) close(master);
    }
    CursesTerminal* Terminal() { return terminal.get(); }

private:
    int master = -1, slave = -1, savedIn = -1, savedOut = -1;
    std::optional<std::string> savedTerm;
    std::thread reader;
    std::unique_ptr<CursesTerminal> terminal;
};

struct ScriptDone {};

// Hands out scripted keys and shows every screen through curses. The clock starts when the
// key marked as the start is handed out and stops at the last screen shown before the report
// waits with no key left.
class ScriptedCurses : public ::Terminal {
public:
    explicit ScriptedCurses(CursesTerminal& real) : real(real) {}
    void Script(std::vector<std::string> keys, size_t startKey) {
        script.assign(keys.begin(), keys.end());
        startAt = startKey;
        handed = 0;
    }
    void Present(const Screen& screen) override {
        real.Present(screen);
        shown = Clock::now();
    }
    std::string PollKey() override { return script.empty() ? std::string() : Next(); }
    std::string WaitKey(int) override {
        if (script.empty()) throw ScriptDone{};
        return Next();
    }
    void Tone(int, double, bool) override {}
    std::chrono::milliseconds Now() override { return real.Now(); }
    double Seconds() const { return std::chrono::duration<double>(shown - started).count(); }

private:
    using Clock = std::chrono::steady_clock;
    std::string Next() {
        std::string key = std::move(script.front());
        script.pop_front();
        if (handed++ == startAt) started = Clock::now();
        return key;
    }
    CursesTerminal& real;
    std::deque<std::string> script;
    size_t startAt = 0, handed = 0;
    Clock::time_point started{}, shown{};
};

// Runs the report on the game file for each iteration with the keys, timing from keys[startKey]
// to the screen it waits on at the end.
inline void TimeReportKeys(benchmark::State& state, const GameFile& file, const std::function<void(App&)>& report,
                           const std::vector<std::string>& keys, size_t startKey) {
    PtyCurses pty;
    if (!pty.Terminal()) {
        state.SkipWithError("no pseudo terminal for curses");
        return;
    }
    ScriptedCurses terminal(*pty.Terminal());
    NullPrinter printer;
    for (auto _ : state) {
        Console console(terminal, printer);
        ProgramState programState;
        programState.gameFileName = programState.currentFileName = GameFile::name;
        App app{console, programState, file.folder};
        terminal.Script(keys, startKey);
        try {
            report(app);
        } catch (const ScriptDone&) {
        }
        state.SetIterationTime(terminal.Seconds());
    }
}
}  // namespace bench
