// A report run with scripted keys while the real curses backend draws into a pseudo terminal of
// 80 x 25, timed from one chosen key to the screen shown when the report next waits.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "bench_game.h"
#include "bench_terminal.h"
#include "console/console.h"
#include "console/curses_terminal.h"
#include "ui/app.h"

namespace bench {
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
inline void TimeReportKeys(benchmark::State& state, const GameFile& file,
                           const std::function<void(App&, const std::string&)>& report,
                           const std::vector<std::string>& keys, size_t startKey) {
    PtyCurses pty;
    ScriptedCurses terminal(pty.Curses());
    NullPrinter printer;
    for (auto _ : state) {
        Console console(terminal, printer);
        ProgramState programState;
        programState.gameFileName = GameFile::name;
        App app{console, programState, file.folder};
        terminal.Script(keys, startKey);
        try {
            report(app, GameFile::name);
        } catch (const ScriptDone&) {}
        state.SetIterationTime(terminal.Seconds());
    }
}

}  // namespace bench
