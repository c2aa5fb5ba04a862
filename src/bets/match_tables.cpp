#include "bets/match_tables.h"

#include <bit>

namespace {
constexpr int noDigit = 10;

int DigitOf(std::uint32_t word, int position) {
    const std::uint32_t ch = word >> (8 * position) & 0xFF;
    return ch >= '0' && ch <= '9' ? static_cast<int>(ch - '0') : noDigit;
}

// The index of the numbers in the positions of set, base 10 from A on; digits[p] are 0..9.
size_t SetIndex(unsigned set, const std::array<int, 4>& digits) {
    size_t index = 0;
    for (int p = 0; p < 4; ++p)
        if (set & (1u << p)) index = index * 10 + static_cast<size_t>(digits[static_cast<size_t>(p)]);
    return index;
}

constexpr std::int64_t Binomial(int n, int k) {
    std::int64_t value = 1;
    for (int i = 0; i < k; ++i) value = value * (n - i) / (i + 1);
    return value;
}
}  // namespace

std::uint32_t PackPositions(const Record& record) {
    auto byte = [](char ch) { return static_cast<std::uint32_t>(static_cast<unsigned char>(ch)); };
    return byte(record.posA) | byte(record.posB) << 8 | byte(record.posC) << 16 | byte(record.posD) << 24;
}

PackedTicket PackTicket(const BetRecord& ticket) {
    const bool noD = ticket.posD == noNumberMark || ticket.posD == ' ';
    return {PackPositions(ticket), noD ? 0xFF000000u : 0u};
}

MatchTables::MatchTables(const DrawingList& drawings) : drawings(drawings) {
    // First every drawing by its four characters, each a digit or "no digit"; the tables of
    // the sets of positions then come from these 11^4 counts rather than from the drawings.
    constexpr size_t base = noDigit + 1;
    std::vector<std::int64_t> whole(base * base * base * base, 0);
    for (std::uint32_t d : drawings)
        ++whole[((static_cast<size_t>(DigitOf(d, 0)) * base + static_cast<size_t>(DigitOf(d, 1))) * base +
                 static_cast<size_t>(DigitOf(d, 2))) *
                    base +
                static_cast<size_t>(DigitOf(d, 3))];
    for (unsigned set = 0; set < bySet.size(); ++set) {
        size_t size = 1;
        for (int k = std::popcount(set); k > 0; --k) size *= 10;
        bySet[set].assign(size, 0);
    }
    for (size_t code = 0; code < whole.size(); ++code) {
        if (whole[code] == 0) continue;
        std::array<int, 4> digits{};
        for (size_t p = 4, rest = code; p-- > 0; rest /= base) digits[p] = static_cast<int>(rest % base);
        for (unsigned set = 0; set < bySet.size(); ++set) {
            bool numbers = true;
            for (int p = 0; p < 4; ++p)
                if ((set & (1u << p)) && digits[static_cast<size_t>(p)] == noDigit) numbers = false;
            // A character that is no digit never equals a ticket's digit, so it counts nowhere.
            if (numbers) bySet[set][SetIndex(set, digits)] += whole[code];
        }
    }
}

TicketCounts MatchTables::Count(const PackedTicket& ticket) const {
    TicketCounts counts;
    const int positions = ticket.HasD() ? 4 : 3;
    std::array<int, 4> digits{};
    bool numbers = true;
    for (int p = 0; p < positions; ++p) {
        digits[static_cast<size_t>(p)] = DigitOf(ticket.word, p);
        numbers = numbers && digits[static_cast<size_t>(p)] != noDigit;
    }
    if (!numbers) {
        // A damaged ticket: its other characters match only drawings with the very same
        // ones, which the tables do not tell apart, so it is compared with every drawing.
        for (std::uint32_t d : drawings) {
            const std::uint32_t x = (ticket.word ^ d) | ticket.ignored;
            int m = 0;
            for (int p = 0; p < 4; ++p) m += (x >> (8 * p) & 0xFF) == 0;
            ++counts.byMatches[static_cast<size_t>(m)];
            counts.total += m;
        }
        return counts;
    }
    // atLeast[j]: the pairs of a drawing and a set of j of the ticket's positions in which the
    // drawing agrees with the ticket. A drawing with exactly m matches is in C(m, j) of them,
    // so the exact counts follow by inclusion and exclusion.
    std::array<std::int64_t, 5> atLeast{};
    const unsigned all = (1u << positions) - 1;
    for (unsigned set = 0; set <= all; ++set)
        atLeast[static_cast<size_t>(std::popcount(set))] += bySet[set][SetIndex(set, digits)];
    for (int m = 0; m <= positions; ++m) {
        std::int64_t exact = 0;
        for (int j = m; j <= positions; ++j)
            exact += ((j - m) % 2 == 0 ? 1 : -1) * Binomial(j, m) * atLeast[static_cast<size_t>(j)];
        counts.byMatches[static_cast<size_t>(m)] = exact;
    }
    counts.total = atLeast[1];
    return counts;
}

CheckCounts CountMatches(const std::vector<BetRecord>& tickets, const DrawingList& drawings) {
    const MatchTables tables(drawings);
    CheckCounts counts;
    counts.tickets.reserve(tickets.size());
    for (const BetRecord& ticket : tickets) {
        counts.tickets.push_back(tables.Count(PackTicket(ticket)));
        counts.summary.Add(counts.tickets.back());
    }
    return counts;
}
