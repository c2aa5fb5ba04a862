// Code page 437, the character set of the screen, against Unicode and plain ASCII.
#pragma once
#include <cstdint>

// The code point shown for a code. Codes below 32 and 127 are their glyphs (1 is U+263A,
// 127 is U+2302) and 0 is a blank, so no control character ever comes out.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code for a typed code point, or -1 when code page 437 has none. Only the inverse of
// the table above; keys below 128 are the caller's business.
int UnicodeToCp437(char32_t codePoint);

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
