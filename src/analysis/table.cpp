/*
 * Decodes a name character by character and drops at least one byte each round, so a decoded
 * length of zero cannot stall the loop.
 */
#include "analysis/table.h"

#include <algorithm>

#include "console/cp437.h"

std::string NameText(std::string_view name) {
    std::string out;
    while (!name.empty()) {
        const Utf8Char ch = DecodeUtf8(name);
        const size_t length = std::max<size_t>(ch.length, 1);
        if (ch.kind != Utf8Char::whole || ch.codePoint < 32 || ch.codePoint == 127)
            out += '?';
        else
            out.append(name.substr(0, length));
        name.remove_prefix(length);
    }
    return out;
}
