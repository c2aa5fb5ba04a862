// The hot range: lists ordered by distance in one pass beside the counts number by number,
// the backward walks and the widening tolerance; and the screen after the last Enter.
#include <benchmark/benchmark.h>

#include "analysis/hot_range.h"
#include "analysis/hot_range_reference.h"
#include "console/keys.h"
#include "scripted_curses.h"

namespace {
void Compute(benchmark::State& state, HotRange (*compute)(const PositionHistory&)) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    const PositionHistory history = bench::RandomHistory(count);
    for (auto _ : state) benchmark::DoNotOptimize(compute(history));
    state.SetItemsProcessed(state.iterations() * count);
}
void HotRangeOnePass(benchmark::State& state) { Compute(state, ComputeHotRange); }
void HotRangeWideningTolerance(benchmark::State& state) { Compute(state, ReferenceHotRange); }
BENCHMARK(HotRangeOnePass)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);
BENCHMARK(HotRangeWideningTolerance)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

// From the Enter that accepts the last record to the four lists and the key line on the terminal.
void HotRangeFirstPageOnScreen(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    bench::GameFile file(count);
    bench::TimeReportKeys(state, file, HotRangeReport, {keys::enter, keys::enter}, 1);
}
BENCHMARK(HotRangeFirstPageOnScreen)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
