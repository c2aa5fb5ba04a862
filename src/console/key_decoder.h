// Turns the bytes a terminal sends into the program's keys, without terminfo: UTF-8 characters,
// CSI (ESC [ ... final) and SS3 (ESC O x) sequences in the forms of the common terminals, with
// modifiers ignored. A whole sequence the program has no key for, and Alt with any key, is
// keys::unknown; bytes that are not UTF-8 are dropped. Pure, so the fake terminal can use it.
#pragma once
#include <chrono>
#include <deque>
#include <string>
#include <string_view>

class KeyDecoder {
public:
    // How long a held Esc waits for the rest of a sequence before it counts as the Esc key.
    static constexpr std::chrono::milliseconds escapeWait{25};

    // Bytes as read from the terminal, in any pieces.
    void Feed(std::string_view bytes);
    // The next whole key, "" when none is whole yet.
    std::string Next();
    // True when bytes are held that may still be the start of a longer key; if nothing more
    // comes within escapeWait, call Expire.
    bool Holding() const { return !pending.empty(); }
    // No more bytes came in time: a held Esc becomes the Esc key, a cut sequence one unknown
    // key, a cut character is dropped.
    void Expire();

private:
    void Decode(bool expired);
    std::string pending;
    std::deque<std::string> ready;
};

// A typed character (a Unicode code point) as the program's key: one character of code page
// 437; "" when it is no key of the program.
std::string KeyFromCharacter(char32_t ch);
