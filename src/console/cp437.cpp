/*
 * Translates single screen codes to Unicode, to ASCII look-alikes and to line shapes by direct
 * table lookup, and goes back from Unicode by binary search in a sorted copy of the forward table.
 * The two string conversions are built on these lookups plus a strict UTF-8 decoder and a small
 * encoder. Both let values below 128 through untouched, because the tables treat control codes as
 * pictures. The lookup tables are constant, except that the sorted one is built on first use.
 */
#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
// clang-format off
constexpr std::array<char32_t, 256> unicodeOf = {
    // 0 is shown as a blank; 1-31 and 127 as the glyphs the PC screen shows for them.
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// Stand-ins for the codes outside printable ASCII: 0-31, then 127-255.
constexpr char asciiLow[] =
    " oovo**.#o#mf%%*"
    "><|!PS-|^v><L-^v";
// Starts at code 127, so the index is the code less 127.
constexpr char asciiHigh[] =
    "^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";
// clang-format on
static_assert(sizeof asciiLow - 1 == 32 && sizeof asciiHigh - 1 == 129);

// Several codes may share a shape: single, double and mixed frames all become the one line set, so
// 196 and 205 are both horizontal.
constexpr std::pair<std::uint8_t, LineArt> lineArtCodes[] = {
    {196, LineArt::horizontal},  {205, LineArt::horizontal},  {179, LineArt::vertical},    {186, LineArt::vertical},
    {218, LineArt::topLeft},     {201, LineArt::topLeft},     {213, LineArt::topLeft},     {214, LineArt::topLeft},
    {191, LineArt::topRight},    {187, LineArt::topRight},    {184, LineArt::topRight},    {183, LineArt::topRight},
    {192, LineArt::bottomLeft},  {200, LineArt::bottomLeft},  {212, LineArt::bottomLeft},  {211, LineArt::bottomLeft},
    {217, LineArt::bottomRight}, {188, LineArt::bottomRight}, {190, LineArt::bottomRight}, {189, LineArt::bottomRight},
    {195, LineArt::teeRight},    {204, LineArt::teeRight},    {198, LineArt::teeRight},    {199, LineArt::teeRight},
    {180, LineArt::teeLeft},     {185, LineArt::teeLeft},     {181, LineArt::teeLeft},     {182, LineArt::teeLeft},
    {194, LineArt::teeDown},     {203, LineArt::teeDown},     {209, LineArt::teeDown},     {210, LineArt::teeDown},
    {193, LineArt::teeUp},       {202, LineArt::teeUp},       {207, LineArt::teeUp},       {208, LineArt::teeUp},
    {197, LineArt::cross},       {206, LineArt::cross},       {215, LineArt::cross},       {216, LineArt::cross},
    {176, LineArt::lightShade},  {177, LineArt::mediumShade}, {178, LineArt::mediumShade}, {219, LineArt::fullBlock},
    {24, LineArt::arrowUp},      {30, LineArt::arrowUp},      {25, LineArt::arrowDown},    {31, LineArt::arrowDown},
    {27, LineArt::arrowLeft},    {17, LineArt::arrowLeft},    {26, LineArt::arrowRight},   {16, LineArt::arrowRight},
    {4, LineArt::diamond},       {248, LineArt::degree},      {241, LineArt::plusMinus},   {7, LineArt::bullet},
    {249, LineArt::bullet},      {250, LineArt::bullet},      {243, LineArt::lessEqual},   {242, LineArt::greaterEqual},
    {227, LineArt::pi},          {156, LineArt::sterling},
};

// Spreads the pairs into a table with one slot per code, at compile time. Codes not listed keep
// the zero value, which is LineArt::none only as long as none stays the first enumerator.
constexpr std::array<LineArt, 256> lineArtOf = [] {
    std::array<LineArt, 256> table{};
    for (auto [code, art] : lineArtCodes) table[code] = art;
    return table;
}();

struct ReverseEntry {
    char32_t codePoint;
    std::uint8_t code;
};

// Sorted by code point; built from the forward table so the two never disagree.
const std::array<ReverseEntry, 255>& ReverseTable() {
    // Built once, on the first call; later calls return the same array, so references to it stay
    // valid.
    static const std::array<ReverseEntry, 255> table = [] {
        std::array<ReverseEntry, 255> entries{};
        // Code 0 is left out: its blank belongs to code 32.
        for (int code = 1; code < 256; ++code) entries[code - 1] = {unicodeOf[code], static_cast<std::uint8_t>(code)};
        // UnicodeToCp437 searches by halving and relies on this order.
        std::sort(entries.begin(), entries.end(),
                  [](const ReverseEntry& a, const ReverseEntry& b) { return a.codePoint < b.codePoint; });
        return entries;
    }();
    return table;
}
}  // namespace

