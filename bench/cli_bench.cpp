// report master-chart and check --summary as a script runs them: a fresh process of the built
// program, standard output to /dev/null, timed from the spawn to the exit (the files are in the
// page cache after the first run). Beside them the same commands inside this process, warm, and
// the history check's counting alone: through the tables and, as before, every pair compared.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "bench_game.h"
#include "bets/match_tables.h"
#include "bets/pairwise_check.h"
#include "cli/command_line.h"

extern char** environ;

namespace {
constexpr std::int32_t games = 999'999;
constexpr std::int32_t tickets = 32'767;

// A game of random drawings and a bet file of random tickets, a quarter of them without D.
struct Files {
    Files() {
        bench::WriteRecordFile(temp.path / "bench.dmg", bench::RandomDrawings(games));
        std::vector<Record> bets = bench::RandomDrawings(tickets, 777);
        for (size_t i = 0; i < bets.size(); i += 4) bets[i].posD = noNumberMark;
        bench::WriteRecordFile(temp.path / "bench.dmb", bets);
    }
    std::string Path(const char* name) const { return (temp.path / name).string(); }
    bench::TempFolder temp;
};

const Files& SharedFiles() {
    static const Files files;
    return files;
}

// The program with args, its output thrown away; the seconds from spawn to exit.
double RunProgram(benchmark::State& state, const std::vector<std::string>& args) {
    std::vector<std::string> all = {QUORVANE_BIN};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the command failed");
    return std::chrono::duration<double>(end - start).count();
}

std::vector<std::string> MasterChartArgs() { return {"report", "master-chart", SharedFiles().Path("bench.dmg")}; }
std::vector<std::string> CheckArgs() {
    return {"check", SharedFiles().Path("bench.dmb"), SharedFiles().Path("bench.dmg"), "--summary"};
}

void ReportMasterChartCommand(benchmark::State& state) {
    const auto args = MasterChartArgs();
    for (auto _ : state) state.SetIterationTime(RunProgram(state, args));
}
BENCHMARK(ReportMasterChartCommand)->UseManualTime()->Unit(benchmark::kMillisecond);

void CheckSummaryCommand(benchmark::State& state) {
    const auto args = CheckArgs();
    for (auto _ : state) state.SetIterationTime(RunProgram(state, args));
}
BENCHMARK(CheckSummaryCommand)->UseManualTime()->Unit(benchmark::kMillisecond);

// Warm: RunCommandLine in this process, the output into a string.
void InProcess(benchmark::State& state, const std::vector<std::string>& args) {
    for (auto _ : state) {
        std::ostringstream out, err;
        if (RunCommandLine(args, ".", out, err) != 0) state.SkipWithError(err.str().c_str());
        benchmark::DoNotOptimize(out.str().size());
    }
}
void ReportMasterChartWarmInProcess(benchmark::State& state) { InProcess(state, MasterChartArgs()); }
BENCHMARK(ReportMasterChartWarmInProcess)->Unit(benchmark::kMillisecond);
void CheckSummaryWarmInProcess(benchmark::State& state) { InProcess(state, CheckArgs()); }
BENCHMARK(CheckSummaryWarmInProcess)->Unit(benchmark::kMillisecond);

// The counting of the history check alone, tickets by drawings.
struct Counting {
    explicit Counting(std::int32_t drawingCount) {
        bets = bench::RandomDrawings(tickets, 777);
        for (size_t i = 0; i < bets.size(); i += 4) bets[i].posD = noNumberMark;
        for (const Record& record : bench::RandomDrawings(drawingCount)) drawings.push_back(PackPositions(record));
    }
    std::vector<Record> bets;
    DrawingList drawings;
};

void HistoryCheckTables(benchmark::State& state) {
    const Counting counting(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CountMatches(counting.bets, counting.drawings));
    state.SetItemsProcessed(state.iterations() * tickets * state.range(0));
}
BENCHMARK(HistoryCheckTables)->Arg(1000)->Arg(32767)->Arg(games)->Unit(benchmark::kMillisecond);

void HistoryCheckEveryPair(benchmark::State& state) {
    const Counting counting(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(pairwise::CountMatches(counting.bets, counting.drawings));
    state.SetItemsProcessed(state.iterations() * tickets * state.range(0));
}
// 3.3 x 10^10 comparisons at the largest size: one run.
BENCHMARK(HistoryCheckEveryPair)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(HistoryCheckEveryPair)->Arg(games)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace
