// The long listings of the command line at 999,999 records, end to end as a script runs them: a
// fresh process of the built program, standard output to /dev/null, timed from the spawn to
// the exit, and its peak memory in one run more under /usr/bin/time (a child spawned from
// this large process would count this one's peak as its own). Beside each, in the same run,
// its yardstick: mawk '{print}' reprinting the very output the command wrote.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_game.h"

extern char** environ;

namespace {
constexpr std::int32_t games = 999'999;

struct Files {
    Files() {
        bench::WriteRecordFile(temp.path / "big.dmg", bench::RandomDrawings(games));
        // A thousand three-number tickets: about six thousand wins each over the history.
        std::vector<Record> tickets = bench::RandomDrawings(1000, 777);
        for (Record& ticket : tickets) ticket.posD = noNumberMark;
        bench::WriteRecordFile(temp.path / "mine.dmb", tickets);
        // 999,999 lines of a download, thirty drawings a day with clock times, newest first, so
        // the dates stay within two-digit years.
        std::ofstream source(temp.path / "download.csv");
        source << "Date,Draw Time,Digit1,Digit2,Digit3\n";
        std::uint64_t seed = 99;
        for (std::int32_t i = 0; i < games; ++i) {
            const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::year{2069} / 12 / 31} -
                                                   std::chrono::days{i / 30}};
            const int k = 29 - i % 30;
            char line[64];
            std::snprintf(line, sizeof line, "%02u/%02u/%d,%02d:%02d,%c,%c,%c\n", static_cast<unsigned>(date.month()),
                          static_cast<unsigned>(date.day()), static_cast<int>(date.year()), k * 48 / 60, k * 48 % 60,
                          bench::RandomDigit(seed), bench::RandomDigit(seed), bench::RandomDigit(seed));
            source << line;
        }
    }
    std::string Path(const char* name) const { return (temp.path / name).string(); }
    bench::TempFolder temp;
};

const Files& SharedFiles() {
    static const Files files;
    return files;
}

// args with standard output to outFile (or /dev/null), in the files' folder.
double RunProcess(benchmark::State& state, const std::vector<std::string>& args, const std::string& outFile = "") {
    std::vector<std::string> all(args);
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = outFile.empty() ? "/dev/null" : outFile;
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, SharedFiles().temp.path.c_str());
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError((all[0] + " failed").c_str());
    return std::chrono::duration<double>(end - start).count();
}

// The most memory args held, in MB, through /usr/bin/time; 0 without it.
double PeakMegabytes(benchmark::State& state, const std::vector<std::string>& args) {
    if (!std::filesystem::exists("/usr/bin/time")) return 0;
    const std::string report = SharedFiles().Path("peak.txt");
    std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", report};
    timed.insert(timed.end(), args.begin(), args.end());
    RunProcess(state, timed);
    long kilobytes = 0;
    std::ifstream(report) >> kilobytes;
    return static_cast<double>(kilobytes) / 1024.0;
}

// The command each iteration, its peak memory as a counter.
void Command(benchmark::State& state, const std::vector<std::string>& args, const std::string& outFile = "") {
    std::vector<std::string> all = {QUORVANE_BIN};
    all.insert(all.end(), args.begin(), args.end());
    for (auto _ : state) state.SetIterationTime(RunProcess(state, all, outFile));
    state.counters["peak_MB"] = PeakMegabytes(state, all);
}

// mawk reprinting what the command writes, written once before the timing.
void Reprint(benchmark::State& state, const std::vector<std::string>& args) {
    const std::string written = SharedFiles().Path("written.txt");
    std::vector<std::string> all = {QUORVANE_BIN};
    all.insert(all.end(), args.begin(), args.end());
    RunProcess(state, all, written);
    state.counters["output_MB"] = static_cast<double>(std::filesystem::file_size(written)) / (1024.0 * 1024.0);
    for (auto _ : state) state.SetIterationTime(RunProcess(state, {"mawk", "{print}", written}));
}

const std::vector<std::string> skipTrace = {"report", "skip-trace", "big.dmg"};
const std::vector<std::string> checkWins = {"check", "mine.dmb", "big.dmg", "--wins-only"};

// A labelled history for export: the download imported once.
void ExportLabelledGame(benchmark::State& state) {
    const std::filesystem::path folder = SharedFiles().temp.path;
    if (!std::filesystem::exists(folder / "labelled.dmg"))
        RunProcess(state, {QUORVANE_BIN, "import", "download.csv", "labelled.dmg"});
    Command(state, {"export", "labelled.dmg"});
}

void SkipTraceText(benchmark::State& state) { Command(state, skipTrace); }
BENCHMARK(SkipTraceText)->UseManualTime()->Unit(benchmark::kMillisecond);
void SkipTraceTextReprintedByMawk(benchmark::State& state) { Reprint(state, skipTrace); }
BENCHMARK(SkipTraceTextReprintedByMawk)->UseManualTime()->Unit(benchmark::kMillisecond);

void SkipTraceCsv(benchmark::State& state) { Command(state, {"report", "skip-trace", "big.dmg", "--format", "csv"}); }
BENCHMARK(SkipTraceCsv)->UseManualTime()->Unit(benchmark::kMillisecond);
void SkipTraceJson(benchmark::State& state) { Command(state, {"report", "skip-trace", "big.dmg", "--format", "json"}); }
BENCHMARK(SkipTraceJson)->UseManualTime()->Unit(benchmark::kMillisecond);

void CheckThousandTicketsWins(benchmark::State& state) { Command(state, checkWins); }
BENCHMARK(CheckThousandTicketsWins)->UseManualTime()->Unit(benchmark::kMillisecond);
void CheckWinsReprintedByMawk(benchmark::State& state) { Reprint(state, checkWins); }
BENCHMARK(CheckWinsReprintedByMawk)->UseManualTime()->Unit(benchmark::kMillisecond);

void ExportGame(benchmark::State& state) { Command(state, {"export", "big.dmg"}); }
BENCHMARK(ExportGame)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(ExportLabelledGame)->UseManualTime()->Unit(benchmark::kMillisecond);

void SearchGame(benchmark::State& state) { Command(state, {"search", "big.dmg", "7?0"}); }
BENCHMARK(SearchGame)->UseManualTime()->Unit(benchmark::kMillisecond);

void ImportDownload(benchmark::State& state) {
    std::vector<std::string> all = {QUORVANE_BIN, "import", "download.csv", "imported.dmg"};
    auto clear = [] {
        std::filesystem::remove(SharedFiles().temp.path / "imported.dmg");
        std::filesystem::remove(SharedFiles().temp.path / "imported.dmg.draws");
    };
    for (auto _ : state) {
        clear();
        state.SetIterationTime(RunProcess(state, all));
    }
    clear();
    state.counters["peak_MB"] = PeakMegabytes(state, all);
}
BENCHMARK(ImportDownload)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
