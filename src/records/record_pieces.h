// Whole 13-byte records out of a file's bytes as they are read, in pieces cut anywhere, so a
// long file is never held whole.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string_view>

#include "records/record.h"

class RecordPieces {
public:
    // visit(bytes) with the 13 bytes of each record the piece completes, in order; a record cut
    // by the piece's end waits for the next piece.
    template <typename Visit>
    void Take(std::string_view piece, Visit visit) {
        if (filled > 0) {
            const size_t take = std::min(piece.size(), partial.size() - filled);
            std::copy_n(piece.data(), take, partial.begin() + static_cast<std::ptrdiff_t>(filled));
            piece.remove_prefix(take);
            filled += take;
            if (filled < partial.size()) return;
            visit(partial.data());
            filled = 0;
        }
        for (; piece.size() >= partial.size(); piece.remove_prefix(partial.size())) visit(piece.data());
        std::copy_n(piece.data(), piece.size(), partial.begin());
        filled = piece.size();
    }

private:
    RecordBytes partial{};
    size_t filled = 0;
};
