// Drawing a full screen into the Console, and presenting it through the curses terminal onto a
// pseudo terminal, as the program shows every screen.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_terminal.h"
#include "console/console.h"

namespace {
// 25 rows of four coloured fields, as a report page or the menu frame draws them.
void DrawScreen(Console& console, int variant) {
    static const std::string field(20, '\xCD');
    static const std::string text = "12  345 6.7 ABCDEFGHI";
    for (int row = 1; row <= screenRows; ++row)
        for (int part = 0; part < 4; ++part) {
            console.SetColor((row + part + variant) % 16, (part + variant) % 8);
            console.WriteAt(row, 1 + part * 20, (row + part) % 2 ? field : text.substr(0, 20));
        }
}

void BM_DrawFullScreen(benchmark::State& state) {
    bench::PtyCurses pty;
    CursesTerminal& terminal = pty.Curses();
    bench::NullPrinter printer;
    Console console(terminal, printer);
    for (auto _ : state) {
        DrawScreen(console, 0);
        benchmark::DoNotOptimize(console.GetScreen());
    }
    state.SetItemsProcessed(state.iterations() * screenRows * screenCols);
}
BENCHMARK(BM_DrawFullScreen);

// Every cell differs from the screen shown before.
void BM_PresentFullScreen(benchmark::State& state) {
    bench::PtyCurses pty;
    CursesTerminal& terminal = pty.Curses();
    bench::NullPrinter printer;
    Console first(terminal, printer);
    Console second(terminal, printer);
    DrawScreen(first, 0);
    DrawScreen(second, 1);
    bool flip = false;
    for (auto _ : state) {
        terminal.Present((flip = !flip) ? first.GetScreen() : second.GetScreen());
    }
    state.SetItemsProcessed(state.iterations() * screenRows * screenCols);
}
BENCHMARK(BM_PresentFullScreen);

// A blinking marker or a moved highlight: one cell changes between presents.
void BM_PresentOneCell(benchmark::State& state) {
    bench::PtyCurses pty;
    CursesTerminal& terminal = pty.Curses();
    bench::NullPrinter printer;
    Console console(terminal, printer);
    DrawScreen(console, 0);
    terminal.Present(console.GetScreen());
    int fg = 0;
    for (auto _ : state) {
        console.SetColor(16 + (fg = (fg + 1) % 16), 1);
        console.WriteAt(12, 40, "*");
        terminal.Present(console.GetScreen());
    }
}
BENCHMARK(BM_PresentOneCell);

// Console::Refresh in a long loop with nothing new on the screen.
void BM_PresentUnchanged(benchmark::State& state) {
    bench::PtyCurses pty;
    CursesTerminal& terminal = pty.Curses();
    bench::NullPrinter printer;
    Console console(terminal, printer);
    DrawScreen(console, 0);
    terminal.Present(console.GetScreen());
    for (auto _ : state) terminal.Present(console.GetScreen());
}
BENCHMARK(BM_PresentUnchanged);
}  // namespace
