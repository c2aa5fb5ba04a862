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

// The UTF-8 character at the start of bytes. whole: length bytes make codePoint. cut: the
// bytes end inside a character that may still be whole. invalid: no UTF-8 (a stray byte, an
// overlong form, a surrogate, past U+10FFFF); length is 1 plus the continuation bytes before
// the one that broke it, so the byte after them may start the next character.
struct Utf8Char {
    enum Kind { whole, cut, invalid } kind;
    size_t length = 0;
    char32_t codePoint = 0;
};
Utf8Char DecodeUtf8(std::string_view bytes);
// Appends the code point (below U+10000) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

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
    teeRight,  // ├: the stem points right
    teeLeft,   // ┤
    teeDown,   // ┬
    teeUp,     // ┴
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
