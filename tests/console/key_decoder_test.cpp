#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/keys.h"

namespace {
// All keys the bytes make, with the wait for more expired at the end.
std::vector<std::string> Decode(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.Feed(bytes);
    decoder.Expire();
    std::vector<std::string> out;
    for (std::string key = decoder.Next(); !key.empty(); key = decoder.Next()) out.push_back(key);
    return out;
}

std::string Printable(std::string_view bytes) {
    std::string out;
    for (unsigned char b : bytes) {
        if (b == 0x1b)
            out += "ESC ";
        else if (b < 32 || b >= 127)
            out += "\\x" + std::to_string(b) + " ";
        else
            out += static_cast<char>(b);
    }
    return out;
}

const std::string f5 = keys::Extended(63);
const std::string f6 = keys::Extended(64);
const std::string u = keys::unknown;
}  // namespace

TEST(KeyDecoder, SequencesOfEachTerminalFamilyAreOneKey) {
    const struct {
        const char* family;
        std::string bytes;
        std::vector<std::string> keys;
    } cases[] = {
        // xterm: CSI in normal mode, SS3 in application mode, modifiers as a second parameter.
        {"xterm", "\x1b[A\x1b[B\x1b[C\x1b[D", {keys::up, keys::down, keys::right, keys::left}},
        {"xterm", "\x1bOA\x1bOD", {keys::up, keys::left}},
        {"xterm", "\x1b[H\x1b[F\x1bOH\x1bOF", {keys::home, keys::end, keys::home, keys::end}},
        {"xterm", "\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {keys::pgUp, keys::pgDn, keys::ins, keys::del}},
        {"xterm", "\x1bOP\x1bOS\x1b[15~\x1b[17~\x1b[21~", {keys::f1, keys::Extended(62), f5, f6, keys::f10}},
        {"xterm", "\x1b[23~\x1b[24~", {keys::f11, keys::f12}},
        {"xterm modifiers", "\x1b[1;5A\x1b[5;3~\x1b[1;2P\x1b[1;5H", {keys::up, keys::pgUp, keys::f1, keys::home}},
        // vt100/vt220 and screen/tmux: Home and End as 1~ and 4~.
        {"vt220", "\x1b[1~\x1b[4~\x1b[11~\x1b[14~", {keys::home, keys::end, keys::f1, keys::Extended(62)}},
        {"vt100 keypad", "\x1bOp\x1bOy\x1bOM\x1bOk", {"0", "9", keys::enter, "+"}},
        // Outside keypad transmit mode, where the program leaves the terminal: the keypad's
        // arrows, Home, End, PgUp, PgDn, Ins and Del send the cursor keys' forms (the keypad's
        // 5 an unused CSI E, or nothing in rxvt).
        {"xterm keypad",
         "\x1b[A\x1b[H\x1b[F\x1b[5~\x1b[6~\x1b[2~\x1b[3~\x1b[E",
         {keys::up, keys::home, keys::end, keys::pgUp, keys::pgDn, keys::ins, keys::del, u}},
        {"rxvt keypad",
         "\x1b[B\x1b[7~\x1b[8~\x1b[5~\x1b[6~\x1b[2~\x1b[3~",
         {keys::down, keys::home, keys::end, keys::pgUp, keys::pgDn, keys::ins, keys::del}},
        {"tmux and screen keypad",
         "\x1b[D\x1b[1~\x1b[4~\x1b[2~\x1b[3~\x1bOE",
         {keys::left, keys::home, keys::end, keys::ins, keys::del, u}},
        // st: Ins as insert mode, Del as delete character, its keypad the same.
        {"st",
         "\x1b[C\x1b[H\x1b[4~\x1b[4h\x1b[P\x1b[5~\x1b[6~\x1b[E",
         {keys::right, keys::home, keys::end, keys::ins, keys::del, keys::pgUp, keys::pgDn, u}},
        {"st modifiers", "\x1b[L\x1b[M\x1b[2K\x1b[2J", {keys::ins, keys::del, keys::del, keys::home}},
        {"st", "\x1b[4l\x1b[3h\x1b[1P\x1b[3K", {u, u, keys::f1, u}},  // only the bare CSI P is Del
        // The Linux console: F1-F5 as ESC [ [ A-E.
        {"linux", "\x1b[[A\x1b[[E\x1b[1~\x1b[4~", {keys::f1, f5, keys::home, keys::end}},
        // rxvt: 7~ and 8~ for Home and End, ^ $ @ for Ctrl/Shift, lower-case arrows, Alt as ESC ESC.
        {"rxvt", "\x1b[7~\x1b[8~\x1b[5^\x1b[6$\x1b[2@", {keys::home, keys::end, keys::pgUp, keys::pgDn, keys::ins}},
        {"rxvt", "\x1b[a\x1bOd", {keys::up, keys::left}},
        {"rxvt alt", "\x1b\x1b[A", {u}},
        // Characters: Enter as CR or LF, Backspace as DEL or BS, UTF-8 onto the code page.
        {"chars", "a\r\n\x7f\b\t", {"a", keys::enter, keys::enter, keys::backspace, keys::backspace, "\t"}},
        {"chars", "\x13\x11", {"\x13", "\x11"}},  // Ctrl-S and Ctrl-Q are keys
        {"utf-8", "\xC3\xA9\xE2\x95\x94", {"\x82", "\xC9"}},
        {"utf-8 outside the code page", "\xE4\xB8\x80", {u}},
        {"nul", std::string(1, '\0'), {u}},
        // Unknown whole sequences and Alt+key: one key that matches nothing, never Esc.
        {"unknown", "\x1b[99~x", {u, "x"}},
        {"unknown", "\x1b[?1;2cx", {u, "x"}},
        {"unknown", "\x1b[1;2Zx\x1bOzx", {u, "x", u, "x"}},
        {"alt",
         "\x1bx\x1b"
         "5\x1b\r",
         {u, u, u}},
        {"alt", "\x1b\xC3\xA9", {u}},
        // Invalid UTF-8 is dropped and the next key works.
        {"invalid", "\x80q", {"q"}},
        {"invalid", "\xC3q", {"q"}},
        {"invalid", "\xFFq\xC0\xAFr", {"q", "r"}},
        {"invalid", "\xE0\x80\x80s\xED\xA0\x80t", {"s", "t"}},  // overlong, surrogate
        {"invalid",
         "\xE2\x95"
         "\x1b[A",
         {keys::up}},  // cut by a sequence
        {"cut at the end", "\xE2\x95", {}},
        // A lone Esc, Esc twice, and sequences cut short by the end of the wait or a stray byte.
        {"esc", "\x1b", {keys::esc}},
        {"esc", "\x1b\x1b", {keys::esc, keys::esc}},
        {"cut", "\x1b[1;", {u}},
        {"cut", "\x1bO", {u}},
        {"cut", "\x1b[5\ra", {u, keys::enter, "a"}},
        {"cut", "\x1b\x1b[", {u}},
        {"noise", "\x1b[" + std::string(40, '1') + "~q", {u, "q"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << c.family << ": " << Printable(c.bytes);
}

TEST(KeyDecoder, HoldsAStartUntilTheRestOrTheWaitEnds) {
    KeyDecoder decoder;
    decoder.Feed("\x1b");
    EXPECT_TRUE(decoder.Holding());
    EXPECT_EQ(decoder.Next(), "");
    decoder.Feed("[");
    decoder.Feed("4");
    EXPECT_EQ(decoder.Next(), "");
    decoder.Feed("~q\x1b");
    EXPECT_EQ(decoder.Next(), keys::end);  // End in pieces is End, never Esc and "[4~"
    EXPECT_EQ(decoder.Next(), "q");
    EXPECT_EQ(decoder.Next(), "");
    decoder.Expire();
    EXPECT_EQ(decoder.Next(), keys::esc);
    EXPECT_FALSE(decoder.Holding());

    decoder.Feed("\xE2\x95");
    EXPECT_TRUE(decoder.Holding());
    decoder.Feed("\x94");
    EXPECT_EQ(decoder.Next(), "\xC9");
}

TEST(KeyDecoder, CharactersBecomeProgramKeys) {
    const struct {
        char32_t ch;
        std::string key;
    } cases[] = {
        {U'\r', keys::enter},
        {U'\n', keys::enter},  // Enter arrives as LF on a tty that translates CR
        {U'\b', keys::backspace},
        {127, keys::backspace},  // most terminals send DEL for Backspace
        {27, keys::esc},
        {U'g', "g"},
        {U'Q', "Q"},
        {U'=', "="},
        {U'\t', "\t"},
        {1, "\x01"},          // control keys pass and match nothing
        {0, ""},              // would read as the start of an extended key
        {U'\u00E9', "\x82"},  // é typed on a Unicode keyboard is code 130
        {U'\u00A3', "\x9C"},
        {U'\u2554', "\xC9"},
        {U'\u4E00', ""},  // outside the code page: dropped
        {0x85, ""},       // a C1 control is no key
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyFromCharacter(c.ch), c.key) << "U+" << std::hex << static_cast<unsigned>(c.ch);
}
