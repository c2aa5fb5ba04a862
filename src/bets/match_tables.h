// Tickets against drawings, position by position: the packed forms of both and the counts of
// matching positions, found through tables that count the drawings by the numbers they hold in
// every set of positions, so a ticket needs sixteen look-ups instead of a pass over the drawings.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "records/record.h"

// A drawing or ticket as one word: posA in the low byte up to posD in the high byte.
using DrawingList = std::vector<std::uint32_t>;
std::uint32_t PackPositions(const Record& record);

// A ticket ready to compare: ignored has 0xFF in the byte of D when the ticket has no D
// (posD "A" or a blank), so that byte never counts as a match.
struct PackedTicket {
    std::uint32_t word = 0;
    std::uint32_t ignored = 0;
    bool HasD() const { return ignored == 0; }
};
PackedTicket PackTicket(const BetRecord& ticket);

// One ticket's row: drawings by matchCount (None, Single, Pair, Triple, Quad) and the sum of
// the matchCounts.
struct TicketCounts {
    std::array<std::int64_t, 5> byMatches{};
    std::int64_t total = 0;
};
// The run: (ticket, drawing) pairs by matchCount; Total counts the pairs with a match.
struct SummaryCounts {
    std::array<std::int64_t, 5> byMatches{};
    std::int64_t Total() const { return byMatches[1] + byMatches[2] + byMatches[3] + byMatches[4]; }
    void Add(const TicketCounts& ticket) {
        for (size_t m = 0; m < byMatches.size(); ++m) byMatches[m] += ticket.byMatches[m];
    }
};

class MatchTables {
public:
    // The drawings are kept by reference and must outlive the tables.
    explicit MatchTables(const DrawingList& drawings);
    // The positions in which the ticket equals each drawing, byte for byte, counted by
    // matchCount: a position counts when the two characters are the same, whatever they are.
    TicketCounts Count(const PackedTicket& ticket) const;

private:
    const DrawingList& drawings;
    // [set of positions as 4 bits][the numbers in those positions, base 10 from A on]: the
    // drawings holding those numbers there.
    std::array<std::vector<std::int64_t>, 16> bySet;
};

struct CheckCounts {
    std::vector<TicketCounts> tickets;
    SummaryCounts summary;
};
CheckCounts CountMatches(const std::vector<BetRecord>& tickets, const DrawingList& drawings);
