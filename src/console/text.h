// Upper and lower case as the screen shows typed text and file names: ASCII letters only, so code page
// 437 characters stay as they are.
#pragma once
#include <string>
#include <string_view>

inline char LowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

inline std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return upper;
}

inline std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower) ch = LowerAscii(ch);
    return lower;
}

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}
