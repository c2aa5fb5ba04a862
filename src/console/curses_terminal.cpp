// The curses terminal from start to end, and its tones; the display, the keys and the signals
// have files of their own (curses_display.cpp, curses_input.cpp, curses_signals.cpp).
#include <langinfo.h>
#include <unistd.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include <sys/ioctl.h>
#if defined(__linux__)
#include <linux/kd.h>
#endif

#include <term.h>
#include "console/curses_backend.h"

namespace {
constexpr double ticksPerSecond = 18.2;
constexpr long speakerClockHz = 1193180;

bool HasCapability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<const char*>(-1) && *value != '\0';
}
}  // namespace

std::chrono::milliseconds SteadyNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

CursesTerminal::CursesTerminal() : backend(std::make_unique<Backend>()) {
    std::setlocale(LC_ALL, "");
    bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

    backend->InstallSignals();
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
    // The keypad stays in its normal mode, where the keypad's arrows, Home, PgDn, Ins and Del
    // send the cursor keys' sequences; in transmit mode some terminals (rxvt, st) send the
    // keypad's own codes for them, which read as digits. Curses only draws, so it needs no
    // keypad mode, and a mode some earlier program left behind is turned off.
    if (HasCapability("rmkx")) {
        tputs(tigetstr("rmkx"), 1, std::putchar);
        std::fflush(stdout);
    }
    backend->FlowControlOff();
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
    const bool secondScreen = HasCapability("smcup");
    if (cursesActive) backend->ClearToTerminalDefaults();
    RestoreFromHandler();
    // Without a second screen the cleared one stays: the shell's prompt goes to its top rather
    // than under a blank window.
    if (!secondScreen && HasCapability("clear")) {
        tputs(tigetstr("clear"), 1, std::putchar);
        std::fflush(stdout);
    }
    speakerFd = -1;
    if (backend->screen != nullptr) delscreen(backend->screen);
    backend->RestoreSignals();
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

std::chrono::milliseconds CursesTerminal::Now() { return SteadyNow(); }
