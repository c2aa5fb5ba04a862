#include "cli/reports/simulate_command.h"

#include <unistd.h>
#include <array>
#include <chrono>

#include "bets/check_bets.h"
#include "cli/command_files.h"
#include "cli/option_reader.h"
#include "cli/reports/command_help.h"
#include "cli/reports/match_summary.h"
#include "cli/reports/output_format.h"
#include "cli/reports/win_listing.h"
#include "console/failure.h"
#include "console/text.h"

namespace {
constexpr auto options = JoinedOptions(std::array<OptionSpec, 5>{{formatOption, WithValue("draws"), WithValue("seed"),
                                                                  Flag("wins-only"), Flag("summary")}},
                                       playOptions);
constexpr std::int64_t mostDrawings = 999'999;
// Seeds are written and read back as numbers of up to 18 digits.
constexpr std::int64_t seedBound = 1'000'000'000'000'000'000;

// A seed of this moment and this process, spread by splitmix64 so nearby moments lie far apart.
std::int64_t FreshSeed() {
    auto x = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    x ^= static_cast<std::uint64_t>(::getpid()) << 40;
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::int64_t>((x ^ (x >> 31)) % seedBound);
}

int RunSimulate(const ReadArguments& read, const std::filesystem::path& folder, std::ostream& out, std::ostream&) {
    if (read.operands.empty()) throw UsageError{"simulate needs BETS.dmb"};
    if (read.operands.size() > 1) throw UsageError{"simulate takes one BETS.dmb"};
    const Format format = ReadFormat(read, {Format::text, Format::csv, Format::json});
    const auto draws = read.Value("--draws");
    if (!draws) throw UsageError{"simulate needs --draws N, the number of drawings to make"};
    const auto count = static_cast<std::int32_t>(WholeNumber("--draws", *draws, 1, mostDrawings));
    const auto seedText = read.Value("--seed");
    const std::int64_t seed = seedText ? WholeNumber("--seed", *seedText, 0, seedBound - 1) : FreshSeed();

    const bool summaryOnly = read.Has("--summary");
    const bool winsOnly = read.Has("--wins-only");
    if (summaryOnly && winsOnly) throw UsageError{"--wins-only lists wins, --summary none: give one"};
    const std::optional<PlayRequest> play = ReadPlay(read, folder);

    const std::string& betName = read.operands[0];
    const NamedRecordFile bets = FindRecordFile(folder, betName, ".dmb");
    const std::vector<BetRecord> tickets = ReadAllRecords(bets);
    const DrawingList drawings = MakeRandomDrawings(count, static_cast<std::uint64_t>(seed));
    const CheckCounts counts = CountMatches(tickets, drawings);
    const auto ticketCount = static_cast<std::int64_t>(tickets.size());
    WinListing listing{tickets, drawings, play, true};
    listing.drawingHeading = "DRAWING  DRAWN";
    listing.drawingText = [&](OutputBuffer& buffer, std::int32_t k) {
        const std::uint32_t word = drawings[static_cast<size_t>(k)];
        const char drawn[] = {static_cast<char>(word),       ' ', static_cast<char>(word >> 8), ' ',
                              static_cast<char>(word >> 16), ' ', static_cast<char>(word >> 24)};
        buffer.ZeroPadded(k + 1, 6) << "  " << std::string_view(drawn, sizeof drawn);
    };
    listing.drawingColumns = {"drawing", "drawn"};
    listing.drawingValues = [&](std::vector<TableValue>& row, std::int32_t k) {
        const std::uint32_t word = drawings[static_cast<size_t>(k)];
        row.emplace_back(std::int64_t{k + 1});
        row.emplace_back(std::string{static_cast<char>(word), static_cast<char>(word >> 8),
                                     static_cast<char>(word >> 16), static_cast<char>(word >> 24)});
    };
    const std::string resultLine = "RESULTS OF " + std::to_string(count) + " SIMULATED DRAWINGS.   " +
                                   std::to_string(ticketCount) + " BET RECORDS SEARCHED.";

    if (format == Format::text) {
        {
            OutputBuffer buffer(out);
            buffer << "DRAWING SIMULATION: " << UpperCase(bets.name) << ", SEED ";
            buffer.Number(seed) << "\n";
            if (summaryOnly) {
                if (play) buffer << PlayLine(CountWins(listing), *play) << '\n';
            } else {
                const WinTally tally = winsOnly ? WriteWinsText(buffer, listing) : CountWins(listing);
                WriteTallyText(buffer, tally, play);
            }
        }
        WriteSummaryText(out, resultLine, counts.summary);
        return 0;
    }
    TableStream table(out, FormOf(format));
    table.Field("bets", NameText(bets.name));
    std::vector<std::pair<std::string, TableValue>> lead = {
        {"tickets", ticketCount}, {"drawings", std::int64_t{count}}, {"seed", seed}};
    if (summaryOnly) {
        if (play)
            for (auto& value : PlayValues(CountWins(listing), *play)) lead.push_back(std::move(value));
        WriteSummaryRow(table, std::move(lead), counts.summary);
    } else {
        for (const auto& [name, value] : lead) table.Field(name, value);
        for (const auto& [name, value] : SummaryValues(counts.summary)) table.Field(name, value);
        WinTally tally;
        if (winsOnly) {
            tally = WriteWinsTable(table, listing);
        } else {
            tally = CountWins(listing);
            WriteTallyRows(table, tally, play);
        }
        if (play)
            for (const auto& [name, value] : PlayValues(tally, *play)) table.Field(name, value);
    }
    table.End();
    return 0;
}
}  // namespace

const Command simulateCommand = {"simulate", simulateUsage, SimulateSummary, SimulateHelp, options, RunSimulate};
