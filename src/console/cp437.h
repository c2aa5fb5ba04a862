// Code page 437, the character set of the screen, against Unicode and plain ASCII.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The code point shown for a code. Codes below 32 and 127 are their glyphs (1 is U+263A,
// 127 is U+2302) and 0 is a blank, so no control character ever comes out.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code for a typed code point, or -1 when code page 437 has none. Only the inverse of
// the table above; keys below 128 are the caller's business.
int UnicodeToCp437(char32_t codePoint);

// Text of the screen as UTF-8, each code above 127 as its code point: how a typed file name is
// stored on disk. Codes below 128 stay as they are.
std::string Cp437ToUtf8(std::string_view text);
// UTF-8 (a name on disk) as codes of the screen; a character the code page has no code for,
// and every byte that is not UTF-8, shows as standIn.
std::string Utf8ToCp437(std::string_view text, char standIn = '?');

// A printable ASCII character that resembles the code, for terminals without Unicode.
char Cp437Ascii(std::uint8_t code);

// The line-drawing shape of a code, which a terminal's own line set can draw where it has no
// Unicode; none for the codes that only an ASCII stand-in can show.
enum class LineArt : std::uint8_t {
    none,
    horizontal,
    vertical,
    topLeft,
    topRight,
    bottomLeft,
    bottomRight,
    teeRight,    // ├: the stem points right
    teeLeft,     // ┤
    teeDown,     // ┬
    teeUp,       // ┴
    cross,
    lightShade,
    mediumShade,
    fullBlock,
    arrowUp,
    arrowDown,
    arrowLeft,
    arrowRight,
    diamond,
    degree,
    plusMinus,
    bullet,
    lessEqual,
    greaterEqual,
    pi,
    sterling,
};
LineArt Cp437LineArt(std::uint8_t code);
