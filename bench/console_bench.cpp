// Drawing a full screen into the Console, and presenting it through the diff work the curses
// backend does (changed spans, code page lookup, colour pair) without a real terminal.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "console/cp437.h"
#include "console/printer.h"
#include "console/screen_diff.h"
#include "console/terminal.h"

namespace {
class NullPrinter : public Printer {
public:
    void Send(std::string_view) override {}
};

// Does what CursesTerminal::Present does up to the curses calls.
class DiffTerminal : public Terminal {
public:
    void Present(const Screen& screen) override {
        for (const ScreenSpan& span : diff.Update(screen)) {
            for (int col = span.firstCol; col <= span.lastCol; ++col) {
                const Cell& cell = screen.At(span.row, col);
                int fg = cell.fg & 15;
                int bg = cell.bg & 7;
                line[col - 1] = {Cp437ToUnicode(cell.code), 1 + Swap(bg) * 16 + Swap(fg), cell.fg >= 16};
            }
            cellsSent += span.lastCol - span.firstCol + 1;
        }
        benchmark::DoNotOptimize(line);
    }
    std::string PollKey() override { return ""; }
    std::string WaitKey(int) override { return ""; }
    void Tone(int, double, bool) override {}
    std::chrono::milliseconds Now() override { return {}; }

    long cellsSent = 0;

private:
    struct Glyph {
        char32_t codePoint;
        int pair;
        bool blink;
    };
    static int Swap(int color) { return (color & 0b1010) | ((color & 1) << 2) | ((color & 4) >> 2); }
    ScreenDiff diff;
    std::array<Glyph, screenCols> line{};
};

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
    DiffTerminal terminal;
    NullPrinter printer;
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
    DiffTerminal terminal;
    NullPrinter printer;
    Console first(terminal, printer);
    Console second(terminal, printer);
    DrawScreen(first, 0);
    DrawScreen(second, 1);
    bool flip = false;
    for (auto _ : state) {
        terminal.Present((flip = !flip) ? first.GetScreen() : second.GetScreen());
    }
    state.SetItemsProcessed(terminal.cellsSent);
}
BENCHMARK(BM_PresentFullScreen);

// A blinking marker or a moved highlight: one cell changes between presents.
void BM_PresentOneCell(benchmark::State& state) {
    DiffTerminal terminal;
    NullPrinter printer;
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
    DiffTerminal terminal;
    NullPrinter printer;
    Console console(terminal, printer);
    DrawScreen(console, 0);
    terminal.Present(console.GetScreen());
    for (auto _ : state) terminal.Present(console.GetScreen());
}
BENCHMARK(BM_PresentUnchanged);
}  // namespace
