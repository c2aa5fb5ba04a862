// The pairing, triples and quads reports: their numbers beside the record-by-record way of
// computing them, and the time from a key to its screen written by the real curses code into a
// pseudo terminal (the keys come from a script, tones are left out).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <pty.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "analysis/number_pairing.h"
#include "analysis/quads.h"
#include "analysis/reference_reports.h"
#include "analysis/triples.h"
#include "bench_game.h"
#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/printer.h"
#include "ui/app.h"

namespace {
using Clock = std::chrono::steady_clock;

// Curses on a pseudo terminal of 80 x 25 standing in for stdin and stdout while it lives; what
// curses writes is read away by a thread, as a terminal would.
class PtySession {
public:
    PtySession() {
        winsize size{25, 80, 0, 0};
        if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) std::abort();
        std::cout.flush();
        std::fflush(stdout);
        savedIn = dup(STDIN_FILENO);
        savedOut = dup(STDOUT_FILENO);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        drain = std::thread([fd = master] {
            char buffer[1 << 16];
            while (read(fd, buffer, sizeof buffer) > 0) {
            }
        });
        setenv("TERM", "xterm-256color", 0);
        terminal = std::make_unique<CursesTerminal>();
    }
    ~PtySession() {
        terminal.reset();
        std::fflush(stdout);
        dup2(savedIn, STDIN_FILENO);
        dup2(savedOut, STDOUT_FILENO);
        close(savedIn);
        close(savedOut);
        close(slave);   // the last end of the slave: the drain's read ends
        drain.join();
        close(master);
    }
    PtySession(const PtySession&) = delete;
    Terminal& Real() { return *terminal; }

private:
    int master = -1, slave = -1, savedIn = -1, savedOut = -1;
    std::thread drain;
    std::unique_ptr<CursesTerminal> terminal;
};

// Hands out the keys of a script and times the key at startKey: from handing it out to the end
// of the last present before the program asks for the next key.
class TimedKeys : public Terminal {
public:
    TimedKeys(Terminal& real, std::vector<std::string> keys, size_t startKey)
        : real(real), keys(std::move(keys)), startKey(startKey) {}
    void Present(const Screen& screen) override {
        real.Present(screen);
        lastPresent = Clock::now();
    }
    std::string PollKey() override { return ""; }
    std::string WaitKey(int) override {
        if (handed == startKey + 1 && !measured) {
            elapsed = lastPresent - started;
            measured = true;
        }
        if (handed == startKey) started = Clock::now();
        return handed < keys.size() ? keys[handed++] : "\x1b";
    }
    void Tone(int, double, bool) override {}
    std::chrono::milliseconds Now() override { return real.Now(); }
    double Seconds() const { return std::chrono::duration<double>(elapsed).count(); }

private:
    Terminal& real;
    std::vector<std::string> keys;
    size_t startKey;
    size_t handed = 0;
    bool measured = false;
    Clock::time_point started, lastPresent;
    Clock::duration elapsed{};
};

class NullPrinter : public Printer {
public:
    void Send(std::string_view) override {}
};

void TimeKey(benchmark::State& state, void (*command)(App&), std::vector<std::string> keys, size_t startKey) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    bench::GameFile file(count);
    PtySession pty;
    NullPrinter printer;
    for (auto _ : state) {
        TimedKeys timed(pty.Real(), keys, startKey);
        Console console(timed, printer);
        ProgramState programState;
        programState.gameFileName = programState.currentFileName = file.name;
        App app{console, programState, file.folder};
        command(app);
        state.SetIterationTime(timed.Seconds());
    }
}

const std::string enter = "\r", esc = "\x1b";

// The last Enter of the range prompt to the report's first screen.
void PairingScreenAfterRange(benchmark::State& state) {
    TimeKey(state, NumberPairingReport, {enter, enter, esc, esc}, 1);
}
BENCHMARK(PairingScreenAfterRange)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

// A target's digit key to its counts and lists.
void PairingTargetOnScreen(benchmark::State& state) {
    TimeKey(state, NumberPairingReport, {enter, enter, "5", esc, esc}, 2);
}
BENCHMARK(PairingTargetOnScreen)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void TriplesScreenAfterRange(benchmark::State& state) {
    TimeKey(state, TriplesReport, {enter, enter, esc, esc}, 1);
}
BENCHMARK(TriplesScreenAfterRange)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void TriplesTargetOnScreen(benchmark::State& state) {
    TimeKey(state, TriplesReport, {enter, enter, "5", esc, esc}, 2);
}
BENCHMARK(TriplesTargetOnScreen)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void QuadsFirstPageAfterRange(benchmark::State& state) {
    TimeKey(state, QuadsReport, {enter, enter, esc, esc}, 1);
}
BENCHMARK(QuadsFirstPageAfterRange)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

// PgDn on the last page back to the first (the scan of the design reads and scans everything again).
void QuadsPgDnWrap(benchmark::State& state) {
    // 32,767 random drawings hold all 715 combinations: 12 pages, so the 12th PgDn wraps.
    std::vector<std::string> keys = {enter, enter};
    keys.insert(keys.end(), 12, std::string{'\0', 81});
    keys.insert(keys.end(), {esc, esc});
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
