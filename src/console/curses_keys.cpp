#include "console/curses_keys.h"

#include "console/cp437.h"
#include "console/keys.h"

std::string KeyFromCharacter(char32_t ch) {
    switch (ch) {
    // Terminals send CR or LF for Enter depending on the tty settings, and DEL or BS for Backspace.
    case U'\r':
    case U'\n':
        return keys::enter;
    case U'\b':
    case 127:
        return keys::backspace;
    case 0:
        // A lone code 0 would read as the start of an extended key.
        return "";
    default:
        break;
    }
    if (ch < 128) return std::string(1, static_cast<char>(ch));
    int code = UnicodeToCp437(ch);
    if (code < 0) return "";
    return std::string(1, static_cast<char>(code));
}

std::string KeyFromTerminalKey(TerminalKey key) {
    switch (key) {
    case TerminalKey::enter: return keys::enter;
    case TerminalKey::backspace: return keys::backspace;
    case TerminalKey::f1: return keys::Extended(59);
    case TerminalKey::f2: return keys::Extended(60);
    case TerminalKey::f3: return keys::Extended(61);
    case TerminalKey::f4: return keys::Extended(62);
    case TerminalKey::f5: return keys::Extended(63);
    case TerminalKey::f6: return keys::Extended(64);
    case TerminalKey::f7: return keys::Extended(65);
    case TerminalKey::f8: return keys::Extended(66);
    case TerminalKey::f9: return keys::Extended(67);
    case TerminalKey::f10: return keys::f10;
    case TerminalKey::home: return keys::home;
    case TerminalKey::up: return keys::up;
    case TerminalKey::pgUp: return keys::pgUp;
    case TerminalKey::left: return keys::left;
    case TerminalKey::right: return keys::right;
    case TerminalKey::end: return keys::end;
    case TerminalKey::down: return keys::down;
    case TerminalKey::pgDn: return keys::pgDn;
    case TerminalKey::ins: return keys::ins;
    case TerminalKey::del: return keys::del;
    case TerminalKey::other: return "";
    }
    return "";
}
