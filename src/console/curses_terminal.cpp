#include "console/curses_terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <curses.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <langinfo.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

#include <sys/ioctl.h>
#if defined(__linux__)
#include <linux/kd.h>
#endif

#include "console/cp437.h"
#include "console/curses_keys.h"
#include "console/screen_diff.h"

namespace {
constexpr const char* tooSmallMessage = "Quorvane Daily needs a terminal of at least 80 x 25.";
constexpr int escapeDelayMs = 25;
constexpr double ticksPerSecond = 18.2;
constexpr long speakerClockHz = 1193180;

// Signal handlers can reach nothing else, so what they need lives here.
volatile std::sig_atomic_t cursesActive = 0;
volatile std::sig_atomic_t speakerFd = -1;

void RestoreFromHandler() {
#if defined(KIOCSOUND)
    if (speakerFd >= 0) ioctl(speakerFd, KIOCSOUND, 0);
#endif
    if (cursesActive) {
        cursesActive = 0;
        endwin();
    }
}

void EndingSignal(int signo) {
    RestoreFromHandler();
    _exit(128 + signo);
}

void FatalSignal(int signo) {
    RestoreFromHandler();
    std::signal(signo, SIG_DFL);
    std::raise(signo);
}

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int fatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGQUIT};

struct KeyCode {
    int curses;
    TerminalKey key;
};
const KeyCode keyCodes[] = {
    {KEY_ENTER, TerminalKey::enter},  {KEY_BACKSPACE, TerminalKey::backspace},
    {KEY_F(1), TerminalKey::f1},      {KEY_F(2), TerminalKey::f2},
    {KEY_F(3), TerminalKey::f3},      {KEY_F(4), TerminalKey::f4},
    {KEY_F(5), TerminalKey::f5},      {KEY_F(6), TerminalKey::f6},
    {KEY_F(7), TerminalKey::f7},      {KEY_F(8), TerminalKey::f8},
    {KEY_F(9), TerminalKey::f9},      {KEY_F(10), TerminalKey::f10},
    {KEY_HOME, TerminalKey::home},    {KEY_UP, TerminalKey::up},
    {KEY_PPAGE, TerminalKey::pgUp},   {KEY_LEFT, TerminalKey::left},
    {KEY_RIGHT, TerminalKey::right},  {KEY_END, TerminalKey::end},
    {KEY_DOWN, TerminalKey::down},    {KEY_NPAGE, TerminalKey::pgDn},
    {KEY_IC, TerminalKey::ins},       {KEY_DC, TerminalKey::del},
    // The keypad's corners, reported apart on terminals in application keypad mode.
    {KEY_A1, TerminalKey::home},      {KEY_A3, TerminalKey::pgUp},
    {KEY_C1, TerminalKey::end},       {KEY_C3, TerminalKey::pgDn},
};

TerminalKey FromCursesKey(int code) {
    for (const KeyCode& entry : keyCodes)
        if (entry.curses == code) return entry.key;
    return TerminalKey::other;
}

chtype LineSetChar(LineArt art) {
    switch (art) {
    case LineArt::none: return 0;
    case LineArt::horizontal: return ACS_HLINE;
    case LineArt::vertical: return ACS_VLINE;
    case LineArt::topLeft: return ACS_ULCORNER;
    case LineArt::topRight: return ACS_URCORNER;
    case LineArt::bottomLeft: return ACS_LLCORNER;
    case LineArt::bottomRight: return ACS_LRCORNER;
    case LineArt::teeRight: return ACS_LTEE;
    case LineArt::teeLeft: return ACS_RTEE;
    case LineArt::teeDown: return ACS_TTEE;
    case LineArt::teeUp: return ACS_BTEE;
    case LineArt::cross: return ACS_PLUS;
    case LineArt::lightShade: return ACS_BOARD;
    case LineArt::mediumShade: return ACS_CKBOARD;
    case LineArt::fullBlock: return ACS_BLOCK;
    case LineArt::arrowUp: return ACS_UARROW;
    case LineArt::arrowDown: return ACS_DARROW;
    case LineArt::arrowLeft: return ACS_LARROW;
    case LineArt::arrowRight: return ACS_RARROW;
    case LineArt::diamond: return ACS_DIAMOND;
    case LineArt::degree: return ACS_DEGREE;
    case LineArt::plusMinus: return ACS_PLMINUS;
    case LineArt::bullet: return ACS_BULLET;
    case LineArt::lessEqual: return ACS_LEQUAL;
    case LineArt::greaterEqual: return ACS_GEQUAL;
    case LineArt::pi: return ACS_PI;
    case LineArt::sterling: return ACS_STERLING;
    }
    return 0;
}

