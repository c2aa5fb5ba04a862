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
