// A scripted terminal for tests: keys at virtual times, a virtual clock, the tones played.
#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

// Thrown when the program waits for a key and the script has none left, so a test ends.
struct KeysExhausted {};

// "ab{Enter}{Esc}{Left}{F10}" as the program's keys; "{{" is a "{".
std::vector<std::string> ParseKeys(std::string_view script);

struct PlayedTone {
    int hertz;
    double ticks;
    bool operator==(const PlayedTone&) const = default;
};

inline constexpr PlayedTone beepTone{500, 0.25};
inline constexpr PlayedTone errorTone{2000, 5};

class FakeTerminal : public Terminal {
public:
    // Keys ready at once (after those already scripted).
    void Type(std::string_view script);
    // Keys that arrive at a virtual moment.
    void TypeAt(std::chrono::milliseconds at, std::string_view script);
    // Raw bytes as a terminal sends them, through the real decoder; what is left held at the
    // end (a lone Esc, a cut sequence) is decoded as after the escape wait.
    void TypeBytes(std::string_view bytes);
    // One key in the program's form, as it is.
    void TypeKey(std::string key) { script.push_back({std::move(key), std::chrono::milliseconds{0}, {}}); }
    // Runs action when the program asks for the key scripted after it: what another program
    // does meanwhile, while this one waits for the user.
    void Meanwhile(std::function<void()> action) {
        script.push_back({{}, std::chrono::milliseconds{0}, std::move(action)});
    }

    void Present(const Screen& screen) override;
    std::string PollKey() override;
    std::string WaitKey(int timeoutMs) override;
    void Tone(int hertz, double ticks, bool signal) override;
    std::chrono::milliseconds Now() override { return now; }
    // Never runs what it is given (a test must not start a shell): counts the call and
    // answers outsideResult.
    int RunOutside(std::string_view notice, const std::function<int()>&) override {
        ++outsideRuns;
        outsideNotice = notice;
        return outsideResult;
    }

    bool KeysLeft() const { return !script.empty(); }
    // How often a tone was played.
    int Count(const PlayedTone& tone) const;
    int Beeps() const { return Count(beepTone); }

    std::vector<PlayedTone> tones;
    Screen shown;  // the screen as last presented
    int presents = 0;
    int outsideRuns = 0;
    int outsideResult = 0;
    std::string outsideNotice;
    std::atomic<long> keysRead{0};     // keys the program has taken (a watchdog may read it)
    std::deque<std::string> lastKeys;  // the latest of them, for a failure's message

private:
    std::string Take();
    void RunActions();
    struct Scripted {
        std::string key;
        std::chrono::milliseconds at;
        std::function<void()> action;  // when set, no key
    };
    std::deque<Scripted> script;
    std::chrono::milliseconds now{0};
    long idlePolls = 0;
};
