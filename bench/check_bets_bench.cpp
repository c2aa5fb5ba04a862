// The simulation and the history check on the path a user's run takes: the counting, the
// table and summary written into the console, and the screen presented by the curses
// terminal to a pseudo terminal that a thread drains, as a terminal emulator would read it.
// Beside them, the plain way (every field written after every comparison) on a
// hundredth of the tickets; the counting alone is in cli_bench.cpp.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench_game.h"
#include "bench_terminal.h"
#include "bets/check_bets.h"
#include "console/console.h"
#include "console/number_format.h"
#include "records/record.h"
#include "ui/app.h"

namespace {
// A folder of its own; Write puts count records of random digits under name (without D in
// about a quarter of them when threeNumbers).
struct Folder : bench::TempFolder {
    std::vector<Record> Write(std::string_view name, std::int32_t count, bool threeNumbers) const {
        std::vector<Record> records(static_cast<size_t>(count));
        std::uint64_t state = 12345 + static_cast<std::uint64_t>(count);
        for (auto& record : records) {
            for (int p = 0; p < 4; ++p) record.Position(p) = bench::RandomDigit(state);
            if (threeNumbers && (state >> 40) % 4 == 0) record.posD = noNumberMark;
        }
        bench::WriteRecordFile(path / std::string(name), records);
        return records;
    }
};

struct Run {
    Run() : console(pty.Curses(), printer) {}
    bench::PtyCurses pty;
    bench::NullPrinter printer;
    Console console;
    ProgramState state;
    Folder folder;
    App app{console, state, folder.path};
};

void Simulation(benchmark::State& state) {
    const auto tickets = static_cast<std::int32_t>(state.range(0));
    Run run;
    run.folder.Write("bench.dmb", tickets, true);
    for (auto _ : state) {
        const DrawingList drawings = MakeRandomDrawings(1000, DrawingSeed(run.app));
        RunBetCheck(run.app, CheckMode::simulation, "bench.dmb", drawings, {1, tickets});
        run.console.Present();
    }
    state.SetItemsProcessed(state.iterations() * tickets * 1000);
    state.counters["bytesToTerminal"] = static_cast<double>(run.pty.BytesSent());
}
BENCHMARK(Simulation)->Arg(32767)->Unit(benchmark::kMillisecond)->UseRealTime();

void HistoryCheck(benchmark::State& state) {
    const auto games = static_cast<std::int32_t>(state.range(0));
    Run run;
    run.folder.Write("bench.dmg", games, true);
    run.folder.Write("bench.dmb", 1000, true);
    for (auto _ : state) {
        const DrawingList drawings = LoadGameDrawings(run.folder.path, "bench.dmg", 1, games);
        RunBetCheck(run.app, CheckMode::history, "bench.dmb", drawings, {1, games});
        run.console.Present();
    }
    state.SetItemsProcessed(state.iterations() * games * 1000);
}
BENCHMARK(HistoryCheck)->Arg(32767)->Unit(benchmark::kMillisecond)->UseRealTime();

// The plain loop: the drawing number and the twelve counters written after every
// comparison, the screen shown as often as the console lets a long loop show it.
void LiteralRun(Console& console, const std::vector<Record>& tickets, const std::vector<Record>& drawings) {
    std::int64_t summary[5] = {};
    int r = 4;
    for (const Record& ticket : tickets) {
        std::int64_t counts[5] = {};
        std::int64_t total = 0;
        const bool hasD = ticket.posD != noNumberMark && ticket.posD != ' ';
        for (size_t k = 0; k < drawings.size(); ++k) {
            const Record& d = drawings[k];
            int m = (ticket.posA == d.posA) + (ticket.posB == d.posB) + (ticket.posC == d.posC) +
                    (hasD && ticket.posD == d.posD);
            console.SetColor(whiteOnBlue);
            console.WriteAt(r, 23, FormatNumber("####", static_cast<double>(k + 1)));
            ++counts[m];
            ++summary[m];
            total += m;
            for (int i = 0; i < 5; ++i)
                console.WriteAt(r, 30 + 8 * i, FormatNumber("####", static_cast<double>(counts[i])));
            console.WriteAt(r, 69, FormatNumber("####", static_cast<double>(total)));
            console.SetColor(7, 0);
            for (int i = 0; i < 5; ++i)
                console.WriteAt(16, 14 + 10 * i, FormatNumber("####", static_cast<double>(summary[i])));
            console.WriteAt(
                16, 64, FormatNumber("####", static_cast<double>(summary[1] + summary[2] + summary[3] + summary[4])));
            console.Refresh();
        }
        if (++r > 8) r = 4;
    }
}

void SimulationLiteral(benchmark::State& state) {
    const auto tickets = static_cast<std::int32_t>(state.range(0));
    Run run;
    const std::vector<Record> bets = run.folder.Write("bench.dmb", tickets, true);
    std::vector<Record> drawings(1000);
    const DrawingList words = MakeRandomDrawings(1000, 1);
    for (size_t k = 0; k < drawings.size(); ++k)
        for (int p = 0; p < 4; ++p) drawings[k].Position(p) = static_cast<char>(words[k] >> (8 * p) & 0xFF);
    for (auto _ : state) {
        LiteralRun(run.console, bets, drawings);
        run.console.Present();
    }
    state.SetItemsProcessed(state.iterations() * tickets * 1000);
}
// A hundredth of the 32,767 tickets: the whole file would take minutes.
BENCHMARK(SimulationLiteral)->Arg(328)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
