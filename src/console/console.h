// The text console every screen draws into: cursor, colours, the write and scroll rules,
// keys, tones, pauses and the printer with its column count.
#pragma once
#include <chrono>
#include <deque>
#include <string>
#include <string_view>

#include "console/colors.h"
#include "console/printer.h"
#include "console/screen.h"
#include "console/terminal.h"

class Console {
public:
    // Both are borrowed and must outlive the console.
    Console(Terminal& terminal, Printer& printer);

    static constexpr int keep = -1;  // leaves a colour as it is in SetColor

    void ClearScreen();
    // 1-based; outside rows 1-25 or columns 1-80 throws failure 5.
    void MoveTo(int row, int col);
    // fg 0-31 (16 and up blink), bg 0-15; out of range throws failure 5.
    void SetColor(int fg, int bg = keep);
    void SetColor(ColorPair colors) { SetColor(colors.fg, colors.bg); }
    void SetBorder(int color);
    void Write(std::string_view text);
    void WriteLine(std::string_view text = {});
    void WriteAt(int row, int col, std::string_view text) {
        MoveTo(row, col);
        Write(text);
    }
    void WriteLineAt(int row, int col, std::string_view text) {
        MoveTo(row, col);
        WriteLine(text);
    }

    // "" at once when no key waits.
    std::string ReadKey();
    // Shows the screen and blocks until a key comes.
    std::string WaitKey();
    // Shows the screen, then returns when the tone has ended. signal marks the refusal beep
    // and the error tone, which may ring the bell where no speaker is.
    void Tone(int hertz, double ticks, bool signal = false);
    // Waits the seconds or until a key, which stays queued for the next ReadKey.
    void Pause(int seconds);
    // For long work: shows the screen at most about 30 times a second.
    void Refresh();
    void Present();

    void PrinterWrite(std::string_view text);
    void PrinterWriteLine(std::string_view text = {});
    int PrinterColumn() const { return printerColumn; }
    void PrinterSkip(int count);
    void PrinterTab(int col);

    int Row() const;
    int Col() const;
    int Foreground() const { return fg; }
    int Background() const { return bg; }
    const Screen& GetScreen() const { return screen; }
    // Characters written on row 25, which no screen of the program may do (a clear is no write).
    long LastRowWrites() const { return lastRowWrites; }
    Terminal& GetTerminal() { return terminal; }

private:
    void LineEnd();
    void ScrollUp();
    Cell Blank() const;

    Terminal& terminal;
    Printer& printer;
    Screen screen;
    int row = 1;
    int col = 1;
    bool wrapPending = false;  // column 80 was filled; the next character starts a new row
    int fg = 7;
    int bg = 0;
    int printerColumn = 1;
    long lastRowWrites = 0;
    std::deque<std::string> pendingKeys;
    std::chrono::milliseconds lastPresent{-1000};
};
