#include "cli/reports/check_command.h"

#include <algorithm>
#include <array>

#include "bets/ticket_wins.h"
#include "cli/command_files.h"
#include "cli/record_range.h"
#include "cli/reports/command_help.h"
#include "cli/reports/match_summary.h"
#include "cli/reports/output_format.h"
#include "cli/reports/table_output.h"
#include "cli/reports/win_listing.h"
#include "console/failure.h"
#include "console/number_format.h"
#include "console/text.h"

namespace {
constexpr auto options =
    JoinedOptions(std::array<OptionSpec, 4>{{formatOption, Flag("wins-only"), Flag("summary"), drawOption}},
                  rangeOptions, playOptions);
// Records are read a block at a time, so a long range never holds its raw bytes at once.
constexpr std::int32_t readBlock = 8192;

struct GameDrawings {
    DrawingList words;
    std::vector<std::array<char, 8>> dates;  // only when wins are listed
    std::vector<std::int32_t> records;       // of each drawing, only when --draw leaves some out
};

// The drawings of the range that the draws keep.
GameDrawings LoadDrawings(RecordFile& file, const RecordRange& range, bool withDates, const DrawLabels& labels,
                          const DrawSelection& draws) {
    GameDrawings game;
    const std::int32_t size = range.last - range.first + 1;
    game.words.reserve(static_cast<size_t>(size));
    if (withDates) game.dates.reserve(static_cast<size_t>(size));
    std::vector<char> bytes(static_cast<size_t>(std::min(size, readBlock)) * recordSize);
    for (std::int32_t done = 0; done < size;) {
        const std::int32_t count = std::min(readBlock, size - done);
        file.ReadRecordBytes(range.first + done, count, bytes.data());
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t n = range.first + done + i;
            if (!KeepsRecord(labels, draws, n)) continue;
            if (!draws.All()) game.records.push_back(n);
            const char* record = bytes.data() + static_cast<size_t>(i) * recordSize;
            Record r;
            std::copy_n(record + 8, 4, &r.posA);
            game.words.push_back(PackPositions(r));
            if (withDates) std::copy_n(record, 8, game.dates.emplace_back().begin());
        }
        done += count;
    }
    return game;
}

