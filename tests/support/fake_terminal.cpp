/*
 * Plays a scripted user to the program on a virtual clock. The typing functions append entries to
 * one queue, and PollKey and WaitKey take them from the front after running any actions waiting
 * there. Time moves only through empty polls, waits and tones, so tests never really sleep. An
 * empty queue ends an endless wait with KeysExhausted.
 */
#include "support/fake_terminal.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "console/key_decoder.h"
#include "console/keys.h"

std::vector<std::string> ParseKeys(std::string_view script) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"Enter", keys::enter},
        {"Esc", keys::esc},
        {"Bs", keys::backspace},
        {"Left", keys::left},
        {"Right", keys::right},
        {"Up", keys::up},
        {"Down", keys::down},
        {"Home", keys::home},
        {"End", keys::end},
        {"PgUp", keys::pgUp},
        {"PgDn", keys::pgDn},
        {"F1", keys::f1},
        {"F10", keys::f10},
        {"Ins", keys::ins},
        {"Del", keys::del},
        {"Tab", "\t"},
        {"Nul", std::string(1, '\0')},
        {"F11", keys::f11},
        {"F12", keys::f12},
        {"Unknown", keys::unknown},
    };
    std::vector<std::string> out;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] != '{') {
            out.emplace_back(1, script[i]);
            continue;
        }
        if (i + 1 < script.size() && script[i + 1] == '{') {
            out.emplace_back("{");
            ++i;
            continue;
        }
        size_t close = script.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
        auto name = script.substr(i + 1, close - i - 1);
        auto found = names.find(name);
        if (found == names.end()) throw std::invalid_argument("unknown key name " + std::string(name));
        out.push_back(found->second);
        i = close;
    }
    return out;
}

void FakeTerminal::Type(std::string_view keysText) {
    for (auto& key : ParseKeys(keysText)) script.push_back({key, std::chrono::milliseconds{0}, {}});
}

void FakeTerminal::TypeAt(std::chrono::milliseconds at, std::string_view keysText) {
    for (auto& key : ParseKeys(keysText)) script.push_back({key, at, {}});
}

void FakeTerminal::TypeBytes(std::string_view bytes) {
    // A decoder of its own for each call means that a sequence split over two calls is not joined.
    KeyDecoder decoder;
    decoder.Feed(bytes);
    decoder.Expire();
    for (std::string key = decoder.Next(); !key.empty(); key = decoder.Next()) TypeKey(std::move(key));
}

std::string FakeTerminal::Take() {
    std::string key = std::move(script.front().key);
    script.pop_front();
    ++keysRead;
    lastKeys.push_back(key);
    if (lastKeys.size() > 40) lastKeys.pop_front();
    return key;
}

void FakeTerminal::RunActions() {
    // The action leaves the queue before it runs, so it can script further keys without being
    // found there again.
    while (!script.empty() && script.front().action) {
        auto action = std::move(script.front().action);
        script.pop_front();
        action();
    }
}

void FakeTerminal::Present(const Screen& screen) {
    shown = screen;
    ++presents;
}

std::string FakeTerminal::PollKey() {
    RunActions();
    // Only the front entry is looked at: a key due at 100 ms holds back those scripted after it,
    // even if they are ready at once.
    if (!script.empty() && script.front().at <= now) {
        idlePolls = 0;
        return Take();
    }
    // A loop that polls for ever with nothing left to come would hang the test.
    if (script.empty() && ++idlePolls > 1'000'000) throw KeysExhausted{};
    // Each empty poll costs a virtual millisecond, which is how a polling loop ever reaches a
    // later key: one due at 50 ms comes after 50 empty polls.
    now += std::chrono::milliseconds{1};
    return "";
}

std::string FakeTerminal::WaitKey(int timeoutMs) {
    RunActions();
    if (script.empty()) {
        if (timeoutMs < 0) throw KeysExhausted{};
        now += std::chrono::milliseconds{timeoutMs};
        return "";
    }
    auto at = script.front().at;
    if (at > now) {
        // A key due exactly at the limit is still taken. At 100 ms with a timeout of 50, a key at
        // 150 is returned, while one at 151 gives an empty answer at 150.
        if (timeoutMs >= 0 && at > now + std::chrono::milliseconds{timeoutMs}) {
            now += std::chrono::milliseconds{timeoutMs};
            return "";
        }
        now = at;
    }
    return Take();
}

int FakeTerminal::Count(const PlayedTone& tone) const {
    return static_cast<int>(std::count(tones.begin(), tones.end(), tone));
}

void FakeTerminal::Tone(int hertz, double ticks, bool) {
    tones.push_back({hertz, ticks});
    // The clock counts 18.2 ticks to the second, cut to whole milliseconds, so the 5 ticks of
    // errorTone take 274 ms.
    now += std::chrono::milliseconds{static_cast<long long>(ticks * 1000 / 18.2)};
}
