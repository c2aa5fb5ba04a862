#include <gtest/gtest.h>

#include "console/curses_keys.h"
#include "console/keys.h"

TEST(CursesKeys, CharactersBecomeProgramKeys) {
    const struct {
        char32_t ch;
        std::string key;
    } cases[] = {
        {U'\r', keys::enter},
        {U'\n', keys::enter},          // Enter arrives as LF on a tty that translates CR
        {U'\b', keys::backspace},
        {127, keys::backspace},        // most terminals send DEL for Backspace
        {27, keys::esc},
        {U'g', "g"},
        {U'Q', "Q"},
        {U'=', "="},
        {U'\t', "\t"},
        {1, "\x01"},                   // control keys pass and match nothing
        {0, ""},                       // would read as the start of an extended key
        {U'\u00E9', "\x82"},           // é typed on a Unicode keyboard is code 130
        {U'\u00A3', "\x9C"},
        {U'\u2554', "\xC9"},
        {U'\u4E00', ""},               // outside the code page: dropped
        {0x85, ""},                    // a C1 control is no key
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyFromCharacter(c.ch), c.key) << "U+" << std::hex << static_cast<unsigned>(c.ch);
}
