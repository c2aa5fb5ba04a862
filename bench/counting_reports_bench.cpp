// Number shadowing, breakdown and ranking: their numbers beside the counts as the reports
// describe them (one target at a time, ranks level by level), and the time from the last
// Enter of the range prompt to the first page shown through the real terminal code on a
// pseudo terminal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "analysis/breakdown.h"
#include "analysis/number_shadowing.h"
#include "analysis/ranking.h"
#include "analysis/reference_reports.h"
#include "analysis/report_frame.h"
#include "bench_game.h"
#include "bench_terminal.h"
#include "console/console.h"
#include "ui/app.h"

namespace {
using bench::GameFile;
PositionHistory History(std::int32_t count) { return bench::RandomHistory(count); }

// The count and the ranking as the report describes them: every record, position and value
// compared, then the levels walked from the top count down to 0.
std::vector<RankedEntry> DesignRanking(const PositionHistory& history) {
    RankingStats stats;
    for (std::int32_t r = history.firstRecord; r <= history.firstRecord + history.rangeSize() - 1; ++r)
        for (int p = 0; p < positionCount; ++p)
            for (int v = 0; v <= 9; ++v)
                if (history.At(p, r) == v) ++stats.hits[static_cast<size_t>(p)][static_cast<size_t>(v)];
    return reference::RankByLevels(stats);
}

void ShadowingAllTargets(benchmark::State& state) {
    const auto history = History(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ComputeShadowing(history, 1));
}
BENCHMARK(ShadowingAllTargets)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

void ShadowingDesignOneTarget(benchmark::State& state) {
    const auto history = History(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(reference::Shadowing(history, 1, 7));
}
BENCHMARK(ShadowingDesignOneTarget)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

void BreakdownNumbers(benchmark::State& state) {
    const auto history = History(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ComputeBreakdown(history));
}
BENCHMARK(BreakdownNumbers)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

void RankingNumbers(benchmark::State& state) {
    const auto history = History(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(RankEntries(ComputeRanking(history)));
}
BENCHMARK(RankingNumbers)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

void RankingDesign(benchmark::State& state) {
    const auto history = History(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(DesignRanking(history));
}
BENCHMARK(RankingDesign)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

// The real terminal's drawing with keys from a script. The key marked as timed starts the
// clock; the next time the program asks for a key, everything it drew has been presented.
class ScriptedScreen : public Terminal {
public:
    explicit ScriptedScreen(CursesTerminal& real) : real(real) {}

    struct Key {
        std::string key;
        bool timed = false;
    };
    void Script(std::vector<Key> keys) {
        script.assign(keys.begin(), keys.end());
        timing = false;
    }

    void Present(const Screen& screen) override { real.Present(screen); }
    std::string PollKey() override { return Next(); }
    std::string WaitKey(int) override { return Next(); }
    void Tone(int, double, bool) override {}
    std::chrono::milliseconds Now() override { return real.Now(); }

    double seconds = 0;   // from the timed key to the next request for a key

private:
    std::string Next() {
        const auto now = std::chrono::steady_clock::now();
        if (timing) {
            seconds = std::chrono::duration<double>(now - start).count();
            timing = false;
        }
        if (script.empty()) std::abort();
        Key next = script.front();
        script.pop_front();
        if (next.timed) {
            timing = true;
            start = std::chrono::steady_clock::now();
        }
        return next.key;
    }

    CursesTerminal& real;
    std::deque<Key> script;
    bool timing = false;
    std::chrono::steady_clock::time_point start;
};

// Runs a report from its range prompt: Enter twice (the second one timed), the extra keys,
// then Esc out of the view and out of the prompt.
void FirstPage(benchmark::State& state, void (*report)(App&), std::vector<ScriptedScreen::Key> extra) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    GameFile file(count);
    bench::PtyCurses pty;
    ScriptedScreen screen(pty.Curses());
    bench::NullPrinter printer;
    Console console(screen, printer);
    ProgramState programState;
    programState.gameFileName = programState.currentFileName = GameFile::name;
    App app{console, programState, file.folder};
    std::vector<ScriptedScreen::Key> keys = {{"\r"}, {"\r", extra.empty()}};
    keys.insert(keys.end(), extra.begin(), extra.end());
    keys.insert(keys.end(), {{"\x1b"}, {"\x1b"}});
    for (auto _ : state) {
        screen.Script(keys);
        report(app);
        state.SetIterationTime(screen.seconds);
    }
}

void ShadowingFirstPage(benchmark::State& state) { FirstPage(state, NumberShadowingReport, {}); }
BENCHMARK(ShadowingFirstPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

// The matrices of a target, from its digit key.
void ShadowingTargetPage(benchmark::State& state) {
    FirstPage(state, NumberShadowingReport, {{"7", true}});
}
BENCHMARK(ShadowingTargetPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void BreakdownFirstPage(benchmark::State& state) { FirstPage(state, BreakdownReport, {}); }
BENCHMARK(BreakdownFirstPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void RankingFirstPage(benchmark::State& state) { FirstPage(state, RankingReport, {}); }
BENCHMARK(RankingFirstPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
