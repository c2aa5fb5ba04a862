#include "disk/whole_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "console/failure.h"
#include "support/test_app.h"

TEST(WholeFile, ReadsAFileInPiecesAsWholeAndFailsTheSameWay) {
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + "\n";  // some pieces' worth
    std::ofstream(folder.path / "big.txt") << bytes;

    std::string joined;
    size_t pieces = 0;
    ReadFileInPieces(folder.path / "big.txt", FileSort::anyReadable, [&](std::string_view piece) {
        joined += piece;
        ++pieces;
    });
    EXPECT_EQ(joined, bytes);
    EXPECT_GT(pieces, 1u);
    EXPECT_EQ(ReadWholeFile(folder.path / "big.txt", FileSort::regularOnly), bytes);

    auto ignore = [](std::string_view) {};
    for (const char* name : {"missing.txt", "."}) {
        const auto path = folder.path / name;
        EXPECT_EQ(FailureOf([&] { ReadFileInPieces(path, FileSort::anyReadable, ignore); }),
                  FailureOf([&] { ReadWholeFile(path, FileSort::anyReadable); }))
            << name;
        EXPECT_NE(FailureOf([&] { ReadFileInPieces(path, FileSort::anyReadable, ignore); }), 0) << name;
    }
}
