// Source analysis at its largest inputs: 9,999 scanned records against every distance from 1 up
// to the bound (9,998 in a file of 9,999 records), the fast scan beside the plain double loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "analysis/source_analysis.h"
#include "analysis/source_reference.h"
#include "bench_game.h"
#include "records/record.h"

namespace {
PositionHistory RandomFile(std::int32_t count, bool threeNumbers) {
    std::vector<Record> records = bench::RandomDrawings(count);
    if (threeNumbers)
        for (auto& record : records) record.posD = noNumberMark;
    PositionHistory history;
    AppendDrawings(history, records);
    return history;
}

constexpr std::int32_t largest = 9999;
const SourceScan widest{1, largest - 1, 1, largest};

// What the summary needs: the totals per distance and the most-to-least table.
void SourceSummaryFast(benchmark::State& state) {
    const PositionHistory file = RandomFile(largest, state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(SummariseSources(file, widest));
}
BENCHMARK(SourceSummaryFast)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SourceSummaryPlainLoop(benchmark::State& state) {
    const PositionHistory file = RandomFile(largest, state.range(0) != 0);
    for (auto _ : state) {
        auto totals = ReferenceBackTotals(file, widest);
        benchmark::DoNotOptimize(ReferenceMostToLeast(totals, widest.nearestBack));
    }
}
BENCHMARK(SourceSummaryPlainLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
