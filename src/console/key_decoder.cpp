#include "console/key_decoder.h"

#include "console/cp437.h"
#include "console/keys.h"

namespace {
constexpr char esc = '\x1b';
// Far longer than any key a terminal sends: a run past it is noise, cut so the wait is bounded.
constexpr size_t longestSequence = 256;

struct Step {
    enum Kind { key, drop, needMore } kind;
    size_t length = 0;
    std::string value;
};

Step KeyStep(size_t length, std::string value) { return {Step::key, length, std::move(value)}; }
Step Drop(size_t length) { return {Step::drop, length, {}}; }
const Step needMore{Step::needMore, 0, {}};

std::string FromCharacter(char32_t ch) {
    std::string value = KeyFromCharacter(ch);
    // A character outside the code page (or NUL) is still a key pressed: refused, not lost.
    return value.empty() ? keys::unknown : value;
}

std::string FunctionKey(int n) { return n <= 10 ? keys::Extended(58 + n) : n == 11 ? keys::f11 : keys::f12; }

// ESC [ n ~ and rxvt's ESC [ n ^ / $ / @ (the same key with Ctrl, Shift or both).
std::string TildeKey(int n) {
    switch (n) {
        case 1:
        case 7: return keys::home;
        case 2: return keys::ins;
        case 3: return keys::del;
        case 4:
        case 8: return keys::end;
        case 5: return keys::pgUp;
        case 6: return keys::pgDn;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return FunctionKey(n - 10);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return FunctionKey(n - 11);
        case 23: return keys::f11;
        case 24: return keys::f12;
        default: return keys::unknown;
    }
}

// The letter finals shared by CSI and SS3 (SS3 adds the keypad in application mode).
std::string LetterKey(char final, bool ss3) {
    switch (final) {
        case 'A':
        case 'a': return keys::up;  // lower case: rxvt's arrows with Shift or Ctrl
        case 'B':
        case 'b': return keys::down;
        case 'C':
        case 'c': return keys::right;
        case 'D':
        case 'd': return keys::left;
        case 'H': return keys::home;
        case 'F': return keys::end;
        case 'P': return keys::f1;
        case 'Q': return keys::Extended(60);
        case 'R': return keys::Extended(61);
        case 'S': return keys::Extended(62);
        default: break;
    }
    if (!ss3) return keys::unknown;
    if (final >= 'p' && final <= 'y') return std::string(1, static_cast<char>('0' + final - 'p'));
    switch (final) {
        case 'M': return keys::enter;
        case 'j': return "*";
        case 'k': return "+";
        case 'l': return ",";
        case 'm': return "-";
        case 'n': return ".";
        case 'o': return "/";
        case 'X': return "=";
        default: return keys::unknown;
    }
}

// st's Ins and Del outside keypad transmit mode: its insert mode and delete-character
// controls, with Shift-Del, Ctrl-Ins, Ctrl-Del and Shift-Home as erase, insert-line and
// delete-line controls. A bare CSI P is Del; with parameters it stays F1 with modifiers.
std::string EditingKey(char final, std::string_view params) {
    if (params.empty()) {
        if (final == 'P' || final == 'M') return keys::del;
        if (final == 'L') return keys::ins;
    } else if (params == "4" && final == 'h') {
        return keys::ins;
    } else if (params == "2") {
        if (final == 'K') return keys::del;
        if (final == 'J') return keys::home;
    }
    return "";
}

bool IsFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

// s starts with ESC [ or ESC O.
Step Sequence(std::string_view s) {
    bool ss3 = s[1] == 'O';
    size_t i = 2;
    if (!ss3 && s.size() > 2 && s[2] == '[') {
        // The Linux console's F1-F5: ESC [ [ A to E.
        if (s.size() == 3) return needMore;
        auto b = static_cast<unsigned char>(s[3]);
        if (b >= 'A' && b <= 'E') return KeyStep(4, FunctionKey(b - 'A' + 1));
        return IsFinal(b) ? KeyStep(4, keys::unknown) : KeyStep(3, keys::unknown);
    }
    size_t paramsStart = i;
    // Parameters (digits, ";", private markers), then intermediates; "$" ends rxvt's Shift keys.
    while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x30 && static_cast<unsigned char>(s[i]) <= 0x3F) ++i;
    size_t paramsEnd = i;
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F && s[i] != '$') ++i;
    if (i >= longestSequence) return KeyStep(i, keys::unknown);
    if (i == s.size()) return needMore;
    auto final = static_cast<unsigned char>(s[i]);
    // A byte that cannot be in a sequence cuts it; that byte starts the next key.
    if (!IsFinal(final) && final != '$') return KeyStep(i, keys::unknown);
    std::string_view params = s.substr(paramsStart, paramsEnd - paramsStart);
    if (paramsEnd != i || (!params.empty() && (params[0] < '0' || params[0] > ';')))
        return KeyStep(i + 1, keys::unknown);  // intermediates or a private marker: no key
    if (final == '~' || final == '^' || final == '$' || final == '@') {
        if (ss3 || params.empty()) return KeyStep(i + 1, keys::unknown);
        int n = 0;
        for (char ch : params) {
            if (ch == ';') break;  // what follows is the modifier
            if (ch < '0' || ch > '9' || n > 1000) return KeyStep(i + 1, keys::unknown);
            n = n * 10 + (ch - '0');
        }
        return KeyStep(i + 1, TildeKey(n));
    }
    if (!ss3)
        if (std::string key = EditingKey(static_cast<char>(final), params); !key.empty()) return KeyStep(i + 1, key);
    return KeyStep(i + 1, LetterKey(static_cast<char>(final), ss3));
}

