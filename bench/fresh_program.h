// The built program started afresh on a pseudo terminal of 80 x 25, driven by keys written to
// it as a user types them, its output read by a thread as a terminal emulator would. The
// program is taken to be waiting when it has read every key typed, sleeps in its endless poll
// of standard input (Linux: /proc/<pid>/syscall) and all it wrote has been read; a screen
// counts as shown at the last byte read before that.
#pragma once
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace bench {
class FreshProgram {
public:
    using Clock = std::chrono::steady_clock;

    FreshProgram(const std::filesystem::path& program, const std::filesystem::path& folder) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid = forkpty(&master, nullptr, nullptr, &size);
        if (pid < 0) throw std::runtime_error("forkpty failed");
        if (pid == 0) {
            if (chdir(folder.c_str()) != 0) _exit(126);
            setenv("TERM", "xterm-256color", 1);
            setenv("LANG", "C.UTF-8", 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent's own end of the terminal, to see whether typed keys have been read.
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        reader = std::thread([this] {
            char buffer[65536];
            for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) {
                lastByte.store(Clock::now().time_since_epoch().count());
                bytes += n;
            }
        });
    }
    ~FreshProgram() {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        close(slave);
        close(master);
        reader.join();
    }
    FreshProgram(const FreshProgram&) = delete;
    FreshProgram& operator=(const FreshProgram&) = delete;

    void Type(std::string_view keys) {
        if (write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
            throw std::runtime_error("the program took no keys");
    }
    // Until the program waits for a key with all its output read; throws after 60 s. Returns
    // the first moment it was seen so.
    Clock::time_point WaitUntilIdle() {
        const auto give_up = Clock::now() + std::chrono::seconds(60);
        int idleLooks = 0;
        Clock::time_point firstIdle{};
        while (idleLooks < 3) {
            const auto now = Clock::now();
            if (now > give_up) throw std::runtime_error("the program never came to wait for a key");
            // Nothing it wrote unread, nothing typed unread, and asleep for a key.
            int output = 0, input = 0;
            ioctl(master, FIONREAD, &output);
            ioctl(slave, FIONREAD, &input);
            if (output == 0 && input == 0 && WaitsForKey()) {
                if (idleLooks++ == 0) firstIdle = now;
            } else {
                idleLooks = 0;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return firstIdle;
    }
    struct Timing {
        double shown;  // seconds from the keys to the last byte of the screen they lead to
        double ready;  // to the program waiting for the next key with that screen shown
    };
    Timing TimeKeys(std::string_view keys) {
        const auto start = Clock::now();
        lastByte.store(start.time_since_epoch().count());
        Type(keys);
        const auto ready = WaitUntilIdle();
        const Clock::time_point shown{Clock::duration(lastByte.load())};
        return {std::chrono::duration<double>(shown - start).count(),
                std::chrono::duration<double>(std::max(ready, shown) - start).count()};
    }
    // The most memory the process has held (VmHWM), in bytes.
    long PeakBytes() const { return StatusField("VmHWM:") * 1024; }
    long Bytes() const { return bytes.load(); }

private:
    // Asleep in poll (or ppoll) on standard input with no timeout.
    bool WaitsForKey() const {
        std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
        std::string number, fds, count, timeout;
        if (!(file >> number >> fds >> count >> timeout)) return false;
        if (number == "7") return timeout == "0xffffffff" || timeout == "0xffffffffffffffff";  // poll(fds, 1, -1)
        if (number == "271") return timeout == "0x0";  // ppoll(fds, 1, NULL, ...)
        return false;
    }
    long StatusField(std::string_view name) const {
        std::ifstream file("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(file, line);)
            if (line.rfind(name, 0) == 0) return std::atol(line.c_str() + name.size());
        return 0;
    }
    int master = -1;
    int slave = -1;
    pid_t pid = -1;
    std::thread reader;
    std::atomic<long> bytes{0};
    std::atomic<Clock::rep> lastByte{0};
};
}  // namespace bench
