/*
 * Plays the tickets of a bet file against random drawings and writes a summary of the matches, as
 * text or as a table. The arguments are checked before the bet file is looked for. The seed goes
 * out with the result, fresh or typed, so it can be given back through --seed.
 */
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
#include "console/failure.h"
#include "console/text.h"

namespace {
constexpr std::array<OptionSpec, 3> options = {{formatOption, WithValue("draws"), WithValue("seed")}};
constexpr std::int64_t mostDrawings = 999'999;
// Seeds are written and read back as numbers of up to 18 digits.
constexpr std::int64_t seedBound = 1'000'000'000'000'000'000;

// A seed of this moment and this process, spread by splitmix64 so nearby moments lie far apart.
std::int64_t FreshSeed() {
    // Unsigned, because the mixing below needs products that wrap round, which signed arithmetic
    // does not define.
    auto x = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The process id goes in from bit 40 up, so two processes started at the same instant still
    // get different values.
    x ^= static_cast<std::uint64_t>(::getpid()) << 40;
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    // The remainder is below 10 to the 18th, so it fits the signed type and is a seed that --seed
    // accepts.
    return static_cast<std::int64_t>((x ^ (x >> 31)) % seedBound);
}

int RunSimulate(const ReadArguments& read, const std::filesystem::path& folder, std::ostream& out, std::ostream&) {
    if (read.operands.empty()) throw UsageError{"simulate needs BETS.dmb"};
    if (read.operands.size() > 1) throw UsageError{"simulate takes one BETS.dmb"};
    const Format format = ReadFormat(read, {Format::text, Format::csv, Format::json});
    const auto draws = read.Value("--draws");
    if (!draws) throw UsageError{"simulate needs --draws N, the number of drawings to make"};
    // The value is bounded to 999999 here, so the cast to 32 bits loses nothing.
    const auto count = static_cast<std::int32_t>(WholeNumber("--draws", *draws, 1, mostDrawings));
    const auto seedText = read.Value("--seed");
    // A typed 0 is a seed like any other; only a missing option brings a fresh one.
    const std::int64_t seed = seedText ? WholeNumber("--seed", *seedText, 0, seedBound - 1) : FreshSeed();

    const std::string& betName = read.operands[0];
    const NamedRecordFile bets = FindRecordFile(folder, betName, ".dmb");
    const std::vector<BetRecord> tickets = ReadAllRecords(bets);
    const DrawingList drawings = MakeRandomDrawings(count, static_cast<std::uint64_t>(seed));
    const CheckCounts counts = CountMatches(tickets, drawings);
    const auto ticketCount = static_cast<std::int64_t>(tickets.size());

    if (format == Format::text) {
        out << "DRAWING SIMULATION: " << UpperCase(bets.name) << ", SEED " << seed << "\n";
        WriteSummaryText(out,
                         "RESULTS OF " + std::to_string(count) + " SIMULATED DRAWINGS.   " +
                             std::to_string(ticketCount) + " BET RECORDS SEARCHED.",
                         counts.summary);
        return 0;
    }
    TableStream table(out, FormOf(format));
    // Written in JSON only, as Field passes over CSV.
    table.Field("bets", NameText(bets.name));
    WriteSummaryRow(table, {{"tickets", ticketCount}, {"drawings", std::int64_t{count}}, {"seed", seed}},
                    counts.summary);
    table.End();
    return 0;
}
}  // namespace

const Command simulateCommand = {"simulate", simulateUsage, SimulateSummary, SimulateHelp, options, RunSimulate};
