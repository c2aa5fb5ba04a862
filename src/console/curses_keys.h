// Turns a typed character into the program's key: one character of code page 437. The key
// decoder (console/key_decoder.h) uses it for everything that is not an escape sequence.
#pragma once
#include <string>

// A typed character (a Unicode code point); "" when it is no key of the program.
std::string KeyFromCharacter(char32_t ch);
