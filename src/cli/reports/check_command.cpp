/*
 * Checks a file of tickets against a range of drawings and reports each ticket's wins, the totals,
 * or both. RunCheck settles the options and the range, then LoadDrawings packs the kept drawings
 * into memory and the game file is closed. MatchTables counts the wins for the summary in every
 * format, while WinIndex, which finds the single wins, is built only when tickets are listed. A
 * win names its drawing by index in the packed list, and that index must be turned back into a
 * record number before it is shown.
 */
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
#include "console/failure.h"
#include "console/number_format.h"
#include "console/text.h"

namespace {
constexpr auto options = JoinedOptions(
    std::array<OptionSpec, 4>{{formatOption, Flag("wins-only"), Flag("summary"), drawOption}}, rangeOptions);
// Records are read a block at a time, so a long range never holds its raw bytes at once.
constexpr std::int32_t readBlock = 8192;

// The lists run in parallel: index i means the same drawing in each one that is filled.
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
    // One buffer serves all blocks, sized to the range when that is shorter than a block.
    std::vector<char> bytes(static_cast<size_t>(std::min(size, readBlock)) * recordSize);
    for (std::int32_t done = 0; done < size;) {
        const std::int32_t count = std::min(readBlock, size - done);
        file.ReadRecordBytes(range.first + done, count, bytes.data());
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t n = range.first + done + i;
            // Skipping comes before any list is added to, which keeps the lists in step.
            if (!KeepsRecord(labels, draws, n)) continue;
            if (!draws.All()) game.records.push_back(n);
            const char* record = bytes.data() + static_cast<size_t>(i) * recordSize;
            Record r;
            // Copies bytes 8 to 11 of the record over posA and the three bytes after it, so the
            // four positions must lie side by side in Record, in file order. No other field of r
            // is set before PackPositions takes it.
            std::copy_n(record + 8, 4, &r.posA);
            game.words.push_back(PackPositions(r));
            // The date is kept as its eight raw bytes and made into text only when a win is
            // written.
            if (withDates) std::copy_n(record, 8, game.dates.emplace_back().begin());
        }
        done += count;
    }
    return game;
}

// "1 2 3" or "1 2 3 4", as the screen shows a ticket.
std::string TicketText(const BetRecord& ticket, bool hasD) {
    std::string text = {ticket.posA, ' ', ticket.posB, ' ', ticket.posC};
    if (hasD) text += {' ', ticket.posD};
    return FileText(text);
}

std::string TicketDigits(const BetRecord& ticket, bool hasD) {
    return FileText(std::string{ticket.posA, ticket.posB, ticket.posC} + (hasD ? std::string(1, ticket.posD) : ""));
}

// ways matters only for a box win: with 6 it gives "box 6-way".
std::string WinName(const TicketWin& win, int ways) {
    return win.straight ? "straight" : "box " + std::to_string(ways) + "-way";
}

// Text already wider than width is left whole, so a long value shifts the rest of its line instead
// of being cut.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

