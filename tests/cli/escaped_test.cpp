#include "cli/escaped.h"

#include <gtest/gtest.h>

TEST(Escaped, KeepsTextAndShowsEveryOtherByte) {
    const struct {
        std::string_view bytes;
        std::string_view shown;
    } cases[] = {
        {"12/01/2026,4-0-7", "12/01/2026,4-0-7"},
        {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        {std::string_view("a\0b\tc\x7f", 6), "a\\x00b\\x09c\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"\xc3\xa9\xe2\x95\x94\xf0\x9f\x8e\xb2", "\xc3\xa9\xe2\x95\x94\xf0\x9f\x8e\xb2"},  // é, a box corner, a die
        {"\xc2\xa0", "\xc2\xa0"},                                                          // no-break space: no control
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                              // the one-byte CSI of C1
        {"\xff\xfe", "\\xff\\xfe"},                    // never UTF-8
        {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xe2\x95", "\\xe2\\x95"},                    // cut short at the end
        {"\xe2\x95x", "\\xe2\\x95x"},                  // cut short by a letter
        // Format and bidi controls, at both ends of each range, and their neighbours kept.
        {"a\xe2\x80\xae"
         "b",
         "a\\xe2\\x80\\xae"
         "b"},  // U+202E right-to-left override
        {"\xe2\x80\x8b\xe2\x80\x8f", "\\xe2\\x80\\x8b\\xe2\\x80\\x8f"},
        {"\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9", "\\xe2\\x80\\xaa\\xe2\\x81\\xa6\\xe2\\x81\\xa9"},
        {"\xef\xbb\xbf", "\\xef\\xbb\\xbf"},  // U+FEFF
        {"\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
         "\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},  // U+200A, 2010, 2029, 202F,
                                                                                       // 2065, 206A
    };
    for (const auto& c : cases) EXPECT_EQ(Escaped(c.bytes), c.shown) << Escaped(c.bytes);
}
