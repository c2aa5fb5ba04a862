#include "records/record_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records come out whole and in order wherever the pieces cut them, and a tail shorter than a
// record never comes out.
TEST(RecordPieces, GivesWholeRecordsWhereverThePiecesCut) {
    std::string bytes;
    for (int r = 0; r < 5; ++r) bytes += std::string(13, static_cast<char>('a' + r));
    bytes += "tail";
    for (size_t size : {1u, 2u, 12u, 13u, 14u, 25u, 26u, 100u}) {
        RecordPieces pieces;
        std::vector<std::string> records;
        for (size_t at = 0; at < bytes.size(); at += size)
            pieces.Take(std::string_view(bytes).substr(at, size),
                        [&](const char* record) { records.emplace_back(record, 13); });
        ASSERT_EQ(records.size(), 5u) << size;
        for (int r = 0; r < 5; ++r) EXPECT_EQ(records[r], std::string(13, static_cast<char>('a' + r))) << size;
    }
}