// The program's colour numbers have blue in bit 0 and red in bit 2; curses has them swapped.
int CursesColor(int color) { return (color & 0b1010) | ((color & 1) << 2) | ((color & 4) >> 2); }
}  // namespace

struct CursesTerminal::Backend {
    SCREEN* screen = nullptr;
    ScreenDiff diff;
    int colorCount = 0;               // 16, 8, or 0 on a terminal without colours
    bool pairZeroIsDefault = false;   // one pair short: 7 on 0 uses curses' own pair 0
    std::array<wchar_t, 256> glyph{};
    std::array<attr_t, 256> glyphAttr{};
    std::vector<cchar_t> line = std::vector<cchar_t>(screenCols);
    std::vector<struct sigaction> savedActions;   // in the order of endingSignals, fatalSignals

    void RestoreSignals() {
        size_t index = 0;
        for (int signo : endingSignals) sigaction(signo, &savedActions[index++], nullptr);
        for (int signo : fatalSignals) sigaction(signo, &savedActions[index++], nullptr);
    }
    void StartColors();
    // The pair of curses colours fg (0 to colorCount - 1) on bg (0-7).
    int Pair(int fg, int bg) const {
        return pairZeroIsDefault ? bg * colorCount + (fg ^ 7) : 1 + bg * colorCount + fg;
    }
    void MakeGlyphs(bool unicode);
    void CellChar(const Cell& cell, cchar_t& out) const;
    bool TooSmall() const { return LINES < screenRows || COLS < screenCols; }
    void WaitForRoom();
    void Draw(const Screen& screen);
    // nullopt when no key came in time; "" for input that is no key of the program.
    std::optional<std::string> ReadOne(bool blocking);
};

void CursesTerminal::Backend::StartColors() {
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS >= 16 * 8)
        colorCount = 16;
    else if (COLORS >= 8 && COLOR_PAIRS >= 8 * 8)
        colorCount = 8;
    else
        return;
    pairZeroIsDefault = COLOR_PAIRS <= colorCount * 8;
    if (pairZeroIsDefault) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < colorCount; ++fg)
            if (int pair = Pair(fg, bg); pair != 0)
                init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
}

void CursesTerminal::Backend::MakeGlyphs(bool unicode) {
    for (int code = 0; code < 256; ++code) {
        auto byte = static_cast<std::uint8_t>(code);
        glyphAttr[code] = A_NORMAL;
        if (unicode) {
            glyph[code] = static_cast<wchar_t>(Cp437ToUnicode(byte));
            continue;
        }
        // Without Unicode the terminal's own line set draws the frames; where the terminal
        // has none, curses substitutes ASCII itself.
        chtype lineChar = LineSetChar(Cp437LineArt(byte));
        if (lineChar != 0) {
            glyph[code] = static_cast<wchar_t>(lineChar & A_CHARTEXT);
            glyphAttr[code] = lineChar & A_ATTRIBUTES;
        } else {
            glyph[code] = static_cast<wchar_t>(Cp437Ascii(byte));
        }
    }
}

void CursesTerminal::Backend::CellChar(const Cell& cell, cchar_t& out) const {
    attr_t attrs = glyphAttr[cell.code];
    int fg = cell.fg & 15;
    // Backgrounds above 7 show as their colour & 7, as on the PC's text screen.
    int bg = cell.bg & 7;
    if (cell.fg >= 16) attrs |= A_BLINK;
    int pair = 0;
    if (colorCount == 0) {
        if (bg != 0) attrs |= A_REVERSE;
        if (fg & 8) attrs |= A_BOLD;
    } else if (colorCount == 8) {
        pair = Pair(CursesColor(fg & 7), CursesColor(bg));
        if (fg & 8) attrs |= A_BOLD;
    } else {
        pair = Pair(CursesColor(fg), CursesColor(bg));
    }
    wchar_t text[2] = {glyph[cell.code], L'\0'};
    setcchar(&out, text, attrs, static_cast<short>(pair), nullptr);
}

void CursesTerminal::Backend::Draw(const Screen& screen) {
    for (const ScreenSpan& span : diff.Update(screen)) {
        int count = span.lastCol - span.firstCol + 1;
        for (int i = 0; i < count; ++i) CellChar(screen.At(span.row, span.firstCol + i), line[i]);
        // Writes without moving the cursor, so the bottom right cell does not scroll.
        mvadd_wchnstr(span.row - 1, span.firstCol - 1, line.data(), count);
    }
}