int RunCheck(const ReadArguments& read, const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    if (read.operands.size() < 2) throw UsageError{"check needs BETS.dmb and GAME.dmg"};
    if (read.operands.size() > 2) throw UsageError{"check takes BETS.dmb and GAME.dmg only"};
    const Format format = ReadFormat(read, {Format::text, Format::csv, Format::json});
    const bool summaryOnly = read.Has("--summary");
    const bool winsOnly = read.Has("--wins-only");
    // The two contradict each other, so the pair is refused before any file is opened.
    if (summaryOnly && winsOnly) throw UsageError{"--wins-only lists tickets, --summary none: give one"};
    const RangeRequest request = ReadRange(read);

    const std::string& betName = read.operands[0];
    const std::string& gameName = read.operands[1];
    const NamedRecordFile bets = FindRecordFile(folder, betName, ".dmb");
    const NamedRecordFile game = FindRecordFile(folder, gameName, ".dmg");
    const std::vector<BetRecord> tickets = ReadAllRecords(bets);
    const DrawSelection draws = ReadDrawSelection(read);
    const DrawLabels labels = LabelsForDraws(game.folder / game.name, gameName, draws);
    RecordFile file = OpenRecordFile(game);
    // Notes such as the one for a short --recent go to err, which keeps them out of a CSV or JSON
    // table on out.
    const RecordRange range = FindRange(request, file, gameName, err, labels, draws);
    // Dates are left out for a summary alone, so the listings below may use drawings.dates only
    // when summaryOnly is false.
    const GameDrawings drawings = LoadDrawings(file, range, !summaryOnly, labels, draws);
    file.Close();

    const MatchTables tables(drawings.words);
    SummaryCounts summary;
    for (const BetRecord& ticket : tickets) summary.Add(tables.Count(PackTicket(ticket)));
    // Counts the drawings kept, which is fewer than the records of the range when --draw leaves
    // some out.
    const auto searched = static_cast<std::int32_t>(drawings.words.size());
    // The record of the drawing at index i among those checked.
    auto recordOf = [&](std::int32_t i) {
        // An empty list means no draws were chosen and the range has no gaps: from record 101,
        // index 4 is record 105. With records 102 and 105 kept, index 1 is record 105.
        return drawings.records.empty() ? range.first + i : drawings.records[static_cast<size_t>(i)];
    };
    // One label anywhere in the range adds the draw column to the whole listing, so rows without a
    // label must allow for it too.
    const bool named = labels.AnyIn(range.first, range.last);
    auto drawOf = [&](std::int32_t record) {
        const DrawLabel* label = labels.At(record);
        return label ? DrawLabelText(*label) : std::string();
    };

    if (format == Format::text) {
        out << "HISTORY CHECK: " << UpperCase(bets.name) << " AGAINST " << UpperCase(game.name) << ", RECORDS "
            << range.first << " TO " << range.last;
        if (!draws.All()) out << ", " << UpperCase(DrawsText(draws)) << " DRAWINGS";
        out << "\n";
        if (!summaryOnly) {
            const WinIndex index(drawings.words);
            out << "TICKET  NUMBERS  WIN         RECORD  DATE" << (named ? "      DRAW" : "") << "\n";
            for (size_t t = 0; t < tickets.size(); ++t) {
                const PackedTicket packed = PackTicket(tickets[t]);
                // Tickets are numbered from 1 by their place in the file. The widths here and
                // below follow the heading: 9 for NUMBERS, 12 for WIN and 10 for DATE when DRAW
                // comes after it.
                const std::string lead = SixDigits(static_cast<std::int64_t>(t) + 1) + "  " +
                                         Padded(TicketText(tickets[t], packed.HasD()), 9);
                const std::vector<TicketWin> wins = index.Wins(packed);
                // A ticket without wins gets a line of its own unless --wins-only is given; one
                // with wins gets a line for each of them.
                if (wins.empty() && !winsOnly) out << lead << "no win\n";
                const int ways = BoxWays(packed);
                for (const TicketWin& win : wins) {
                    const auto& date = drawings.dates[static_cast<size_t>(win.drawing)];
                    const std::int32_t record = recordOf(win.drawing);
                    const std::string dateText = FileText(std::string_view(date.data(), date.size()));
                    // The date is padded only when a draw follows, so lines without one end
                    // without trailing blanks from the padding.
                    out << lead << Padded(WinName(win, ways), 12) << SixDigits(record) << "  "
                        << (named && labels.At(record) ? Padded(dateText, 10) + drawOf(record) : dateText) << "\n";
                }
            }
            out << "\n";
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
    // The totals are written as fields whether or not tickets are listed, so --summary changes
    // only the rows that follow.
    for (const auto& [name, value] : SummaryValues(summary)) table.Field(name, value);
    if (summaryOnly) {
        WriteSummaryRow(table,
                        {{"tickets", static_cast<std::int64_t>(tickets.size())}, {"drawings", std::int64_t{searched}}},
                        summary);
    } else {
        std::vector<std::string> columns = {"ticket", "numbers", "win", "box_ways", "record", "date"};
        if (named) columns.push_back("draw");
        table.Columns(columns);
        const WinIndex index(drawings.words);
        for (size_t t = 0; t < tickets.size(); ++t) {
            const PackedTicket packed = PackTicket(tickets[t]);
            const TableValue number = static_cast<std::int64_t>(t) + 1;
            const TableValue digits = TicketDigits(tickets[t], packed.HasD());
            const int ways = BoxWays(packed);
            // A ticket with no box ways gets an empty value, not a 0.
            const TableValue boxWays = ways > 0 ? TableValue(std::int64_t{ways}) : TableValue();
            const std::vector<TicketWin> wins = index.Wins(packed);
            if (wins.empty() && !winsOnly) {
                // Each row must have as many cells as there are columns: seven with the draw
                // column, six without. A change to columns has to be made in all four Row calls.
                if (named)
                    table.Row({number, digits, {}, boxWays, {}, {}, {}});
                else
                    table.Row({number, digits, {}, boxWays, {}, {}});
            }
            for (const TicketWin& win : wins) {
                const auto& date = drawings.dates[static_cast<size_t>(win.drawing)];
                const std::int32_t record = recordOf(win.drawing);
                const TableValue kind = std::string(win.straight ? "straight" : "box");
                const TableValue dateValue = FileText(std::string_view(date.data(), date.size()));
                if (!named) {
                    table.Row({number, digits, kind, boxWays, std::int64_t{record}, dateValue});
                    continue;
                }
                const std::string draw = drawOf(record);
                // A record without a label keeps its place in the row with an empty value.
                table.Row({number, digits, kind, boxWays, std::int64_t{record}, dateValue,
                           draw.empty() ? TableValue() : TableValue(draw)});
            }
        }
    }
    table.End();
    return 0;
}
}  // namespace

const Command checkCommand = {"check", checkUsage, CheckSummary, CheckHelp, options, RunCheck};
