// The whole program from the main menu under random keys from a fixed seed: program keys and
// raw bytes (stray bytes, cut and unknown escape sequences, invalid UTF-8) through the
// decoder, over sound files and damaged ones (records of random bytes, a partial record at the
// end). Nothing may crash or hang, every data file keeps whole records (and a damaged one its
// partial record), no screen writes row 25 and nothing appears or changes outside the working
// folder. QUORVANE_FUZZ_SEED and QUORVANE_FUZZ_KEYS pick another run (make fuzz SEED=... KEYS=...).
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "console/keys.h"
#include "records/record.h"
#include "shell/program.h"
#include "support/test_app.h"

namespace {
namespace fs = std::filesystem;

std::uint64_t Setting(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

std::string Shown(const std::string& key) {
    if (keys::IsExtended(key)) return "{" + std::to_string(keys::ScanCode(key)) + "}";
    auto code = static_cast<unsigned char>(key[0]);
    if (code < 32 || code >= 127) return "<" + std::to_string(code) + ">";
    return key;
}

// What a failure prints: the seed to run it again and the keys that led to it.
std::string Replay(std::uint64_t seed, const FakeTerminal& terminal) {
    std::string text =
        "seed " + std::to_string(seed) + ", after key " + std::to_string(terminal.keysRead.load()) + "; last keys:";
    for (const auto& key : terminal.lastKeys) text += " " + Shown(key);
    return text + "\n";
}

// Reached from a crash or a sanitizer report, where nothing but write() is safe enough.
std::uint64_t crashSeed = 0;
const FakeTerminal* crashTerminal = nullptr;
void PrintReplay() {
    if (crashTerminal == nullptr) return;
    std::string text = "fuzz: " + Replay(crashSeed, *crashTerminal);
    (void)!::write(STDERR_FILENO, text.data(), text.size());
}
void CrashSignal(int signo) {
    PrintReplay();
    std::signal(signo, SIG_DFL);
    std::raise(signo);
}

class KeyMaker {
public:
    explicit KeyMaker(std::uint64_t seed) : random(seed) {}

    // One step of input onto the terminal: mostly keys, now and then raw bytes.
    void Type(FakeTerminal& terminal) {
        int roll = Below(100);
        if (roll < 14) return terminal.TypeKey(keys::enter);
        if (roll < 20) return terminal.TypeKey(keys::esc);
        if (roll < 40) return terminal.TypeKey(std::string(1, static_cast<char>('0' + Below(10))));
        if (roll < 52) return terminal.TypeKey(std::string(1, Pick(std::string_view("gbwuaqhynedpiIPEDYNGB=A"))));
        if (roll < 58) return terminal.TypeKey(std::string(1, static_cast<char>((Below(2) ? 'a' : 'A') + Below(26))));
        if (roll < 78) {
            static const std::string named[] = {keys::up,      keys::down, keys::left, keys::right, keys::home,
                                                keys::end,     keys::pgUp, keys::pgDn, keys::ins,   keys::del,
                                                keys::f1,      keys::f10,  keys::f11,  keys::f12,   keys::backspace,
                                                keys::unknown, "\t",       " ",        "-",         "/"};
            return terminal.TypeKey(named[Below(std::size(named))]);
        }
        if (roll < 82) return terminal.TypeKey(std::string(1, static_cast<char>(Below(256) | 1)));
        terminal.TypeBytes(Bytes());
    }

private:
    int Below(size_t n) { return static_cast<int>(random() % n); }
    char Pick(std::string_view from) { return from[static_cast<size_t>(Below(from.size()))]; }

    std::string Bytes() {
        static const std::string sequences[] = {
            "\x1b[A",     "\x1b[B",  "\x1bOC",   "\x1bOD",       "\x1b[1~", "\x1b[4~",    "\x1b[5~",
            "\x1b[6~",    "\x1b[7~", "\x1b[8~",  "\x1b[H",       "\x1b[F",  "\x1b[2~",    "\x1b[3~",
            "\x1b[[A",    "\x1bOP",  "\x1b[24~", "\x1b[1;5A",    "\x1b[5^", "\x1b\x1b[A", "\x1b[99~",
            "\x1b[?1;2c", "\x1bx",   "\xC3\xA9", "\xE2\x95\x94", "\x1b",    "\r",         "\x7f",
        };
        int roll = Below(4);
        if (roll == 0) return sequences[Below(std::size(sequences))];
        if (roll == 1) {
            // A sequence cut short, with whatever comes next.
            const std::string& whole = sequences[Below(std::size(sequences))];
            return whole.substr(0, static_cast<size_t>(Below(whole.size()) + 1)) + static_cast<char>(Below(128));
        }
        std::string bytes;
        for (int n = Below(6) + 1; n > 0; --n) {
            int kind = Below(4);
            bytes += static_cast<char>(kind == 0   ? 0x80 + Below(128)
                                       : kind == 1 ? 0x1b
                                       : kind == 2 ? Below(32)
                                                   : 32 + Below(96));
        }
        return bytes;
    }

    std::mt19937_64 random;
};

std::vector<Record> SomeDrawings(int count) {
    std::vector<Record> records;
    for (int r = 0; r < count; ++r)
        records.push_back(Drawing("0" + std::to_string(1 + r % 9) + "/1" + std::to_string(r % 10) + "/95",
                                  static_cast<char>('0' + r * 7 % 10), static_cast<char>('0' + r * 3 % 10),
                                  static_cast<char>('0' + r % 10),
                                  r % 5 == 0 ? noNumberMark : static_cast<char>('0' + r * 9 % 10)));
    return records;
}

// bytes with damage as a crash or a broken download leaves it: a few records overwritten with
// random bytes (record 1 now and then) and a partial record at the end, whose length is returned.
size_t Damage(std::mt19937_64& random, std::string& bytes) {
    const size_t records = bytes.size() / recordSize;
    for (int k = static_cast<int>(random() % 4); k >= 0 && records > 0; --k) {
        const size_t at = (k == 0 && random() % 3 == 0 ? 0 : random() % records) * recordSize;
        for (size_t i = 0; i < recordSize; ++i) bytes[at + i] = static_cast<char>(random());
    }
    const size_t tail = 1 + random() % (recordSize - 1);
    for (size_t i = 0; i < tail; ++i) bytes += static_cast<char>(random());
    return tail;
}

std::vector<Record> SomeWheelLines(int count) {
    std::vector<Record> lines;
    for (int r = 0; r < count; ++r)
        lines.push_back(Drawing("322z", static_cast<char>('1' + r % 3), static_cast<char>('1' + r % 2),
                                static_cast<char>('1' + r / 2 % 2)));
    return lines;
}

bool IsDataFile(const fs::path& path) {
    std::string ext = path.extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext == ".dmg" || ext == ".dmb" || ext == ".dmw";
}
}  // namespace

TEST(Fuzz, RandomKeysFromTheMainMenu) {
    const std::uint64_t seed = Setting("QUORVANE_FUZZ_SEED", 20261221);
    const std::uint64_t total = Setting("QUORVANE_FUZZ_KEYS", 300'000);
    std::printf("fuzz: seed %llu, %llu keys\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(total));

    // The working folder is a folder inside the test's own, which holds one file a link
    // points at: nothing else may appear there, and that file may not change.
    TestApp app;
    const fs::path work = app.folder.path / "work";
    fs::create_directory(work);
    app.app.folder = work;
    const std::string outsideBytes = EncodedRecords(SomeDrawings(30));
    app.WriteFile("outside.dmg", outsideBytes);
    fs::create_symlink("../outside.dmg", work / "linked.dmg");
    const std::set<std::string> outsideNames = FileNamesIn(app.folder.path);
    std::mt19937_64 damage(seed ^ 0xda3a9e);
    std::map<std::string, size_t> tails;  // the partial record a damaged file was given
    auto seedFiles = [&] {
        auto seedFile = [&](const std::string& name, const std::vector<Record>& records, bool damaged) {
            if (fs::exists(work / name)) return;
            std::string bytes = EncodedRecords(records);
            tails[name] = damaged ? Damage(damage, bytes) : 0;
            app.WriteFile("work/" + name, bytes);
        };
        seedFile("sample.dmg", SomeDrawings(400), false);
        seedFile("tickets.dmb", SomeDrawings(12), false);
        seedFile("plan.dmw", SomeDrawings(4), false);
        seedFile("damaged.dmg", SomeDrawings(60), true);
        seedFile("damaged.dmb", SomeDrawings(20), true);
        seedFile("damaged.dmw", SomeWheelLines(12), true);
    };
    seedFiles();
    app.state.gameFileName = "sample.dmg";
    app.state.betFileName = "damaged.dmb";
    app.state.wheelFileName = "damaged.dmw";

    crashSeed = seed;
    crashTerminal = &app.terminal;
    for (int signo : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(signo, CrashSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(PrintReplay);
#endif

    // A command that stops reading keys without end is a hang: the virtual clock cannot end
    // it, so a watchdog does, after a minute of real time without a key taken.
    std::atomic<bool> finished{false};
    std::thread watchdog([&] {
        long seen = -1;
        auto lastChange = std::chrono::steady_clock::now();
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            long now = app.terminal.keysRead;
            if (now != seen) {
                seen = now;
                lastChange = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastChange > std::chrono::seconds(60)) {
                std::fprintf(stderr, "fuzz: no key taken for a minute: a hang\n");
                PrintReplay();
                std::_Exit(3);
            }
        }
    });

    KeyMaker maker(seed);
    constexpr std::uint64_t batch = 4000;
    bool failed = false;
    for (std::uint64_t typed = 0; typed < total && !failed; typed += batch) {
        seedFiles();
        for (std::uint64_t k = 0; k < batch; ++k) maker.Type(app.terminal);
        // QUIT ends the loop; the program is started again on the keys that are left.
        while (app.terminal.KeysLeft() && !failed) {
            try {
                app.Run([](App& a) { MainMenuLoop(a); });
            } catch (...) {
                ADD_FAILURE() << "an exception left the menu loop; " << Replay(seed, app.terminal);
                failed = true;
            }
        }
        app.printer.output.clear();

        for (const auto& entry : fs::directory_iterator(work)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".quorvane-", 0) == 0) {
                ADD_FAILURE() << "a work file was left: " << name << "; " << Replay(seed, app.terminal);
                failed = true;
            }
            std::error_code error;
            // A file written whole has no partial record; one changed in place keeps its own.
            const auto partial = fs::file_size(entry.path(), error) % recordSize;
            if (IsDataFile(entry.path()) && entry.is_regular_file(error) && partial != 0 && partial != tails[name]) {
                ADD_FAILURE() << name << " holds a partial record of its own; " << Replay(seed, app.terminal);
                failed = true;
            }
        }
        if (app.console.LastRowWrites() != 0) {
            ADD_FAILURE() << "a screen wrote on row 25; " << Replay(seed, app.terminal);
            failed = true;
        }
        if (FileNamesIn(app.folder.path) != outsideNames || app.ReadFile("outside.dmg") != outsideBytes) {
            ADD_FAILURE() << "something changed outside the folder; " << Replay(seed, app.terminal);
            failed = true;
        }
    }
    finished = true;
    watchdog.join();
    crashTerminal = nullptr;
    for (int signo : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS}) std::signal(signo, SIG_DFL);
    std::printf("fuzz: %ld keys taken\n", app.terminal.keysRead.load());
}