void CursesTerminal::Backend::WaitForRoom() {
    while (TooSmall()) {
        attrset(A_NORMAL);
        erase();
        mvaddstr(0, 0, tooSmallMessage);
        refresh();
        // Keys are dropped: nothing they would act on can be seen.
        wtimeout(stdscr, -1);
        wint_t ch;
        if (get_wch(&ch) == ERR && errno != EINTR) throw std::runtime_error("the terminal has gone");
    }
    clear();
    diff.Invalidate();
}

std::optional<std::string> CursesTerminal::Backend::ReadOne(bool blocking) {
    wint_t ch = 0;
    errno = 0;
    int kind = get_wch(&ch);
    if (kind == ERR) {
        // A blocking read fails only when interrupted or when the terminal is gone (end of
        // input); going on would spin.
        if (blocking && errno != EINTR) throw std::runtime_error("the terminal has gone");
        return std::nullopt;
    }
    if (kind == KEY_CODE_YES) {
        if (ch == KEY_RESIZE) {
            if (TooSmall()) WaitForRoom();
            clear();
            diff.Invalidate();
            Draw(diff.Shown());
            refresh();
            return "";
        }
        return KeyFromTerminalKey(FromCursesKey(static_cast<int>(ch)));
    }
    return KeyFromCharacter(static_cast<char32_t>(ch));
}

CursesTerminal::CursesTerminal() : backend(std::make_unique<Backend>()) {
    std::setlocale(LC_ALL, "");
    bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    // Installed before curses starts, so curses keeps its hands off these signals.
    auto install = [this](int signo, void (*handler)(int)) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        struct sigaction old {};
        sigaction(signo, &action, &old);
        backend->savedActions.push_back(old);
    };
    for (int signo : endingSignals) install(signo, EndingSignal);
    for (int signo : fatalSignals) install(signo, FatalSignal);

    backend->screen = newterm(nullptr, stdout, stdin);
    if (backend->screen == nullptr) {
        backend->RestoreSignals();
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot start the terminal (TERM=") + (term ? term : "") + ")");
    }
    cursesActive = 1;
    set_escdelay(escapeDelayMs);
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    curs_set(0);
    backend->StartColors();
    backend->MakeGlyphs(unicode);
    clear();

#if defined(KIOCSOUND)
    // Only a Linux virtual console accepts this; a pseudo terminal refuses it.
    for (int fd : {STDOUT_FILENO, STDIN_FILENO})
        if (ioctl(fd, KIOCSOUND, 0) == 0) {
            speakerFd = fd;
            break;
        }
#endif
}

CursesTerminal::~CursesTerminal() {
    RestoreFromHandler();
    speakerFd = -1;
    if (backend->screen != nullptr) delscreen(backend->screen);
    backend->RestoreSignals();
}

void CursesTerminal::Present(const Screen& screen) {
    if (backend->TooSmall()) backend->WaitForRoom();
    backend->Draw(screen);
    refresh();
}

std::string CursesTerminal::PollKey() {
    wtimeout(stdscr, 0);
    for (;;) {
        std::optional<std::string> key = backend->ReadOne(false);
        if (!key) return "";
        if (!key->empty()) return *key;
    }
}

std::string CursesTerminal::WaitKey(int timeoutMs) {
    auto deadline = Now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int wait = -1;
        if (timeoutMs >= 0) wait = static_cast<int>(std::max<long long>(0, (deadline - Now()).count()));
        wtimeout(stdscr, wait);
        std::optional<std::string> key = backend->ReadOne(wait < 0);
        if (!key) return "";
        if (!key->empty()) return *key;
        if (timeoutMs >= 0 && Now() >= deadline) return "";
    }
}

void CursesTerminal::Tone(int hertz, double ticks, bool signal) {
    auto duration = std::chrono::duration<double>(ticks > 0 ? ticks / ticksPerSecond : 0);
#if defined(KIOCSOUND)
    if (speakerFd >= 0 && hertz > 0) {
        ioctl(speakerFd, KIOCSOUND, static_cast<int>(speakerClockHz / hertz));
        std::this_thread::sleep_for(duration);
        ioctl(speakerFd, KIOCSOUND, 0);
        return;
    }
#endif
    if (signal) beep();
    std::this_thread::sleep_for(duration);
}

std::chrono::milliseconds CursesTerminal::Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

void CursesTerminal::Suspend() {
    def_prog_mode();
    cursesActive = 0;
    endwin();
}

void CursesTerminal::Resume() {
    reset_prog_mode();
    cursesActive = 1;
    clear();
    backend->diff.Invalidate();
    Present(backend->diff.Shown());
}

int CursesTerminal::RunOutside(const std::function<int()>& run) {
    Suspend();
    int result = 0;
    try {
        result = run();
    } catch (...) {
        Resume();
        throw;
    }
    Resume();
    return result;
}
