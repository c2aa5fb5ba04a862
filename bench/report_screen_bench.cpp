// From the last key of a report's prompt to its first page on a terminal: reading the game file,
// the numbers, drawing, and the curses backend writing the screen to a pseudo terminal (drained
// by a thread, as a terminal emulator would). Also the consecutive counts alone.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "analysis/consecutive_hits.h"
#include "analysis/source_analysis.h"
#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/keys.h"
#include "console/printer.h"
#include "records/record.h"
#include "ui/app.h"

namespace {
using Clock = std::chrono::steady_clock;

std::vector<Record> Drawings(std::int32_t count) {
    std::vector<Record> records(static_cast<size_t>(count));
    std::uint64_t state = 12345;
    for (auto& record : records) {
        record.SetDate("01/01/24");
        for (int p = 0; p < 4; ++p) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            record.Position(p) = static_cast<char>('0' + (state >> 33) % 10);
        }
    }
    return records;
}

struct GameFile {
    explicit GameFile(std::int32_t count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        std::string bytes;
        for (const Record& record : Drawings(count)) {
            RecordBytes encoded = EncodeRecord(record);
            bytes.append(encoded.begin(), encoded.end());
        }
        std::ofstream(folder / "bench.dmg", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~GameFile() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

// Standard input and output moved onto a pseudo terminal of 80 x 25 for as long as it lives.
class PseudoTerminal {
public:
    PseudoTerminal() {
        master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) std::abort();
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        if (slave < 0) std::abort();
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        ioctl(slave, TIOCSWINSZ, &size);
        drain = std::thread([fd = master] {
            char buffer[65536];
            while (read(fd, buffer, sizeof buffer) > 0) {
            }
        });
        std::fflush(stdout);
        savedIn = dup(STDIN_FILENO);
        savedOut = dup(STDOUT_FILENO);
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        if (!std::getenv("TERM")) setenv("TERM", "xterm-256color", 1);
    }
    ~PseudoTerminal() {
        std::fflush(stdout);
        dup2(savedIn, STDIN_FILENO);
        dup2(savedOut, STDOUT_FILENO);
        close(savedIn);
        close(savedOut);
        close(slave);   // the drain's read now fails and the thread ends
        drain.join();
        close(master);
    }

private:
    int master = -1, slave = -1, savedIn = -1, savedOut = -1;
    std::thread drain;
};

struct StopReport {};

// The curses terminal for the screen, scripted keys for the input; when the script runs out
// the report is stopped and the moment noted.
class ScriptedCurses : public Terminal {
public:
    void Present(const Screen& screen) override { curses.Present(screen); }
    std::string PollKey() override { return ""; }
    std::string WaitKey(int) override {
        if (script.empty()) {
            stopped = Clock::now();
            throw StopReport{};
        }
        std::string key = script.front();
        script.pop_front();
        lastKey = Clock::now();
        return key;
    }
    void Tone(int, double, bool) override {}
    std::chrono::milliseconds Now() override { return curses.Now(); }

    CursesTerminal curses;
    std::deque<std::string> script;
    Clock::time_point lastKey, stopped;
};

class NullPrinter : public Printer {
public:
    void Send(std::string_view) override {}
};

std::deque<std::string> Keys(const std::vector<std::string>& typed) {
    std::deque<std::string> keys;
    for (const std::string& text : typed) {
        if (text == "{Enter}") {
            keys.push_back(keys::enter);
            continue;
        }
        for (char ch : text) keys.emplace_back(1, ch);
    }
    return keys;
}

// Runs the report with the keys, the time from its last key to the wait after the first page.
void TimeFirstPage(benchmark::State& state, const std::function<void(App&)>& report, const GameFile& file,
                   const std::vector<std::string>& typed) {
    PseudoTerminal pty;
    ScriptedCurses terminal;
    NullPrinter printer;
    for (auto _ : state) {
        Console console(terminal, printer);
        ProgramState program;
        program.gameFileName = program.currentFileName = "bench.dmg";
        App app{console, program, file.folder};
        terminal.script = Keys(typed);
        try {
            report(app);
        } catch (const StopReport&) {
        }
        state.SetIterationTime(std::chrono::duration<double>(terminal.stopped - terminal.lastKey).count());
    }
}

void ConsecutivesFirstPage(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    GameFile file(count);
    TimeFirstPage(state, ConsecutiveHitsReport, file, {"{Enter}", "{Enter}"});
}
BENCHMARK(ConsecutivesFirstPage)->Arg(32767)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

// The largest scan the four-digit fields allow, summary mode: the mode letter is the last key
// (a full four-digit field ends without Enter).
void SourceAnalysisFirstPage(benchmark::State& state) {
    GameFile file(9999);
    TimeFirstPage(state, SourceAnalysisReport, file, {"1", "{Enter}", "9998", "1", "{Enter}", "9999", "s"});
}
BENCHMARK(SourceAnalysisFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);

void CountConsecutives(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    PositionHistory history;
    AppendDrawings(history, Drawings(count));
    for (auto _ : state) benchmark::DoNotOptimize(CountConsecutiveHits(history));
}
BENCHMARK(CountConsecutives)->Arg(32767)->Arg(999999)->Unit(benchmark::kMicrosecond);
}  // namespace
