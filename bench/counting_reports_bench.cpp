// Number shadowing, breakdown and ranking: their numbers beside the counts as the reports
// describe them (one target at a time, ranks level by level), and the time from the last
// Enter of the range prompt to the first page shown through the real terminal code on a
// pseudo terminal.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/breakdown.h"
#include "analysis/number_shadowing.h"
#include "analysis/ranking.h"
#include "analysis/reference_reports.h"
#include "analysis/report_frame.h"
#include "console/keys.h"
#include "scripted_curses.h"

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

// From the Enter that accepts the last record (or from the extra key after it) to the page
// shown when the report next waits.
void FirstPage(benchmark::State& state, void (*report)(App&, const std::string&), std::vector<std::string> extra = {}) {
    GameFile file(static_cast<std::int32_t>(state.range(0)));
    std::vector<std::string> keys = {keys::enter, keys::enter};
    keys.insert(keys.end(), extra.begin(), extra.end());
    bench::TimeReportKeys(state, file, report, keys, keys.size() - 1);
}

void ShadowingFirstPage(benchmark::State& state) { FirstPage(state, NumberShadowingReport); }
BENCHMARK(ShadowingFirstPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

// The matrices of a target, from its digit key.
void ShadowingTargetPage(benchmark::State& state) { FirstPage(state, NumberShadowingReport, {"7"}); }
BENCHMARK(ShadowingTargetPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void BreakdownFirstPage(benchmark::State& state) { FirstPage(state, BreakdownReport); }
BENCHMARK(BreakdownFirstPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void RankingFirstPage(benchmark::State& state) { FirstPage(state, RankingReport); }
BENCHMARK(RankingFirstPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