int RunCheck(const ReadArguments& read, const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    if (read.operands.size() < 2) throw UsageError{"check needs BETS.dmb and GAME.dmg"};
    if (read.operands.size() > 2) throw UsageError{"check takes BETS.dmb and GAME.dmg only"};
    const Format format = ReadFormat(read, {Format::text, Format::csv, Format::json});
    const bool summaryOnly = read.Has("--summary");
    const bool winsOnly = read.Has("--wins-only");
    if (summaryOnly && winsOnly) throw UsageError{"--wins-only lists tickets, --summary none: give one"};
    const RangeRequest request = ReadRange(read);
    const std::optional<PlayRequest> play = ReadPlay(read, folder);

    const std::string& betName = read.operands[0];
    const std::string& gameName = read.operands[1];
    const NamedRecordFile bets = FindRecordFile(folder, betName, ".dmb");
    const NamedRecordFile game = FindRecordFile(folder, gameName, ".dmg");
    const std::vector<BetRecord> tickets = ReadAllRecords(bets);
    const DrawSelection draws = ReadDrawSelection(read);
    const DrawLabels labels = LabelsForDraws(game.folder / game.name, gameName, draws);
    RecordFile file = OpenRecordFile(game);
    const RecordRange range = FindRange(request, file, gameName, err, labels, draws);
    const GameDrawings drawings = LoadDrawings(file, range, !summaryOnly, labels, draws);
    file.Close();

    const MatchTables tables(drawings.words);
    SummaryCounts summary;
    for (const BetRecord& ticket : tickets) summary.Add(tables.Count(PackTicket(ticket)));
    const auto searched = static_cast<std::int32_t>(drawings.words.size());
    // The record of the drawing at index i among those checked.
    auto recordOf = [&](std::int32_t i) {
        return drawings.records.empty() ? range.first + i : drawings.records[static_cast<size_t>(i)];
    };
    const bool named = labels.AnyIn(range.first, range.last);
    auto drawOf = [&](std::int32_t record) {
        const DrawLabel* label = labels.At(record);
        return label ? DrawLabelText(*label) : std::string();
    };

    WinListing listing{tickets, drawings.words, play, winsOnly};
    listing.drawingHeading = named ? "RECORD  DATE      DRAW" : "RECORD  DATE";
    listing.drawingText = [&](OutputBuffer& buffer, std::int32_t k) {
        const std::int32_t record = recordOf(k);
        buffer.ZeroPadded(record, 6) << "  ";
        const char* date = drawings.dates[static_cast<size_t>(k)].data();
        const DrawLabel* label = named ? labels.At(record) : nullptr;
        if (!label) {
            WriteDateText(buffer, date);
            return;
        }
        std::string dateText = FileText(std::string_view(date, 8));
        dateText.resize(std::max<size_t>(dateText.size(), 10), ' ');
        buffer << dateText << DrawLabelText(*label);
    };
    listing.drawingColumns = {"record", "date"};
    if (named) listing.drawingColumns.push_back("draw");
    if (!drawings.dates.empty()) {
        listing.prefetchBase = drawings.dates.front().data();
        listing.prefetchStride = sizeof drawings.dates.front();
    }
    listing.drawingValues = [&](std::vector<TableValue>& row, std::int32_t k) {
        const auto& date = drawings.dates[static_cast<size_t>(k)];
        const std::int32_t record = recordOf(k);
        row.emplace_back(std::int64_t{record});
        row.emplace_back(FileText(std::string_view(date.data(), date.size())));
        if (!named) return;
        const std::string draw = drawOf(record);
        row.push_back(draw.empty() ? TableValue() : TableValue(draw));
    };

    if (format == Format::text) {
        {
            OutputBuffer buffer(out);
            buffer << "HISTORY CHECK: " << UpperCase(bets.name) << " AGAINST " << UpperCase(game.name) << ", RECORDS ";
            buffer.Number(range.first) << " TO ";
            buffer.Number(range.last);
            if (!draws.All()) buffer << ", " << UpperCase(DrawsText(draws)) << " DRAWINGS";
            buffer << "\n";
            if (!summaryOnly) {
                // The wins by kind only with what they paid: without a play the listing stays
                // as a recipe's grep for straight and box takes it.
                const WinTally tally = WriteWinsText(buffer, listing);
                if (play) WriteTallyText(buffer, tally, play);
            } else if (play) {
                buffer << PlayLine(CountWins(listing), *play) << '\n';
            }
        }
        WriteSummaryText(out, "RESULTS OF HISTORY CHECK.  " + std::to_string(searched) + " GAME RECORDS SEARCHED.",
                         summary);
        return 0;
    }

    TableStream table(out, FormOf(format));
    table.Field("bets", NameText(bets.name));
    table.Field("game", NameText(game.name));
    table.Field("first_record", std::int64_t{range.first});
    table.Field("last_record", std::int64_t{range.last});
    table.Field("tickets", static_cast<std::int64_t>(tickets.size()));
    table.Field("drawings", std::int64_t{searched});
    for (const auto& [name, value] : SummaryValues(summary)) table.Field(name, value);
    if (summaryOnly) {
        std::vector<std::pair<std::string, TableValue>> lead = {{"tickets", static_cast<std::int64_t>(tickets.size())},
                                                                {"drawings", std::int64_t{searched}}};
        if (play)
            for (auto& value : PlayValues(CountWins(listing), *play)) lead.push_back(std::move(value));
        WriteSummaryRow(table, std::move(lead), summary);
    } else {
        const WinTally tally = WriteWinsTable(table, listing);
        if (play)
            for (const auto& [name, value] : PlayValues(tally, *play)) table.Field(name, value);
    }
    table.End();
    return 0;
}
}  // namespace

const Command checkCommand = {"check", checkUsage, CheckSummary, CheckHelp, options, RunCheck};