char32_t Cp437ToUnicode(std::uint8_t code) { return unicodeOf[code]; }

// U+00E9 finds code 130. Control characters and U+007F give -1, since the table holds the glyphs
// of those codes instead, so callers must deal with them first.
int UnicodeToCp437(char32_t codePoint) {
    const auto& table = ReverseTable();
    auto it = std::lower_bound(table.begin(), table.end(), codePoint,
                               [](const ReverseEntry& entry, char32_t cp) { return entry.codePoint < cp; });
    // The search stops at the first entry not below the code point, which may be a larger one or
    // the end; the end is tested first because it can't be dereferenced.
    if (it == table.end() || it->codePoint != codePoint) return -1;
    return it->code;
}

char Cp437Ascii(std::uint8_t code) {
    if (code < 32) return asciiLow[code];
    if (code < 127) return static_cast<char>(code);
    // Code 196 takes index 69, which is '-'.
    return asciiHigh[code - 127];
}

LineArt Cp437LineArt(std::uint8_t code) { return lineArtOf[code]; }

// bytes must not be empty: the first byte is read without a check.
Utf8Char DecodeUtf8(std::string_view bytes) {
    auto lead = static_cast<std::uint8_t>(bytes[0]);
    if (lead < 0x80) return {Utf8Char::whole, 1, lead};
    // 0x80-0xBF are continuation bytes, 0xC0 and 0xC1 could only begin overlong forms, and leads
    // above 0xF4 would pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return {Utf8Char::invalid, 1};
    size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2
    // 82 AC starts with 2, grows to 0x82 and ends as 0x20AC.
    char32_t cp = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        // Reached only when the bytes so far were valid, so more input could still complete the
        // character.
        if (k >= bytes.size()) return {Utf8Char::cut, k};
        auto b = static_cast<std::uint8_t>(bytes[k]);
        std::uint8_t low = 0x80, high = 0xBF;
        // Overlong forms, surrogates and code points past U+10FFFF show in the second byte.
        if (k == 1 && lead == 0xE0) low = 0xA0;
        // ED A0 would begin U+D800, the first surrogate; likewise F4 90 below would begin
        // U+110000.
        if (k == 1 && lead == 0xED) high = 0x9F;
        if (k == 1 && lead == 0xF0) low = 0x90;
        if (k == 1 && lead == 0xF4) high = 0x8F;
        // The offending byte is not counted: E2 41 gives length 1, leaving the 'A' to be decoded
        // by itself.
        if (b < low || b > high) return {Utf8Char::invalid, k};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {Utf8Char::whole, length, cp};
}

// Writes one, two or three bytes, which covers all the code points in the table. U+2502 becomes E2
// 94 82.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    // The last six bits go out the same way for the two-byte and three-byte forms.
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

std::string Cp437ToUtf8(std::string_view text) {
    std::string out;
    for (char ch : text) {
        auto code = static_cast<std::uint8_t>(ch);
        // Through the table a line feed, code 10, would turn into the picture U+25D9.
        if (code < 128)
            out += ch;
        else
            AppendUtf8(out, Cp437ToUnicode(code));
    }
    return out;
}

std::string Utf8ToCp437(std::string_view text, char standIn) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        // The loop condition keeps the rest from being empty, as DecodeUtf8 requires.
        Utf8Char ch = DecodeUtf8(text.substr(i));
        if (ch.kind != Utf8Char::whole) {
            out += standIn;
            ++i;
            continue;
        }
        int code = ch.codePoint < 0x80 ? static_cast<int>(ch.codePoint) : UnicodeToCp437(ch.codePoint);
        out += code < 0 ? standIn : static_cast<char>(code);
        i += ch.length;
    }
    return out;
}
