#include "cli/escaped.h"

namespace {
void AppendHex(std::string& out, unsigned char byte) {
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of a valid sequence of length bytes.
char32_t CodePoint(std::string_view bytes, size_t length) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    char32_t point = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t i = 1; i < length; ++i) point = point << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return point;
}

// The C1 controls, which some terminals obey as escapes, and the invisible format and bidi
// controls, which reorder or hide the rest of a message.
bool IsControl(char32_t point) {
    return (point >= 0x80 && point <= 0x9F) || (point >= 0x200B && point <= 0x200F) ||
           (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069) || point == 0xFEFF;
}

// The length of the valid UTF-8 sequence at the start of bytes, 0 when it is not one.
size_t SequenceLength(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length) return 0;
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (second < low || second > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(bytes[i]))) return 0;
    return length;
}
}  // namespace

std::string Escaped(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    while (!bytes.empty()) {
        const auto byte = static_cast<unsigned char>(bytes[0]);
        if (byte == '\\') {
            out += "\\\\";
            bytes.remove_prefix(1);
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendHex(out, byte);
            bytes.remove_prefix(1);
        } else if (byte < 0x80) {
            out += bytes[0];
            bytes.remove_prefix(1);
        } else if (size_t length = SequenceLength(bytes); length == 0) {
            AppendHex(out, byte);
            bytes.remove_prefix(1);
        } else {
            const bool control = IsControl(CodePoint(bytes, length));
            for (size_t i = 0; i < length; ++i) {
                if (control)
                    AppendHex(out, static_cast<unsigned char>(bytes[i]));
                else
                    out += bytes[i];
            }
            bytes.remove_prefix(length);
        }
    }
    return out;
}
