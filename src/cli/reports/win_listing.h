// The wins of check and simulate: each drawing a ticket won, straight or box, and with --play
// what it paid; the wins counted by kind, and what the play spent, won and netted.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bets/match_tables.h"
#include "bets/prizes.h"
#include "cli/option_reader.h"
#include "cli/output_buffer.h"
#include "cli/reports/table_output.h"
#include "records/record.h"

constexpr std::array<OptionSpec, 3> playOptions = {{
    WithValue("play", "straight, box or combo"),
    WithValue("prizes", "a file name"),
    WithValue("stake"),
}};

struct PlayRequest {
    PlayKind play = PlayKind::straight;
    PrizeTable table = PrizeTable::Default();
    Cents stake = 100;
};

// --play, --prizes FILE (relative to folder) and --stake; nullopt without --play. A UsageError
// for --prizes or --stake without --play and for a value that cannot be read; a CommandError
// for a prize file that cannot be, naming its line.
std::optional<PlayRequest> ReadPlay(const ReadArguments& args, const std::filesystem::path& folder);

// The wins by kind (PrizeKinds order) and what the play made of them.
struct WinTally {
    std::array<std::int64_t, 8> wins{};
    std::array<Total, 8> paid{};
    Total spent = 0;
    Total Won() const;
};

// What a listing lists: the tickets, the drawings, and how one drawing is named.
struct WinListing {
    const std::vector<BetRecord>& tickets;
    const DrawingList& drawings;
    std::optional<PlayRequest> play;
    bool winsOnly = false;  // no row for a ticket without a win
    // Text: the heading of the drawing's columns, and the drawing k (from 0) under it.
    std::string drawingHeading = {};  // "RECORD  DATE"
    std::function<void(OutputBuffer&, std::int32_t k)> drawingText = {};
    // CSV and JSON: the drawing's columns and values.
    std::vector<std::string> drawingColumns = {};  // "record", "date"
    std::function<void(std::vector<TableValue>&, std::int32_t k)> drawingValues = {};
    // Where drawing k's names are, base + k * stride, to fetch them ahead; optional.
    const char* prefetchBase = nullptr;
    size_t prefetchStride = 0;
};

// Counts the wins without listing them.
WinTally CountWins(const WinListing& listing);
// A row a win (and a "no win" row a ticket without one unless winsOnly), the heading first.
WinTally WriteWinsText(OutputBuffer& out, const WinListing& listing);
WinTally WriteWinsTable(TableStream& table, const WinListing& listing);

// The wins by kind, and with a play its spent, won and net line; the empty line after.
void WriteTallyText(OutputBuffer& out, const WinTally& tally, const std::optional<PlayRequest>& play);
// One row a kind won: kind, wins (and paid).
void WriteTallyRows(TableStream& table, const WinTally& tally, const std::optional<PlayRequest>& play);
// play, stake, spent, won, net: for the fields of JSON or a summary row.
std::vector<std::pair<std::string, TableValue>> PlayValues(const WinTally& tally, const PlayRequest& play);
// The play's one line: "PLAY box, STAKE 1 A TICKET A DRAWING: SPENT 24  WON 1040  NET 1016".
std::string PlayLine(const WinTally& tally, const PlayRequest& play);

// "1 2 3" or "1 2 3 4" as the screen shows a ticket; "123" for a table.
std::string TicketText(const BetRecord& ticket, bool hasD);
std::string TicketDigits(const BetRecord& ticket, bool hasD);

// Eight bytes of a record's date as FileText gives them, fast for plain ASCII.
void WriteDateText(OutputBuffer& out, const char* date);
