// The master chart's numbers and the reading of the game file, for the largest range a
// 16-bit record number names (32,767) and the largest a six-digit field names (999,999).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "analysis/master_chart.h"
#include "analysis/report_frame.h"
#include "bench_game.h"
#include "records/record_file.h"

namespace {
using bench::GameFile;

void ComputeChart(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    const PositionHistory history = bench::RandomHistory(count);
    for (auto _ : state) benchmark::DoNotOptimize(ComputeMasterChart(history));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ComputeChart)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

void LoadHistory(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    GameFile file(count);
    for (auto _ : state) benchmark::DoNotOptimize(LoadPositionHistory(file.folder, "bench.dmg", 1, count));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(LoadHistory)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

void ReadRecordsOnly(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    GameFile file(count);
    for (auto _ : state) {
        RecordFile records = OpenRecordFile(file.folder, "bench.dmg");
        benchmark::DoNotOptimize(records.ReadRecords(1, count));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ReadRecordsOnly)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);
}  // namespace
