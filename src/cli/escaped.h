// Text from a file or an argument made safe for a terminal: what a downloaded line holds must
// not retitle the window or clear the screen.
#pragma once
#include <string>
#include <string_view>

// Valid UTF-8 stays as it is; control characters (below 32, 127, the C1 controls 128-159 and
// the format and bidi controls U+200B-U+200F, U+202A-U+202E, U+2066-U+2069 and U+FEFF), each
// byte of invalid UTF-8 and a NUL become \xHH, and a backslash becomes \\, so the text shown
// tells what the bytes were.
std::string Escaped(std::string_view bytes);
