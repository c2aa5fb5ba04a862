// The skip trace: its numbers in one pass beside the walk per number, for the largest range a
// 16-bit record number names (32,767) and the largest a six-digit field names (999,999); the
// first page on the screen after the last Enter; and a PgDn deep into a long trace.
#include <benchmark/benchmark.h>

#include "analysis/skip_trace.h"
#include "analysis/skip_trace_reference.h"
#include "console/keys.h"
#include "scripted_curses.h"

namespace {
template <typename Trace>
void Compute(benchmark::State& state, Trace (*compute)(const PositionHistory&, TraceMode)) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    const auto mode = static_cast<TraceMode>(state.range(1));
    const PositionHistory history = bench::RandomHistory(count);
    for (auto _ : state) benchmark::DoNotOptimize(compute(history, mode));
    state.SetItemsProcessed(state.iterations() * count);
}
// The counts and the index the screen and the printout read the skips through.
void SkipTraceOnePass(benchmark::State& state) { Compute(state, ComputeSkipTrace); }
// Every skip listed, one walk of the range per number.
void SkipTraceWalkPerNumber(benchmark::State& state) { Compute(state, ReferenceSkipTrace); }
// Modes: 0 is position A, 4 the summary.
BENCHMARK(SkipTraceOnePass)->ArgsProduct({{32767, 999999}, {0, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(SkipTraceWalkPerNumber)->ArgsProduct({{32767, 999999}, {0, 4}})->Unit(benchmark::kMillisecond);

// From the Enter that accepts the last record, with "a" (mode 0) or "s" (mode 4) typed ahead,
// to the trace's first page on the terminal: loading, the choice screen, the trace and its page.
void SkipTraceFirstPageOnScreen(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    bench::GameFile file(count);
    const std::string choice = state.range(1) == 4 ? "s" : "a";
    bench::TimeReportKeys(state, file, SkipTraceReport, {keys::enter, keys::enter, choice}, 1);
}
BENCHMARK(SkipTraceFirstPageOnScreen)
    ->ArgsProduct({{32767, 999999}, {0, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The last of 2,000 PgDns into the trace of position A (about 25,000 rows at 999,999 records):
// one page laid out and shown.
void SkipTracePgDnDeepOnScreen(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    bench::GameFile file(count);
    std::vector<std::string> keys = {keys::enter, keys::enter, "a"};
    keys.insert(keys.end(), 2000, keys::pgDn);
    bench::TimeReportKeys(state, file, SkipTraceReport, keys, keys.size() - 1);
}
BENCHMARK(SkipTracePgDnDeepOnScreen)->Arg(999999)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
}  // namespace
