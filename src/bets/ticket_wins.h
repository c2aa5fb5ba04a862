// The drawings a ticket won, as a player reads a result: straight when every position of the
// ticket holds the drawn number in order, box when the ticket holds the drawn numbers in any
// order. A three-number ticket plays positions A to C of any drawing; a four-number ticket
// wins nothing against a drawing without a D, as in the history check.
#pragma once
#include <cstdint>
#include <vector>

#include "bets/match_tables.h"

struct TicketWin {
    std::int32_t drawing = 0;  // its index in the list
    bool straight = false;     // every straight win is a box win too
};

class WinIndex {
public:
    // The drawings are kept by reference and must outlive the index.
    explicit WinIndex(const DrawingList& drawings);
    // In the order of the drawings; none for a ticket whose numbers are not all digits.
    std::vector<TicketWin> Wins(const PackedTicket& ticket) const;

private:
    // The drawings by their numbers sorted, as offsets into one list of indexes: of A to C
    // (for three-number tickets) and of A to D.
    struct Buckets {
        std::vector<std::int32_t> start;  // [key] .. [key + 1] in drawings
        std::vector<std::int32_t> drawings;
    };
    static Buckets Sort(const DrawingList& drawings, int positions);
    const DrawingList& drawings;
    Buckets three;
    Buckets four;
};

// The different orders of the ticket's numbers a box covers: 6, 3 or 1 for three numbers;
// 24, 12, 6, 4 or 1 for four. 0 when its numbers are not all digits.
int BoxWays(const PackedTicket& ticket);
