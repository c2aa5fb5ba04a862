/*
 * Checks that what is sent is added unchanged to printer.txt in the given folder, by a second
 * spool too.
 */
#include "disk/spool_printer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_app.h"

TEST(SpoolPrinter, AppendsToPrinterTxt) {
    TempFolder folder;
    SpoolPrinter spool(folder.path);
    spool.Send("one\r\n");
    spool.Send("\f");
    SpoolPrinter again(folder.path);
    again.Send("two\r\n");
    std::ifstream in(folder.path / "printer.txt", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "one\r\n\ftwo\r\n");

    // A missing folder is no error at construction; the first Send fails.
    SpoolPrinter nowhere(folder.path / "missing-folder");
    EXPECT_EQ(FailureOf([&] { nowhere.Send("x"); }), 53);
}
