// The pairing, triples and quads reports: their numbers beside the record-by-record way of
// computing them, and the time from a key to its screen written by the real curses code into a
// pseudo terminal (the keys come from a script, tones are left out).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/number_pairing.h"
#include "analysis/quads.h"
#include "analysis/reference_reports.h"
#include "analysis/triples.h"
#include "console/keys.h"
#include "scripted_curses.h"

namespace {
// The script ends with the key timed: the run stops at the screen that key leads to.
void TimeKey(benchmark::State& state, void (*command)(App&, const std::string&), const std::vector<std::string>& keys,
             size_t startKey) {
    const bench::GameFile file(static_cast<std::int32_t>(state.range(0)));
    bench::TimeReportKeys(state, file, command, keys, startKey);
}

// The last Enter of the range prompt to the report's first screen.
void PairingScreenAfterRange(benchmark::State& state) {
    TimeKey(state, NumberPairingReport, {keys::enter, keys::enter}, 1);
}
BENCHMARK(PairingScreenAfterRange)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

// A target's digit key to its counts and lists.
void PairingTargetOnScreen(benchmark::State& state) {
    TimeKey(state, NumberPairingReport, {keys::enter, keys::enter, "5"}, 2);
}
BENCHMARK(PairingTargetOnScreen)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void TriplesScreenAfterRange(benchmark::State& state) { TimeKey(state, TriplesReport, {keys::enter, keys::enter}, 1); }
BENCHMARK(TriplesScreenAfterRange)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void TriplesTargetOnScreen(benchmark::State& state) {
    TimeKey(state, TriplesReport, {keys::enter, keys::enter, "5"}, 2);
}
BENCHMARK(TriplesTargetOnScreen)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void QuadsFirstPageAfterRange(benchmark::State& state) { TimeKey(state, QuadsReport, {keys::enter, keys::enter}, 1); }
BENCHMARK(QuadsFirstPageAfterRange)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

// PgDn on the last page back to the first: the list is kept, so the wrap only draws the page again.
void QuadsPgDnWrap(benchmark::State& state) {
    // 32,767 random drawings hold all 715 combinations: 12 pages, so the 12th PgDn wraps.
    std::vector<std::string> keys = {keys::enter, keys::enter};
    keys.insert(keys.end(), 12, keys::pgDn);
    TimeKey(state, QuadsReport, keys, 13);
}
BENCHMARK(QuadsPgDnWrap)->Arg(32767)->UseManualTime()->Unit(benchmark::kMillisecond);

// The numbers: once per range (the tally) and per target, beside the walks over every record.
void TallyRange(benchmark::State& state) {
    const PositionHistory history = bench::RandomHistory(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(TallyDrawings(history));
}
BENCHMARK(TallyRange)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

void PairingFromTally(benchmark::State& state) {
    const DrawingTally tally = TallyDrawings(bench::RandomHistory(static_cast<std::int32_t>(state.range(0))));
    int target = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeNumberPairing(tally, target = (target + 1) % 10));
}
BENCHMARK(PairingFromTally)->Arg(32767)->Arg(999999)->Unit(benchmark::kMicrosecond);

void PairingRecordWalk(benchmark::State& state) {
    const PositionHistory history = bench::RandomHistory(static_cast<std::int32_t>(state.range(0)));
    int target = 0;
    for (auto _ : state) benchmark::DoNotOptimize(reference::Pairing(history, target = (target + 1) % 10));
}
BENCHMARK(PairingRecordWalk)->Arg(32767)->Arg(999999)->Unit(benchmark::kMicrosecond);

void TriplesFromTally(benchmark::State& state) {
    const DrawingTally tally = TallyDrawings(bench::RandomHistory(static_cast<std::int32_t>(state.range(0))));
    int target = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeTriples(tally, target = (target + 1) % 10));
}
BENCHMARK(TriplesFromTally)->Arg(32767)->Arg(999999)->Unit(benchmark::kMicrosecond);

void TriplesRecordWalk(benchmark::State& state) {
    const PositionHistory history = bench::RandomHistory(static_cast<std::int32_t>(state.range(0)));
    int target = 0;
    for (auto _ : state) benchmark::DoNotOptimize(reference::Triples(history, target = (target + 1) % 10));
}
BENCHMARK(TriplesRecordWalk)->Arg(32767)->Arg(999999)->Unit(benchmark::kMicrosecond);

void QuadsOnePass(benchmark::State& state) {
    const PositionHistory history = bench::RandomHistory(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ComputeQuads(history));
}
BENCHMARK(QuadsOnePass)->Arg(32767)->Arg(999999)->Unit(benchmark::kMicrosecond);

void QuadsScanEveryRecord(benchmark::State& state) {
    const PositionHistory history = bench::RandomHistory(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(reference::Quads(history));
}
BENCHMARK(QuadsScanEveryRecord)->Arg(32767)->Unit(benchmark::kMicrosecond);
}  // namespace
