#include <gtest/gtest.h>

#include "console/cp437.h"

// Codes below 32 and code 127 have pictures in this code page, so 27 is a left arrow here and not
// Escape. Code 0 draws as a blank.
TEST(Cp437, DrawsTheProgramsFrameAndKeyCodes) {
    const struct {
        // An int, since a std::uint8_t would be printed as a character in the failure message.
        int code;
        char32_t codePoint;
    } cases[] = {
        {0, U' '},        {1, U'\u263A'},   {17, U'\u25C4'},  {24, U'\u2191'},  {25, U'\u2193'},  {26, U'\u2192'},
        {27, U'\u2190'},  {127, U'\u2302'}, {185, U'\u2563'}, {186, U'\u2551'}, {187, U'\u2557'}, {188, U'\u255D'},
        {196, U'\u2500'}, {200, U'\u255A'}, {201, U'\u2554'}, {202, U'\u2569'}, {203, U'\u2566'}, {204, U'\u2560'},
        {205, U'\u2550'}, {206, U'\u256C'}, {217, U'\u2518'}, {'A', U'A'},      {130, U'\u00E9'}, {255, U'\u00A0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cp437ToUnicode(static_cast<std::uint8_t>(c.code)), c.codePoint) << "code " << c.code;
}

// A control character sent to a terminal would act on it instead of being drawn, so both outputs
// must stay printable for all 256 codes.
TEST(Cp437, NoCodeSendsAControlCharacter) {
    for (int code = 0; code < 256; ++code) {
        char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(code));
        // The ranges refused are 0 to 31, then DEL and the C1 controls, 127 to 159; 160, the
        // no-break space of code 255, passes.
        EXPECT_FALSE(cp < 32 || (cp >= 127 && cp < 160))
            << "code " << code << " gives U+" << std::hex << static_cast<unsigned>(cp);
        char ascii = Cp437Ascii(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(ascii >= 32 && ascii < 127) << "code " << code;
    }
}

TEST(Cp437, TypedCharactersMapBackToTheirCode) {
    // Every code but the blank 0 must come back: a duplicate or a slip in the table breaks this.
    for (int code = 1; code < 256; ++code)
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code))), code) << "code " << code;
    // Codes 0 and 32 both draw as a space, and the way back must choose 32. That is why the loop
    // above starts at 1.
    EXPECT_EQ(UnicodeToCp437(U' '), 32);
    EXPECT_EQ(UnicodeToCp437(U'\u00C7'), 128);
    // -1 lies outside 0 to 255, so a caller can tell a missing character from a code, provided it
    // tests before narrowing to a byte.
    EXPECT_EQ(UnicodeToCp437(U'\u4E00'), -1);
    EXPECT_EQ(UnicodeToCp437(U'\u00C0'), -1);  // À is not in the code page
}

// The line shape drops the difference between double and single lines, as 188 and 217 are both
// bottomRight, while ASCII keeps it for horizontals: '=' for 205 and '-' for 196.
TEST(Cp437, StandsInForFramesWithoutUnicode) {
    const struct {
        int code;
        LineArt art;
        char ascii;
    } cases[] = {
        {201, LineArt::topLeft, '+'},     {187, LineArt::topRight, '+'},   {200, LineArt::bottomLeft, '+'},
        {188, LineArt::bottomRight, '+'}, {205, LineArt::horizontal, '='}, {196, LineArt::horizontal, '-'},
        {186, LineArt::vertical, '|'},    {204, LineArt::teeRight, '+'},   {185, LineArt::teeLeft, '+'},
        {203, LineArt::teeDown, '+'},     {202, LineArt::teeUp, '+'},      {206, LineArt::cross, '+'},
        {217, LineArt::bottomRight, '+'}, {17, LineArt::arrowLeft, '<'},   {24, LineArt::arrowUp, '^'},
        {25, LineArt::arrowDown, 'v'},    {26, LineArt::arrowRight, '>'},  {27, LineArt::arrowLeft, '<'},
        {'A', LineArt::none, 'A'},        {130, LineArt::none, 'e'},       {0, LineArt::none, ' '},
    };
    for (const auto& c : cases) {
        auto code = static_cast<std::uint8_t>(c.code);
        EXPECT_EQ(Cp437LineArt(code), c.art) << "code " << c.code;
        EXPECT_EQ(Cp437Ascii(code), c.ascii) << "code " << c.code;
    }
    // Every box-drawing code has a line shape, so no frame falls back to ASCII where a line set exists.
    for (int code = 179; code <= 218; ++code)
        EXPECT_NE(Cp437LineArt(static_cast<std::uint8_t>(code)), LineArt::none) << "code " << code;
}

TEST(Cp437, NamesToUtf8AndBack) {
    const struct {
        std::string screen;
        std::string utf8;
    } roundTrips[] = {
        {"plain.dmg", "plain.dmg"},
        {"\x82t", "\xC3\xA9t"},                            // é
        {"\x9C\xC9\xE1", "\xC2\xA3\xE2\x95\x94\xC3\x9F"},  // £ ╔ ß
    };
    for (const auto& c : roundTrips) {
        EXPECT_EQ(Cp437ToUtf8(c.screen), c.utf8);
        EXPECT_EQ(Utf8ToCp437(c.utf8), c.screen);
    }
    // These go one way: what has no code becomes '?', so the disk name can't be rebuilt from the
    // screen name. A valid character gives one '?' for its three bytes, but an overlong sequence
    // gives one for each byte.
    const std::pair<std::string, std::string> shown[] = {
        {"\xE6\x97\xA5.dmg", "?.dmg"},  // no glyph
        {"\xE9t", "?t"},                // Latin-1, not UTF-8
        {"\xC3", "?"},                  // cut
        {"\xE0\x80\x80x", "???x"},      // overlong
    };
    for (const auto& [disk, screen] : shown) EXPECT_EQ(Utf8ToCp437(disk), screen);
}
