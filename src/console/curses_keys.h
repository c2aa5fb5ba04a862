// Turns what the terminal delivers into the program's keys (one character, or code 0 and the
// scan code). Free of curses: the backend first maps its own key codes onto TerminalKey.
#pragma once
#include <string>

// The named keys a terminal reports apart from characters.
enum class TerminalKey {
    enter,
    backspace,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10,
    home,
    up,
    pgUp,
    left,
    right,
    end,
    down,
    pgDn,
    ins,
    del,
    other,   // a key the program has no use for
};

// A typed character (a Unicode code point); "" when it is no key of the program.
std::string KeyFromCharacter(char32_t ch);
// A named key; "" for TerminalKey::other.
std::string KeyFromTerminalKey(TerminalKey key);
