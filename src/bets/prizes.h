// What a ticket's wins pay: a prize table for a play of one unit, and how a straight, a box and
// a combo play take it. Prizes and stakes are held in hundredths of a unit; what a win pays is
// held in hundred-thousandths, so that half of a cent's prize at a cent's stake stays exact.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class PlayKind { straight, box, combo };

// "straight", "box" or "combo".
std::string_view PlayName(PlayKind play);

using Cents = std::int64_t;
using Amount = std::int64_t;                   // hundred-thousandths of a unit
inline constexpr Amount amountPerCent = 1000;  // a cent of a one-unit stake

// A kind of win the table pays: a straight, or a box of so many orders, of a three- or
// four-number ticket.
struct PrizeKind {
    int numbers = 3;  // 3 or 4
    int ways = 0;     // 0 for straight; else 3, 6 (pick-3) or 4, 6, 12, 24 (pick-4)
    bool operator==(const PrizeKind&) const = default;
};
// "pick-3 straight", "pick-4 box 12-way": the names the prize file and the listings use.
std::string PrizeKindName(const PrizeKind& kind);
// The eight kinds, pick-3 first, each straight before its boxes by ways.
std::span<const PrizeKind> PrizeKinds();

class PrizeTable {
public:
    // For a one-unit play: pick-3 straight 500, box 3-way 160, 6-way 80; pick-4 straight 5,000,
    // box 4-way 1,200, 6-way 800, 12-way 400, 24-way 200.
    static PrizeTable Default();
    // Every kind paying nothing.
    PrizeTable() = default;

    // The prize of a one-unit play. The box of a ticket of one order only (1 1 1) is that
    // order: it pays the straight prize.
    Cents Prize(const PrizeKind& kind) const;
    void Set(const PrizeKind& kind, Cents prize);

private:
    static size_t Index(const PrizeKind& kind);
    std::array<Cents, 8> prizes{};  // in the order of PrizeKinds
};

// The most a prize file may name, and the most a stake may be: 10,000,000 and 10,000 units.
inline constexpr Cents mostPrize = 1'000'000'000;
inline constexpr Cents mostStake = 1'000'000;

// A prize file: one kind and its prize a line ("pick-3 box 6-way,80"; separated by a comma, a
// semicolon or a tab), an optional header line, blank lines and lines from "#" passed over.
// A kind given twice, a kind or a prize that cannot be read refuses the file: error says why
// and line where (from 1). Kinds the file does not name pay nothing.
struct PrizeFile {
    PrizeTable table;
    int line = 0;
    std::string error;  // empty when read
};
PrizeFile ReadPrizeFile(std::string_view text);

// "80", "0.5", "12.25": a whole number or one with one or two decimals, from low to high
// hundredths; -1 when it is none of these.
Cents ReadCents(std::string_view text, Cents low, Cents high);

// Whether the play wins on a drawing the ticket matched exactly (in order) or in another order
// only: a straight play only the exact order, a box and a combo play either.
bool PlayWins(PlayKind play, bool exact);

// What one drawing pays a ticket of numbers (3 or 4) and ways orders (6, 3, 1; 24, 12, 6, 4, 1)
// played with stake hundredths of a unit. A straight play pays the straight prize for the
// exact order; a box play its box prize for any order, the exact one included; a combo play is
// half the stake on each, so the exact order pays half the straight and half the box prize and
// another order half the box prize. Nothing when the play does not win.
Amount WinPayout(const PrizeTable& table, PlayKind play, int numbers, int ways, bool exact, Cents stake);

// An amount as a player reads it: "1440", "40.5", "-12.25", "0.005" (no trailing zeros, no
// separators). Amount totals may outgrow 64 bits: they are summed as Total.
using Total = __int128;
std::string AmountText(Total amount);
