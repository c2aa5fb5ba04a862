// quorvane import on a download of 100,000 lines, newest first with a header and draw times:
// the whole command (reading the source, reading its lines, sorting, writing the game file
// aside, flushing it and renaming it into place), and the reading of the lines alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench_game.h"
#include "cli/command_line.h"
#include "cli/import_history.h"

namespace {
// Three drawings a day back from 12/31/2066, so 100,000 lines stay within two-digit years.
std::string Download(int lines) {
    std::string text = "Draw Date,Draw Time,Winning Numbers\n";
    std::uint64_t state = 12345;
    const char* times[] = {"22:00", "Evening", "Midday"};
    int day = 0;
    for (int i = 0; i < lines; ++i) {
        if (i > 0 && i % 3 == 0) ++day;
        const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::year{2066} / 12 / 31} -
                                               std::chrono::days{day}};
        char digits[4];
        for (char& digit : digits) digit = bench::RandomDigit(state);
        char line[64];
        std::snprintf(line, sizeof line, "%u/%u/%d,%s,%c-%c-%c-%c\n", static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), static_cast<int>(date.year()), times[i % 3], digits[0],
                      digits[1], digits[2], digits[3]);
        text += line;
    }
    return text;
}

void ImportCommand(benchmark::State& state) {
    const auto lines = static_cast<int>(state.range(0));
    bench::TempFolder folder;
    std::ofstream(folder.path / "download.csv") << Download(lines);
    for (auto _ : state) {
        std::ostringstream out, err;
        if (RunCommandLine({"import", "download.csv", "game.dmg"}, folder.path, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        state.PauseTiming();
        std::filesystem::remove(folder.path / "game.dmg");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(ImportCommand)->Arg(100000)->Unit(benchmark::kMillisecond);

void ReadDownloadLines(benchmark::State& state) {
    const auto lines = static_cast<int>(state.range(0));
    const std::string text = Download(lines);
    for (auto _ : state) benchmark::DoNotOptimize(ParseHistory(text));
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(ReadDownloadLines)->Arg(100000)->Unit(benchmark::kMillisecond);
}  // namespace
