// The master chart's numbers, for the largest range a 16-bit record number names (32,767) and
// the largest a six-digit field names (999,999). Reading the game file: loader_bench.cpp.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "analysis/master_chart.h"
#include "analysis/report_frame.h"
#include "bench_game.h"

namespace {
void ComputeChart(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    const PositionHistory history = bench::RandomHistory(count);
    for (auto _ : state) benchmark::DoNotOptimize(ComputeMasterChart(history));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ComputeChart)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);
}  // namespace
