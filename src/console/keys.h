// Keys in the program's form: one character, or code 0 followed by the scan code.
#pragma once
#include <string>
#include <string_view>

namespace keys {
inline std::string Extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }
inline bool IsExtended(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }
inline int ScanCode(std::string_view key) { return IsExtended(key) ? static_cast<unsigned char>(key[1]) : -1; }

inline const std::string enter{"\r"};
inline const std::string esc{"\x1b"};
inline const std::string backspace{"\b"};
inline const std::string f1 = Extended(59);
inline const std::string f10 = Extended(68);
inline const std::string home = Extended(71);
inline const std::string up = Extended(72);
inline const std::string pgUp = Extended(73);
inline const std::string left = Extended(75);
inline const std::string right = Extended(77);
inline const std::string end = Extended(79);
inline const std::string down = Extended(80);
inline const std::string pgDn = Extended(81);
inline const std::string ins = Extended(82);
inline const std::string del = Extended(83);
inline const std::string f11 = Extended(133);
inline const std::string f12 = Extended(134);
// A key the program has no use for (an unknown sequence, Alt with a key): it matches nothing,
// so it is refused wherever a refused key beeps.
inline const std::string unknown = Extended(0);

// Letters compare without regard to case; an extended key never equals a letter.
inline bool IsLetter(std::string_view key, char lower) {
    return key.size() == 1 && (key[0] == lower || key[0] == lower - 'a' + 'A');
}
}  // namespace keys
