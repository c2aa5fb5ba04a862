// From the last key of a report's prompt to its first page on a terminal: reading the game file,
// the numbers, drawing, and the curses backend writing the screen to a pseudo terminal (drained
// by a thread, as a terminal emulator would). Also the consecutive counts alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "analysis/consecutive_hits.h"
#include "analysis/source_analysis.h"
#include "bench_game.h"
#include "bench_terminal.h"
#include "console/console.h"
#include "console/keys.h"
#include "ui/app.h"

namespace {
using Clock = std::chrono::steady_clock;

using bench::GameFile;

struct StopReport {};

// The curses terminal for the screen, scripted keys for the input; when the script runs out
// the report is stopped and the moment noted.
class ScriptedCurses : public Terminal {
public:
    explicit ScriptedCurses(CursesTerminal& curses) : curses(curses) {}
    void Present(const Screen& screen) override { curses.Present(screen); }
    std::string PollKey() override { return ""; }
    std::string WaitKey(int) override {
        if (script.empty()) {
            stopped = Clock::now();
            throw StopReport{};
        }
        std::string key = script.front();
        script.pop_front();
        lastKey = Clock::now();
        return key;
    }
    void Tone(int, double, bool) override {}
    std::chrono::milliseconds Now() override { return curses.Now(); }

    CursesTerminal& curses;
    std::deque<std::string> script;
    Clock::time_point lastKey, stopped;
};

std::deque<std::string> Keys(const std::vector<std::string>& typed) {
    std::deque<std::string> keys;
    for (const std::string& text : typed) {
        if (text == "{Enter}") {
            keys.push_back(keys::enter);
            continue;
        }
        for (char ch : text) keys.emplace_back(1, ch);
    }
    return keys;
}

// Runs the report with the keys, the time from its last key to the wait after the first page.
void TimeFirstPage(benchmark::State& state, const std::function<void(App&)>& report, const GameFile& file,
                   const std::vector<std::string>& typed) {
    bench::PtyCurses pty;
    ScriptedCurses terminal(pty.Curses());
    bench::NullPrinter printer;
    for (auto _ : state) {
        Console console(terminal, printer);
        ProgramState program;
        program.gameFileName = program.currentFileName = "bench.dmg";
        App app{console, program, file.folder};
        terminal.script = Keys(typed);
        try {
            report(app);
        } catch (const StopReport&) {
        }
        state.SetIterationTime(std::chrono::duration<double>(terminal.stopped - terminal.lastKey).count());
    }
}

void ConsecutivesFirstPage(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    GameFile file(count);
    TimeFirstPage(state, ConsecutiveHitsReport, file, {"{Enter}", "{Enter}"});
}
BENCHMARK(ConsecutivesFirstPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

// The largest scan the four-digit fields allow, summary mode: the mode letter is the last key
// (a full four-digit field ends without Enter).
void SourceAnalysisFirstPage(benchmark::State& state) {
    GameFile file(9999);
    TimeFirstPage(state, SourceAnalysisReport, file, {"1", "{Enter}", "9998", "1", "{Enter}", "9999", "s"});
}
BENCHMARK(SourceAnalysisFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);

void CountConsecutives(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    const PositionHistory history = bench::RandomHistory(count);
    for (auto _ : state) benchmark::DoNotOptimize(CountConsecutiveHits(history));
}
BENCHMARK(CountConsecutives)->Arg(32767)->Arg(999999)->Unit(benchmark::kMicrosecond);
}  // namespace
