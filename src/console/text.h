// Upper and lower case as the screen shows typed text and file names: ASCII letters only, so code page
// 437 characters stay as they are.
#pragma once
#include <string>
#include <string_view>

inline std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& ch : upper)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return upper;
}

inline std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return lower;
}
