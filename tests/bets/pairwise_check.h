// The history check as it counted before the tables: every ticket compared with every drawing,
// four positions at once in one word. Kept as the reference the tables must agree with, and
// for the benchmark beside them.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "bets/match_tables.h"

namespace pairwise {
// The number of positions (0-4) in which the ticket equals the drawing.
inline int MatchCount(const PackedTicket& ticket, std::uint32_t drawing) {
    const std::uint32_t x = (ticket.word ^ drawing) | ticket.ignored;
    // The high bit of each byte is set exactly when that byte of x is not zero.
    const std::uint32_t nonZero = (((x & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | x) & 0x80808080u;
    // The four flags gathered into the top byte by one multiplication.
    return 4 - static_cast<int>(((nonZero >> 7) * 0x01010101u) >> 24);
}

// Compares the ticket with count drawings (at most maxChunk) and adds them to its counts.
constexpr std::int32_t maxChunk = 4095;
inline void CountChunk(const PackedTicket& ticket, const std::uint32_t* drawings, std::int32_t count,
                       TicketCounts& counts) {
    // Five 12-bit counters in one register: no store waits on the one before, and a chunk of
    // up to 4095 comparisons cannot carry from one counter into the next.
    std::uint64_t packed = 0;
    for (std::int32_t k = 0; k < count; ++k) packed += std::uint64_t{1} << (12 * MatchCount(ticket, drawings[k]));
    for (int m = 0; m < 5; ++m) {
        const auto found = static_cast<std::int64_t>(packed >> (12 * m) & 0xFFF);
        counts.byMatches[static_cast<size_t>(m)] += found;
        counts.total += m * found;
    }
}

inline CheckCounts CountMatches(const std::vector<BetRecord>& tickets, const DrawingList& drawings) {
    CheckCounts counts;
    counts.tickets.reserve(tickets.size());
    const auto n = static_cast<std::int32_t>(drawings.size());
    for (const BetRecord& ticket : tickets) {
        const PackedTicket packed = PackTicket(ticket);
        TicketCounts row;
        for (std::int32_t k = 0; k < n; k += maxChunk)
            CountChunk(packed, drawings.data() + k, std::min(maxChunk, n - k), row);
        counts.summary.Add(row);
        counts.tickets.push_back(row);
    }
    return counts;
}
}  // namespace pairwise
