/*
 * Walks the text from the front and either copies a character or spells its bytes as \xHH. ASCII
 * is settled by the byte alone; bytes from 0x80 up go through DecodeUtf8 and then IsControl. Each
 * turn consumes what it wrote, so the loop ends when the view is empty.
 */
#include "cli/escaped.h"

#include "console/cp437.h"

namespace {
void AppendHex(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    // High half first: 0x1b gives digits 1 and 11, written \x1b.
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

// The C1 controls, which some terminals obey as escapes, and the invisible format and bidi
// controls, which reorder or hide the rest of a message.
bool IsControl(char32_t point) {
    return (point >= 0x80 && point <= 0x9F) || (point >= 0x200B && point <= 0x200F) ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069) || point == 0xFEFF;
}
}  // namespace

std::string Escaped(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto byte = static_cast<unsigned char>(bytes[0]);
        if (byte == '\\') {
            // Doubled, so a literal \x1b in the text cannot be mistaken for an escaped byte.
            out += "\\\\";
            bytes.remove_prefix(1);
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendHex(out, byte);
            bytes.remove_prefix(1);
        } else if (byte < 0x80) {
            out += bytes[0];
            bytes.remove_prefix(1);
        } else if (const Utf8Char ch = DecodeUtf8(bytes); ch.kind != Utf8Char::whole) {
            AppendHex(out, byte);
            // Only one byte goes, so a valid character right after a stray byte is still decoded.
            bytes.remove_prefix(1);
        } else {
            const bool control = IsControl(ch.codePoint);
            // A control is spelled by its UTF-8 bytes, not its code point: U+009B becomes
            // \xc2\x9b.
            for (size_t i = 0; i < ch.length; ++i) {
                if (control)
                    AppendHex(out, static_cast<unsigned char>(bytes[i]));
                else
                    out += bytes[i];
            }
            bytes.remove_prefix(ch.length);
        }
    }
    return out;
}
