// The state behind CursesTerminal, shared by its display, input and signal files; included only
// by the curses_*.cpp files, the only code that sees curses.
#pragma once
#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <curses.h>

#include <array>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "console/curses_terminal.h"
#include "console/key_decoder.h"
#include "console/screen_diff.h"

// What the signal handlers need, since they can reach nothing else (curses_signals.cpp).
extern volatile std::sig_atomic_t cursesActive;
extern volatile std::sig_atomic_t speakerFd;
// Silences the speaker and ends curses; safe inside a signal handler.
void RestoreFromHandler();

std::chrono::milliseconds SteadyNow();

struct CursesTerminal::Backend {
    SCREEN* screen = nullptr;
    ScreenDiff diff;
    int colorCount = 0;              // 16, 8, or 0 on a terminal without colours
    bool pairZeroIsDefault = false;  // one pair short: 7 on 0 uses curses' own pair 0
    std::array<wchar_t, 256> glyph{};
    std::array<attr_t, 256> glyphAttr{};
    std::vector<cchar_t> line = std::vector<cchar_t>(screenCols);
    std::vector<struct sigaction> savedActions;  // as InstallSignals found them
    KeyDecoder decoder;
    std::chrono::milliseconds lastByte{0};

    // curses_signals.cpp
    // Before curses starts, so curses keeps its hands off these signals.
    void InstallSignals();
    void RestoreSignals();
    // Gives the terminal back in its shell mode, and takes it again in the program's.
    void Leave();
    void Retake();
    // Acts on a resize or a stop (Ctrl-Z) the handlers have seen.
    void HandleSignals();

    // curses_display.cpp
    void StartColors();
    // The pair of curses colours fg (0 to colorCount - 1) on bg (0-7).
    int Pair(int fg, int bg) const { return pairZeroIsDefault ? bg * colorCount + (fg ^ 7) : 1 + bg * colorCount + fg; }
    void MakeGlyphs(bool unicode);
    void CellChar(const Cell& cell, cchar_t& out) const;
    bool TooSmall() const { return LINES < drawnRows || COLS < screenCols; }
    void ShowTooSmall();
    void WaitForRoom();
    void Redraw();
    void Draw(const Screen& screen);
    // The screen blank in the terminal's own colours, for the shell that comes after.
    void ClearToTerminalDefaults();

    // curses_input.cpp
    // Ctrl-S and Ctrl-Q reach the program as keys; the saved shell mode brings flow control back.
    void FlowControlOff();
    // Waits up to waitMs (-1 for ever) for bytes and feeds them to the decoder; false on timeout.
    // Throws when the terminal has gone (end of input or a hang-up).
    bool ReadBytes(int waitMs);
    // A key within timeoutMs (-1 for ever); nullopt when none came.
    std::optional<std::string> ReadKey(int timeoutMs);
};
