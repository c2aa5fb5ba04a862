#include "console/curses_terminal.h"

#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <curses.h>

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/ioctl.h>
#include <termios.h>
#if defined(__linux__)
#include <linux/kd.h>
#endif

#include "console/cp437.h"
#include "console/key_decoder.h"
#include "console/screen_diff.h"

namespace {
constexpr const char* tooSmallMessage = "Quorvane Daily needs a terminal of at least 80 x 25.";
constexpr double ticksPerSecond = 18.2;
constexpr long speakerClockHz = 1193180;

// Signal handlers can reach nothing else, so what they need lives here.
volatile std::sig_atomic_t cursesActive = 0;
volatile std::sig_atomic_t speakerFd = -1;
// Set by the handlers, acted on by the input loop, where curses may be called.
volatile std::sig_atomic_t resizePending = 0;
volatile std::sig_atomic_t stopPending = 0;

void ResizeSignal(int) { resizePending = 1; }
void StopSignal(int) { stopPending = 1; }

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
constexpr int jobSignals[] = {SIGWINCH, SIGTSTP};

std::chrono::milliseconds SteadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// Ctrl-S and Ctrl-Q reach the program as keys; the saved shell mode brings flow control back.
void FlowControlOff() {
    struct termios mode;
    if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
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
    int colorCount = 0;              // 16, 8, or 0 on a terminal without colours
    bool pairZeroIsDefault = false;  // one pair short: 7 on 0 uses curses' own pair 0
    std::array<wchar_t, 256> glyph{};
    std::array<attr_t, 256> glyphAttr{};
    std::vector<cchar_t> line = std::vector<cchar_t>(screenCols);
    std::vector<struct sigaction> savedActions;  // in the order of endingSignals, fatalSignals, jobSignals
    KeyDecoder decoder;
    std::chrono::milliseconds lastByte{0};

    void RestoreSignals() {
        size_t index = 0;
        for (int signo : endingSignals) sigaction(signo, &savedActions[index++], nullptr);
        for (int signo : fatalSignals) sigaction(signo, &savedActions[index++], nullptr);
        for (int signo : jobSignals) sigaction(signo, &savedActions[index++], nullptr);
    }
    void StartColors();
    // The pair of curses colours fg (0 to colorCount - 1) on bg (0-7).
    int Pair(int fg, int bg) const { return pairZeroIsDefault ? bg * colorCount + (fg ^ 7) : 1 + bg * colorCount + fg; }
    void MakeGlyphs(bool unicode);
    void CellChar(const Cell& cell, cchar_t& out) const;
    bool TooSmall() const { return LINES < screenRows || COLS < screenCols; }
    void ShowTooSmall();
    void WaitForRoom();
    void Redraw();
    void Draw(const Screen& screen);
    // Gives the terminal back in its shell mode, and takes it again in the program's.
    void Leave();
    void Retake();
    // Acts on a resize or a stop (Ctrl-Z) the handlers have seen.
    void HandleSignals();
    // Waits up to waitMs (-1 for ever) for bytes and feeds them to the decoder; false on timeout.
    // Throws when the terminal has gone (end of input or a hang-up).
    bool ReadBytes(int waitMs);
    // A key within timeoutMs (-1 for ever); nullopt when none came.
    std::optional<std::string> ReadKey(int timeoutMs);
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

void CursesTerminal::Backend::ShowTooSmall() {
    attrset(A_NORMAL);
    erase();
    mvaddstr(0, 0, tooSmallMessage);
    std::string size = "This one is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".";
    mvaddstr(1, 0, size.c_str());
    mvaddstr(2, 0, "Make it larger, or press Ctrl-C to quit.");
    refresh();
}

void CursesTerminal::Backend::WaitForRoom() {
    while (TooSmall()) {
        ShowTooSmall();
        // Keys are dropped: nothing they would act on can be seen.
        ReadBytes(-1);
        HandleSignals();
    }
    // Keys typed while it was too small are dropped, a held Esc too.
    decoder = KeyDecoder{};
    Redraw();
}

void CursesTerminal::Backend::Redraw() {
    clear();
    diff.Invalidate();
    Draw(diff.Shown());
    refresh();
}

void CursesTerminal::Backend::Leave() {
    def_prog_mode();
    cursesActive = 0;
    endwin();
}

void CursesTerminal::Backend::Retake() {
    reset_prog_mode();
    cursesActive = 1;
    // The keypad mode is sent again, which the time outside took away.
    keypad(stdscr, FALSE);
    keypad(stdscr, TRUE);
}

void CursesTerminal::Backend::HandleSignals() {
    if (stopPending) {
        stopPending = 0;
        // Stop as the shell asked, with the terminal as it was; on fg, take it back.
        Leave();
        struct sigaction ours {};
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        sigaction(SIGTSTP, &standard, &ours);
        raise(SIGTSTP);
        sigaction(SIGTSTP, &ours, nullptr);
        Retake();
        resizePending = 1;
    }
    if (resizePending) {
        resizePending = 0;
        struct winsize size {};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
            resize_term(size.ws_row, size.ws_col);
        if (TooSmall()) {
            ShowTooSmall();
            return;
        }
        Redraw();
    }
}

bool CursesTerminal::Backend::ReadBytes(int waitMs) {
    struct pollfd input {
        STDIN_FILENO, POLLIN, 0
    };
    int ready = poll(&input, 1, waitMs);
    if (ready < 0) {
        if (errno == EINTR || errno == EAGAIN) return true;  // a signal: let the caller look
        throw TerminalGone{};
    }
    if (ready == 0) return false;
    if (input.revents & POLLIN) {
        char buffer[256];
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0) {
            lastByte = SteadyNow();
            decoder.Feed(std::string_view(buffer, static_cast<size_t>(n)));
            return true;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
        // End of input, or EIO once the terminal has hung up.
        throw TerminalGone{};
    }
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) throw TerminalGone{};
    return true;
}

std::optional<std::string> CursesTerminal::Backend::ReadKey(int timeoutMs) {
    auto deadline = SteadyNow() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        HandleSignals();
        if (TooSmall()) WaitForRoom();
        if (std::string key = decoder.Next(); !key.empty()) return key;
        auto now = SteadyNow();
        int wait = timeoutMs < 0 ? -1 : static_cast<int>(std::max<long long>(0, (deadline - now).count()));
        if (decoder.Holding()) {
            auto escapeLeft = std::max<long long>(0, (lastByte + KeyDecoder::escapeWait - now).count());
            wait = wait < 0 ? static_cast<int>(escapeLeft) : std::min(wait, static_cast<int>(escapeLeft));
        }
        if (ReadBytes(wait)) continue;
        now = SteadyNow();
        if (decoder.Holding() && now - lastByte >= KeyDecoder::escapeWait) {
            decoder.Expire();
            continue;
        }
        if (timeoutMs >= 0 && now >= deadline) return std::nullopt;
    }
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
    install(SIGWINCH, ResizeSignal);
    install(SIGTSTP, StopSignal);

