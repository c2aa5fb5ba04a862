// The curses terminal's keys: bytes read from standard input with poll and decoded by the
// program's own KeyDecoder, so they do not depend on what terminfo knows.
#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

#include <termios.h>

#include "console/curses_backend.h"

void CursesTerminal::Backend::FlowControlOff() {
    struct termios mode;
    // Fails when standard input is not a terminal; there is then no mode to change.
    if (tcgetattr(STDIN_FILENO, &mode) != 0) return;
    mode.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    tcsetattr(STDIN_FILENO, TCSANOW, &mode);
}

// True does not promise a byte: an interrupted call returns it too, so callers must look at the
// signals and the decoder again.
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
    // Tested before the hang-up flags because poll can report both, and bytes still waiting should
    // be read first.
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
    // Fixed once, so signals and partial key sequences don't extend the wait. It is unused when
    // timeoutMs is negative.
    auto deadline = SteadyNow() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        HandleSignals();
        if (TooSmall()) WaitForRoom();
        if (std::string key = decoder.Next(); !key.empty()) return key;
        auto now = SteadyNow();
        // Clamped to 0, since a negative wait would make poll block for ever.
        int wait = timeoutMs < 0 ? -1 : static_cast<int>(std::max<long long>(0, (deadline - now).count()));
        if (decoder.Holding()) {
            auto escapeLeft = std::max<long long>(0, (lastByte + KeyDecoder::escapeWait - now).count());
            // With 500 ms to the deadline and 20 ms left for a held Esc, poll waits 20.
            wait = wait < 0 ? static_cast<int>(escapeLeft) : std::min(wait, static_cast<int>(escapeLeft));
        }
        if (ReadBytes(wait)) continue;
        now = SteadyNow();
        if (decoder.Holding() && now - lastByte >= KeyDecoder::escapeWait) {
            // Looping back lets Next run on the expired input before the deadline is tested.
            decoder.Expire();
            continue;
        }
        if (timeoutMs >= 0 && now >= deadline) return std::nullopt;
    }
}

// A timeout of 0 still picks up bytes already waiting, since the deadline is tested only after a
// poll.
std::string CursesTerminal::PollKey() { return backend->ReadKey(0).value_or(""); }

std::string CursesTerminal::WaitKey(int timeoutMs) { return backend->ReadKey(timeoutMs).value_or(""); }
