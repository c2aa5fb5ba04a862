// quorvane import on a download of 100,000 lines as a state lottery publishes it: newest first,
// three drawings a day with a draw name and a clock time, one digit a column and quoted prize
// columns. End to end, a fresh process as the player starts it (reading the source, reading its
// lines, sorting, writing the game file aside, flushing it and renaming it into place), beside
// mawk splitting the same lines at commas and printing them; then the same command in a warm loop
// and the reading of the lines alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_game.h"
#include "cli/command_line.h"
#include "cli/import/import_history.h"

extern char** environ;

namespace {
// Three drawings a day back from 12/31/2069, so 100,000 lines stay within two-digit years.
std::string Download(int lines) {
    std::string text = "Date,Draw,DrawTime,Digit1,Digit2,Digit3,Winners,TotalPayout\n";
    std::uint64_t state = 12345;
    const char* draws[] = {"Night,11:34pm", "Evening,6:59pm", "Midday,12:29pm"};
    for (int i = 0; i < lines; ++i) {
        const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::year{2069} / 12 / 31} -
                                               std::chrono::days{i / 3}};
        char digits[3];
        for (char& digit : digits) digit = bench::RandomDigit(state);
        const int winners = 100 + static_cast<int>(state % 2900), payout = 1000 + static_cast<int>(state % 299000);
        auto thousands = [](int value) {
            char text[16];
            if (value < 1000)
                std::snprintf(text, sizeof text, "%d", value);
            else
                std::snprintf(text, sizeof text, "%d,%03d", value / 1000, value % 1000);
            return std::string(text);
        };
        char line[96];
        std::snprintf(line, sizeof line, "%u/%u/%02d,%s,%c,%c,%c,\"%s\",\"$%s \"\n",
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                      static_cast<int>(date.year()) % 100, draws[i % 3], digits[0], digits[1], digits[2],
                      thousands(winners).c_str(), thousands(payout).c_str());
        text += line;
    }
    return text;
}

struct DownloadFolder {
    explicit DownloadFolder(int lines) { std::ofstream(folder.path / "download.csv") << Download(lines); }
    bench::TempFolder folder;
};

// Runs argv in folder with standard output to /dev/null: the seconds from the spawn to the exit.
double RunProcess(benchmark::State& state, const std::vector<std::string>& argv, const std::filesystem::path& folder) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) ::waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError((argv[0] + " failed or is not installed").c_str());
    return std::chrono::duration<double>(end - start).count();
}

void ImportProcess(benchmark::State& state) {
    const auto lines = static_cast<int>(state.range(0));
    DownloadFolder download(lines);
    for (auto _ : state) {
        state.SetIterationTime(
            RunProcess(state, {QUORVANE_BIN, "import", "download.csv", "game.dmg"}, download.folder.path));
        std::filesystem::remove(download.folder.path / "game.dmg");
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(ImportProcess)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

// The yardstick: every line split at its commas and printed again.
void MawkSplitAndPrint(benchmark::State& state) {
    const auto lines = static_cast<int>(state.range(0));
    DownloadFolder download(lines);
    for (auto _ : state)
        state.SetIterationTime(
            RunProcess(state, {"mawk", "-F,", "{ $1 = $1; print }", "download.csv"}, download.folder.path));
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(MawkSplitAndPrint)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

// Warm loop: the command inside this process, the source already in the page cache.
void ImportCommandWarm(benchmark::State& state) {
    const auto lines = static_cast<int>(state.range(0));
    DownloadFolder download(lines);
    for (auto _ : state) {
        std::ostringstream out, err;
        if (RunCommandLine({"import", "download.csv", "game.dmg"}, download.folder.path, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        state.PauseTiming();
        std::filesystem::remove(download.folder.path / "game.dmg");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(ImportCommandWarm)->Arg(100000)->Unit(benchmark::kMillisecond);

// Warm loop: the lines read into drawings in order, nothing read from or written to disk.
void ReadDownloadLines(benchmark::State& state) {
    const auto lines = static_cast<int>(state.range(0));
    const std::string text = Download(lines);
    for (auto _ : state) benchmark::DoNotOptimize(ParseHistory(text));
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(ReadDownloadLines)->Arg(100000)->Unit(benchmark::kMillisecond);
}  // namespace