    backend->screen = newterm(nullptr, stdout, stdin);
    if (backend->screen == nullptr) {
        backend->RestoreSignals();
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot start the terminal (TERM=") + (term ? term : "") + ")");
    }
    cursesActive = 1;
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    // The keys are read and decoded here, not by curses; the keypad mode only picks the form
    // the terminal sends, and the decoder knows both.
    keypad(stdscr, TRUE);
    FlowControlOff();
    def_prog_mode();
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
    backend->HandleSignals();
    if (backend->TooSmall()) backend->WaitForRoom();
    backend->Draw(screen);
    refresh();
}

std::string CursesTerminal::PollKey() { return backend->ReadKey(0).value_or(""); }

std::string CursesTerminal::WaitKey(int timeoutMs) { return backend->ReadKey(timeoutMs).value_or(""); }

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

std::chrono::milliseconds CursesTerminal::Now() { return SteadyNow(); }

void CursesTerminal::Suspend() { backend->Leave(); }

void CursesTerminal::Resume() {
    backend->Retake();
    clear();
    backend->diff.Invalidate();
    Present(backend->diff.Shown());
}

namespace {
// A child with job control moves the terminal to a process group of its own; should it end
// without handing it back, the program takes it, which needs SIGTTOU out of the way.
void ReclaimForeground() {
    if (!isatty(STDIN_FILENO)) return;
    pid_t group = getpgrp();
    if (tcgetpgrp(STDIN_FILENO) == group) return;
    struct sigaction ignore {
    }, saved{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGTTOU, &ignore, &saved);
    tcsetpgrp(STDIN_FILENO, group);
    sigaction(SIGTTOU, &saved, nullptr);
}
}  // namespace

int CursesTerminal::RunOutside(std::string_view notice, const std::function<int()>& run) {
    Suspend();
    // The terminal's own screen is back now: the notice goes above what run prints.
    std::string line = std::string(notice) + "\n";
    ssize_t ignored = write(STDOUT_FILENO, line.data(), line.size());
    (void)ignored;
    int result = 0;
    try {
        result = run();
    } catch (...) {
        ReclaimForeground();
        Resume();
        throw;
    }
    ReclaimForeground();
    Resume();
    return result;
}
