// From the last key of a report's prompt to its first page on a terminal: reading the game file,
// the numbers, drawing, and the curses backend writing the screen to a pseudo terminal (drained
// by a thread, as a terminal emulator would). Also the consecutive counts alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/consecutive_hits.h"
#include "analysis/source_analysis_screen.h"
#include "console/keys.h"
#include "scripted_curses.h"

namespace {
using bench::GameFile;

void ConsecutivesFirstPage(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    GameFile file(count);
    bench::TimeReportKeys(state, file, ConsecutiveHitsReport, {keys::enter, keys::enter}, 1);
}
BENCHMARK(ConsecutivesFirstPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

// The largest scan the four-digit fields allow, summary mode: the mode letter is the last key
// (a full four-digit field ends without Enter).
void SourceAnalysisFirstPage(benchmark::State& state) {
    GameFile file(9999);
    const std::vector<std::string> keys = {"1",         keys::enter, "9", "9", "9", "8", "1",
                                           keys::enter, "9",         "9", "9", "9", "s"};
    bench::TimeReportKeys(state, file, SourceAnalysisReport, keys, keys.size() - 1);
}
BENCHMARK(SourceAnalysisFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);

void CountConsecutives(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    const PositionHistory history = bench::RandomHistory(count);
    for (auto _ : state) benchmark::DoNotOptimize(CountConsecutiveHits(history));
}
BENCHMARK(CountConsecutives)->Arg(32767)->Arg(999999)->Unit(benchmark::kMicrosecond);
}  // namespace
