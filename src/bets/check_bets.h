// BETS [4] SIMULATE and [5] CHECK: every ticket of a bet file against random drawings or a
// range of the game history, with a running table per ticket and a summary.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "records/record.h"

struct App;

// A drawing or ticket as one word: posA in the low byte up to posD in the high byte, so the
// positions that match are the zero bytes of the XOR of two words.
using DrawingList = std::vector<std::uint32_t>;
std::uint32_t PackPositions(const Record& record);

// A ticket ready to compare: ignored has 0xFF in the byte of D when the ticket has no D
// (posD "A" or a blank), so that byte never counts as a match.
struct PackedTicket {
    std::uint32_t word = 0;
    std::uint32_t ignored = 0;
};
PackedTicket PackTicket(const BetRecord& ticket);

// The number of positions (0-4) in which the ticket equals the drawing.
inline int MatchCount(const PackedTicket& ticket, std::uint32_t drawing) {
    const std::uint32_t x = (ticket.word ^ drawing) | ticket.ignored;
    // The high bit of each byte is set exactly when that byte of x is not zero.
    const std::uint32_t nonZero = (((x & 0x7F7F7F7Fu) + 0x7F7F7F7Fu) | x) & 0x80808080u;
    // The four flags gathered into the top byte by one multiplication.
    return 4 - static_cast<int>(((nonZero >> 7) * 0x01010101u) >> 24);
}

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
};
// Compares the ticket with count drawings (at most maxChunk) and adds them to its counts.
constexpr std::int32_t maxChunk = 4095;
void CountChunk(const PackedTicket& ticket, const std::uint32_t* drawings, std::int32_t count, TicketCounts& counts);

struct CheckCounts {
    std::vector<TicketCounts> tickets;
    SummaryCounts summary;
};
CheckCounts CountMatches(const std::vector<BetRecord>& tickets, const DrawingList& drawings);

// count drawings of four digits each, every digit equally likely; the same seed gives the same
// drawings.
DrawingList MakeRandomDrawings(std::int32_t count, std::uint64_t seed);
// Records first..last of the game file name, positions as stored ("A" stays "A").
DrawingList LoadGameDrawings(const std::filesystem::path& folder, std::string_view name, std::int32_t first,
                             std::int32_t last);
// A seed that differs from run to run, taken from app.wallClock at its full resolution.
std::uint64_t DrawingSeed(const App& app);

// simulation: the bet file currentFileName against random drawings; history: that bet file
// against the drawings of gameFileName.
enum class CheckMode { simulation, history };

// The range panel at column c. Returns on Esc.
void CheckBets(App& app, CheckMode mode, int c = 30);

// The counting part of a run (summary box to the end of the last ticket): tickets
// app.state.firstRecord..lastRecord of the bet file currentFileName against the drawings,
// recordsSearched going into the result line.
void RunBetCheck(App& app, CheckMode mode, const DrawingList& drawings, std::int32_t recordsSearched);

// BETS [4] SIMULATE.
void SimulateBets(App& app);
// BETS [5] CHECK: picks a game file and then a bet file, then checks.
void CheckBetHistory(App& app);