Step Utf8(std::string_view s) {
    Utf8Char ch = DecodeUtf8(s);
    switch (ch.kind) {
        case Utf8Char::whole: return KeyStep(ch.length, FromCharacter(ch.codePoint));
        case Utf8Char::cut: return needMore;
        case Utf8Char::invalid: break;
    }
    return Drop(ch.length);  // the byte after them starts the next key
}

Step Escape(std::string_view s) {
    if (s.size() == 1) return needMore;
    auto b = static_cast<unsigned char>(s[1]);
    if (b == '[' || b == 'O') return Sequence(s);
    if (b == static_cast<unsigned char>(esc)) {
        // ESC ESC [ ... is Alt with a named key (rxvt); anything else is two Escs.
        if (s.size() == 2) return needMore;
        if (s[2] != '[' && s[2] != 'O') return KeyStep(1, keys::esc);
        Step inner = Sequence(s.substr(1));
        if (inner.kind == Step::needMore) return needMore;
        return KeyStep(inner.length + 1, keys::unknown);
    }
    if (b >= 0x80) {
        // Alt with a character beyond ASCII.
        Step inner = Utf8(s.substr(1));
        if (inner.kind == Step::needMore) return needMore;
        return inner.kind == Step::key ? KeyStep(inner.length + 1, keys::unknown) : KeyStep(1, keys::esc);
    }
    return KeyStep(2, keys::unknown);  // Alt with a letter, digit or control key
}

Step DecodeOne(std::string_view s) {
    auto b = static_cast<unsigned char>(s[0]);
    if (b == static_cast<unsigned char>(esc)) return Escape(s);
    if (b >= 0x80) return Utf8(s);
    return KeyStep(1, FromCharacter(b));
}
}  // namespace

std::string KeyFromCharacter(char32_t ch) {
    switch (ch) {
        // Terminals send CR or LF for Enter depending on the tty settings, and DEL or BS for Backspace.
        case U'\r':
        case U'\n': return keys::enter;
        case U'\b':
        case 127: return keys::backspace;
        case 0:
            // A lone code 0 would read as the start of an extended key.
            return "";
        default: break;
    }
    if (ch < 128) return std::string(1, static_cast<char>(ch));
    int code = UnicodeToCp437(ch);
    if (code < 0) return "";
    return std::string(1, static_cast<char>(code));
}

void KeyDecoder::Feed(std::string_view bytes) {
    pending.append(bytes);
    Decode(false);
}

void KeyDecoder::Expire() { Decode(true); }

std::string KeyDecoder::Next() {
    if (ready.empty()) return "";
    std::string key = std::move(ready.front());
    ready.pop_front();
    return key;
}

void KeyDecoder::Decode(bool expired) {
    size_t pos = 0;
    while (pos < pending.size()) {
        std::string_view rest = std::string_view(pending).substr(pos);
        Step step = DecodeOne(rest);
        if (step.kind == Step::needMore) {
            if (!expired) break;
            if (rest[0] != esc) {
                pos = pending.size();  // a cut character
                break;
            }
            if (rest.size() == 1) {
                step = KeyStep(1, keys::esc);
            } else if (rest[1] == esc && rest.size() == 2) {
                step = KeyStep(1, keys::esc);  // Esc pressed twice
            } else {
                step = KeyStep(rest.size(), keys::unknown);  // a cut sequence
            }
        }
        if (step.kind == Step::key) ready.push_back(std::move(step.value));
        pos += step.length;
    }
    pending.erase(0, pos);
}
