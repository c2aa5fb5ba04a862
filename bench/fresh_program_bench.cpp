// End to end, as a user meets it: the built program started afresh for every run on a pseudo
// terminal, led to a report of a game file of 999,999 drawings, and timed from the key that
// ends the range prompt (the last Enter, with a trace's letter typed ahead) to the report's
// first page read back from the terminal. A fresh process pays for its first touch of every
// page of memory, which the warm loops of the other benchmarks do not. Beside it, the memory
// the skip trace holds on its screen and at most while it prints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_game.h"
#include "console/keys.h"
#include "fresh_program.h"

namespace {
constexpr std::int32_t drawings = 999999;

const bench::GameFile& Game() {
    static const auto file = std::make_unique<bench::GameFile>(drawings);
    return *file;
}

// Title, the ANALYSIS item, the file picker and the first record, each waited for.
std::unique_ptr<bench::FreshProgram> OpenReport(char item) {
    auto program = std::make_unique<bench::FreshProgram>(QUORVANE_BIN, Game().folder);
    // A key ends the title's pauses at once.
    for (std::string keys : {std::string("x"), std::string("a"), std::string(1, item), keys::enter}) {
        program->Type(keys);
        program->WaitUntilIdle();
    }
    return program;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// before is typed and waited for; the time runs from last. The machine's other work shows in
// single runs, so the medians are given beside the mean.
void FirstPage(benchmark::State& state, char item, const std::string& last, const std::string& before = keys::enter) {
    std::vector<double> shown, ready;
    for (auto _ : state) {
        auto program = OpenReport(item);
        program->Type(before);
        program->WaitUntilIdle();
        const auto timing = program->TimeKeys(last);
        // Ready for the next key with the page shown; the page itself may have come earlier.
        state.SetIterationTime(timing.ready);
        shown.push_back(timing.shown * 1000);
        ready.push_back(timing.ready * 1000);
    }
    state.counters["shown_median_ms"] = Median(shown);
    state.counters["ready_median_ms"] = Median(ready);
    state.counters["ready_max_ms"] = *std::max_element(ready.begin(), ready.end());
}

const std::string lastEnter = keys::enter;

void MasterChartFresh(benchmark::State& state) { FirstPage(state, '1', lastEnter); }
void PairsFresh(benchmark::State& state) { FirstPage(state, '2', lastEnter); }
void TriplesFresh(benchmark::State& state) { FirstPage(state, '3', lastEnter); }
void QuadsFresh(benchmark::State& state) { FirstPage(state, '4', lastEnter); }
void BreakdownFresh(benchmark::State& state) { FirstPage(state, '5', lastEnter); }
void RankingFresh(benchmark::State& state) { FirstPage(state, '6', lastEnter); }
void SkipTraceAFresh(benchmark::State& state) { FirstPage(state, '7', lastEnter + "a"); }
void SkipTraceSummaryFresh(benchmark::State& state) { FirstPage(state, '7', lastEnter + "s"); }
void HotRangeFresh(benchmark::State& state) { FirstPage(state, '8', lastEnter); }
void ConsecutivesFresh(benchmark::State& state) { FirstPage(state, '9', lastEnter); }
void ShadowingFresh(benchmark::State& state) { FirstPage(state, '0', lastEnter); }
// Its own box: distances 1 to 9,998 over records 1 to 9,999 of the whole file, the summary; a
// four-digit field ends without Enter, so the mode letter is the last key.
void SourceAnalysisFresh(benchmark::State& state) { FirstPage(state, '=', "s", "1\r99981\r9999"); }

#define FRESH(name) BENCHMARK(name)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond)
FRESH(MasterChartFresh);
FRESH(PairsFresh);
FRESH(TriplesFresh);
FRESH(QuadsFresh);
FRESH(BreakdownFresh);
FRESH(RankingFresh);
FRESH(SkipTraceAFresh);
FRESH(SkipTraceSummaryFresh);
FRESH(HotRangeFresh);
FRESH(ConsecutivesFresh);
FRESH(ShadowingFresh);
FRESH(SourceAnalysisFresh);

// The peak memory of a fresh program with the summary trace on its screen, and after it has
// printed it (about 15 MB of lines): their difference is what printing costs.
void SkipTraceSummaryPrintMemory(benchmark::State& state) {
    for (auto _ : state) {
        auto program = OpenReport('7');
        program->Type(keys::enter);
        program->WaitUntilIdle();
        program->TimeKeys(keys::enter + "s");
        const double screen = static_cast<double>(program->PeakBytes());
        state.SetIterationTime(program->TimeKeys("p").ready);
        const double printing = static_cast<double>(program->PeakBytes());
        state.counters["screen_MB"] = screen / 1e6;
        state.counters["printing_MB"] = printing / 1e6;
        state.counters["added_MB"] = (printing - screen) / 1e6;
        std::filesystem::remove(Game().folder / "printer.txt");
    }
}
BENCHMARK(SkipTraceSummaryPrintMemory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace
