/*
 * Finds a ticket's wins without going through the whole list of drawings. The WinIndex constructor
 * sorts the drawings into buckets by BoxKey, which is the same for the same numbers in any order;
 * Wins keys the ticket likewise, takes that one bucket and compares words to tell straight wins
 * from box wins. The buckets hold indexes into the caller's list, so the list must stay unchanged
 * while the index is in use.
 */
#include "bets/ticket_wins.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {
// The numbers in the first positions of word, sorted, as one number base 10; nullopt when one
// of them is not a digit.
std::optional<size_t> BoxKey(std::uint32_t word, int positions) {
    std::uint32_t d[4] = {};
    for (int p = 0; p < positions; ++p) {
        // The subtraction is unsigned: a character below '0' wraps to a huge value, so the one
        // test below catches it as well.
        d[p] = (word >> (8 * p) & 0xFF) - '0';
        if (d[p] > 9) return std::nullopt;
    }
    // A sorting network: a million drawings are keyed twice each.
    auto order = [&](int i, int j) {
        const std::uint32_t low = std::min(d[i], d[j]), high = std::max(d[i], d[j]);
        d[i] = low, d[j] = high;
    };
    // 3 1 2 is sorted to 1 2 3 and gives key 123.
    if (positions == 3) {
        order(0, 1), order(1, 2), order(0, 1);
        return size_t{d[0] * 100 + d[1] * 10 + d[2]};
    }
    order(0, 1), order(2, 3), order(0, 2), order(1, 3), order(1, 2);
    return size_t{d[0] * 1000 + d[1] * 100 + d[2] * 10 + d[3]};
}

size_t KeyCount(int positions) { return positions == 3 ? 1000 : 10000; }

std::uint32_t Mask(int positions) { return positions == 3 ? 0x00FFFFFFu : 0xFFFFFFFFu; }
}  // namespace

WinIndex::Buckets WinIndex::Sort(const DrawingList& drawings, int positions) {
    Buckets buckets;
    const size_t keys = KeyCount(positions);
    buckets.start.assign(keys + 1, 0);
    // -1 stays for a drawing with a non-digit among these positions; it goes into no bucket.
    std::vector<std::int32_t> keyOf(drawings.size(), -1);
    for (size_t k = 0; k < drawings.size(); ++k)
        if (auto key = BoxKey(drawings[k], positions)) {
            keyOf[k] = static_cast<std::int32_t>(*key);
            // Counted one slot up, so that the running sum below makes start[key] the beginning of
            // a bucket and start[key + 1] its end.
            ++buckets.start[*key + 1];
        }
    for (size_t key = 0; key < keys; ++key) buckets.start[key + 1] += buckets.start[key];
    buckets.drawings.resize(static_cast<size_t>(buckets.start[keys]));
    // The next free place in each bucket, a copy because start must keep the beginnings.
    std::vector<std::int32_t> next(buckets.start.begin(), buckets.start.end() - 1);
    // In drawing order within each key, so a ticket's wins come out in record order.
    for (size_t k = 0; k < drawings.size(); ++k)
        if (keyOf[k] >= 0)
            buckets.drawings[static_cast<size_t>(next[static_cast<size_t>(keyOf[k])]++)] = static_cast<std::int32_t>(k);
    return buckets;
}

WinIndex::WinIndex(const DrawingList& drawings)
    : drawings(drawings), three(Sort(drawings, 3)), four(Sort(drawings, 4)) {}

std::vector<TicketWin> WinIndex::Wins(const PackedTicket& ticket) const {
    std::vector<TicketWin> wins;
    const int positions = ticket.HasD() ? 4 : 3;
    const auto key = BoxKey(ticket.word, positions);
    if (!key) return wins;
    const Buckets& buckets = positions == 3 ? three : four;
    // For a three-number ticket the mask drops the fourth byte, so a drawing's D cannot spoil a
    // straight win.
    const std::uint32_t mask = Mask(positions);
    const auto first = static_cast<size_t>(buckets.start[*key]);
    const auto last = static_cast<size_t>(buckets.start[*key + 1]);
    wins.reserve(last - first);
    for (size_t i = first; i < last; ++i) {
        const std::int32_t k = buckets.drawings[i];
        wins.push_back({k, ((drawings[static_cast<size_t>(k)] ^ ticket.word) & mask) == 0});
    }
    return wins;
}

int BoxWays(const PackedTicket& ticket) {
    const int positions = ticket.HasD() ? 4 : 3;
    // Must come before the count, where a non-digit would index outside times.
    if (!BoxKey(ticket.word, positions)) return 0;
    std::array<int, 10> times{};
    for (int p = 0; p < positions; ++p) ++times[(ticket.word >> (8 * p) & 0xFF) - '0'];
    // All orders, divided by the factorial of each digit's count: 1 1 2 gives 6 / 2 = 3, and 1 1 2
    // 2 gives 24 / 2 / 2 = 6.
    int ways = positions == 3 ? 6 : 24;
    for (int n : times)
        for (int k = 2; k <= n; ++k) ways /= k;
    return ways;
}
