/*
 * Compares two ways of reading a file, in pieces and as a whole, which must give the same bytes
 * and the same failure numbers.
 */
#include "disk/whole_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "console/failure.h"
#include "support/test_app.h"

TEST(WholeFile, ReadsAFileInPiecesAsWholeAndFailsTheSameWay) {
    TempFolder folder;
    std::string bytes;
    // Comes to 208890 bytes, which is under the bound of 1048576 used for reading and over the
    // 1000 of the last failing case.
    for (int i = 0; i < 20000; ++i) bytes += "line " + std::to_string(i) + "\n";  // some pieces' worth
    std::ofstream(folder.path / "big.txt") << bytes;

    std::string joined;
    size_t pieces = 0;
    ReadFileInPieces(folder.path / "big.txt", std::int64_t{1} << 20, [&](std::string_view piece) {
        joined += piece;
        ++pieces;
    });
    EXPECT_EQ(joined, bytes);
    EXPECT_GT(pieces, 1u);
    EXPECT_EQ(ReadWholeFile(folder.path / "big.txt", std::int64_t{1} << 20), bytes);

    auto ignore = [](std::string_view) {};
    const struct {
        const char* name;
        std::int64_t bound;
    } cases[] = {{"missing.txt", 100}, {".", 100}, {"big.txt", 1000}};
    for (const auto& c : cases) {
        const auto path = folder.path / c.name;
        const int failure = FailureOf([&] { ReadFileInPieces(path, c.bound, ignore); });
        // Comparing the two failures alone would also pass if neither failed, hence the check
        // against 0.
        EXPECT_EQ(failure, FailureOf([&] { ReadWholeFile(path, c.bound); })) << c.name;
        EXPECT_NE(failure, 0) << c.name;
    }
}
