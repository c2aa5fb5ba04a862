/*
 * Finds the wins of each ticket among a list of drawings, writes them and adds up what was spent
 * and paid. CountWins, WriteWinsText and WriteWinsTable each build one WinIndex and send the
 * tickets through EachWin, which applies the play and keeps the tally. That WinTally is then what
 * the summary functions at the end print. ReadPlay makes the optional play from the command line;
 * without one, wins are counted but no money is reckoned.
 */
#include "cli/reports/win_listing.h"

#include <algorithm>
#include <cstring>

#include "bets/ticket_wins.h"
#include "cli/command_errors.h"
#include "cli/command_files.h"
#include "console/number_format.h"
#include "disk/whole_file.h"

namespace {
// A prize file is a few lines; anything larger is not one.
constexpr std::int64_t mostPrizeFileBytes = 1 << 16;

// The kind's place in PrizeKinds() is its index in both arrays of a WinTally. The kind must be in
// the list, as a missing one would give the length of the list as its index.
size_t KindIndex(const PrizeKind& kind) {
    const auto kinds = PrizeKinds();
    return static_cast<size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
}

// The kind a win is counted under: straight for the exact order (and for a ticket of one
// order), else its box.
PrizeKind KindOf(int numbers, int ways, bool exact) { return {numbers, exact || ways == 1 ? 0 : ways}; }

// Widths are counted in bytes here and in RightAligned, and a text that is too long is kept whole
// in both.
std::string Padded(std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

std::string RightAligned(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// How many wins ahead the fetch runs. It is only a hint to the processor and changes no result.
constexpr size_t prefetchAhead = 16;

// One ticket's wins, each with what it paid, through visit(win, paid); the tally kept.
template <class Visit>
void EachWin(const WinListing& listing, const WinIndex& index, const PackedTicket& packed, WinTally& tally,
             Visit&& visit) {
    // Where BoxWays gives 0 the ticket is charged nothing. Any other pays its stake once for each
    // drawing, won or lost: at 0.50, two tickets over 100 drawings spend 100.00.
    const int ways = BoxWays(packed);
    const int numbers = packed.HasD() ? 4 : 3;
    if (ways > 0 && listing.play)
        tally.spent += Total{listing.play->stake} * amountPerCent * static_cast<Total>(listing.drawings.size());
    const std::vector<TicketWin> wins = index.Wins(packed);
    for (size_t i = 0; i < wins.size(); ++i) {
        const TicketWin& win = wins[i];
        // The wins lie far apart in a long history: what names the drawings is fetched ahead.
        if (listing.prefetchBase && i + prefetchAhead < wins.size())
            __builtin_prefetch(listing.prefetchBase +
                               static_cast<size_t>(wins[i + prefetchAhead].drawing) * listing.prefetchStride);
        // A win the play does not cover is dropped before the tally and the visit, so it is
        // neither counted nor listed. Without a play each win passes.
        if (listing.play && !PlayWins(listing.play->play, win.straight)) continue;
        const Amount paid = listing.play ? WinPayout(listing.play->table, listing.play->play, numbers, ways,
                                                     win.straight, listing.play->stake)
                                         : 0;
        // The kind follows the order drawn and not the play: an exact order counts as straight
        // under a box play too.
        const size_t kind = KindIndex(KindOf(numbers, ways, win.straight));
        ++tally.wins[kind];
        tally.paid[kind] += paid;
        visit(win, paid);
    }
}

TableValue AmountValue(Total amount) { return Decimal{AmountText(amount)}; }

// The stake is held in cents, while AmountText takes the finer unit of which amountPerCent make
// one cent.
std::string StakeText(Cents stake) { return AmountText(Total{stake} * amountPerCent); }
}  // namespace

// Gives nullopt when no play is asked for, which the listings take as leaving out the money.
std::optional<PlayRequest> ReadPlay(const ReadArguments& args, const std::filesystem::path& folder) {
    const auto play = args.Value("--play");
    if (!play) {
        // Neither option has a meaning without a play, so they are refused rather than passed
        // over.
        for (std::string_view option : {"--prizes", "--stake"})
            if (args.Has(option)) throw UsageError{std::string(option) + " needs --play straight, box or combo"};
        return std::nullopt;
    }
    // Without --stake or --prizes the request keeps the stake and the table it starts with.
    PlayRequest request;
    if (*play == "straight")
        request.play = PlayKind::straight;
    else if (*play == "box")
        request.play = PlayKind::box;
    else if (*play == "combo")
        request.play = PlayKind::combo;
    else
        throw UsageError{"--play takes straight, box or combo, not \"" + *play + "\""};
    if (auto stake = args.Value("--stake")) {
        request.stake = ReadCents(*stake, 1, mostStake);
        // A negative result is the sign that the text was no amount within the bounds.
        if (request.stake < 0)
            throw UsageError{"--stake takes an amount from 0.01 to 10000 with at most two decimals, not \"" + *stake +
                             "\""};
    }
    // Read after the play and the stake, so wrong usage is reported before the prize file is
    // touched.
    if (auto prizes = args.Value("--prizes")) {
        if (prizes->empty()) throw UsageError{"--prizes needs a file name"};
        const std::string text = ReadBounded(*prizes, "too large for a prize file", [&] {
            return ReadWholeFile(Located(folder, *prizes), mostPrizeFileBytes);
        });
        const PrizeFile file = ReadPrizeFile(text);
        if (!file.error.empty())
            throw CommandError{*prizes + ": " + (file.line > 0 ? "line " + std::to_string(file.line) + ": " : "") +
                               file.error};
        request.table = file.table;
    }
    return request;
}

// Added up anew on each call, so it cannot fall behind the amounts per kind.
Total WinTally::Won() const {
    Total won = 0;
    for (Total amount : paid) won += amount;
    return won;
}

// Digits 7, 9 and 0 give "7 9 0". FileText drops trailing blanks, so a caller that needs a fixed
// width has to pad the result.
std::string TicketText(const BetRecord& ticket, bool hasD) {
    std::string text = {ticket.posA, ' ', ticket.posB, ' ', ticket.posC};
    if (hasD) text += {' ', ticket.posD};
    return FileText(text);
}

std::string TicketDigits(const BetRecord& ticket, bool hasD) {
    return FileText(std::string{ticket.posA, ticket.posB, ticket.posC} + (hasD ? std::string(1, ticket.posD) : ""));
}

// Needs 8 readable bytes at date and no closing zero. The result is that of FileText, but plain
// ASCII skips the conversion and the string it builds.
void WriteDateText(OutputBuffer& out, const char* date) {
    size_t length = 8;
    std::uint64_t bytes;
    // The three tests below look at all eight bytes at once through their top bits. 0x1F less 0x20
    // wraps to 0xFF and shows a byte below 32; 0x7F plus 1 is 0x80 and shows 127; the last test
    // shows anything above. A borrow or carry into the next byte comes only from a byte that fails
    // a test itself, so plain is never wrongly true or false.
    std::memcpy(&bytes, date, 8);
    // Every byte from 32 to 126: above 31 and none at 127 or past it.
    const bool plain = ((bytes - 0x2020202020202020ull) & ~bytes & 0x8080808080808080ull) == 0 &&
                       ((bytes + 0x0101010101010101ull) & 0x8080808080808080ull) == 0 &&
                       (bytes & 0x8080808080808080ull) == 0;
    if (plain) {
        while (length > 0 && date[length - 1] == ' ') --length;
        out << std::string_view(date, length);
    } else {
        out << FileText(std::string_view(date, 8));
    }
}

// The tally the two listings return, without writing: the visitor does nothing.
WinTally CountWins(const WinListing& listing) {
    WinTally tally;
    const WinIndex index(listing.drawings);
    for (const BetRecord& ticket : listing.tickets)
        EachWin(listing, index, PackTicket(ticket), tally, [](auto&&...) {});
    return tally;
}

WinTally WriteWinsText(OutputBuffer& out, const WinListing& listing) {
    WinTally tally;
    out << "TICKET  NUMBERS  WIN         " << (listing.play ? "     PAID  " : "") << listing.drawingHeading << '\n';
    const WinIndex index(listing.drawings);
    for (size_t t = 0; t < listing.tickets.size(); ++t) {
        const PackedTicket packed = PackTicket(listing.tickets[t]);
        // Tickets are numbered from 1 by their place in the list. The widths here and below, 9 for
        // the numbers and 12 for the win, are those of the heading.
        const std::string lead = SixDigits(static_cast<std::int64_t>(t) + 1) + "  " +
                                 Padded(TicketText(listing.tickets[t], packed.HasD()), 9);
        const int ways = BoxWays(packed);
        const std::string straight = Padded("straight", 12);
        const std::string box = Padded("box " + std::to_string(ways) + "-way", 12);
        // What a win paid is the same for every exact and every other order: written once.
        std::string paidText[2];
        // Index 1 is the exact order and 0 any other, as win.straight picks them. Without a play
        // both stay empty and the line closes up.
        if (listing.play)
            for (bool exact : {false, true})
                paidText[exact] =
                    RightAligned(AmountText(WinPayout(listing.play->table, listing.play->play, packed.HasD() ? 4 : 3,
                                                      ways, exact, listing.play->stake)),
                                 9) +
                    "  ";
        bool any = false;
        EachWin(listing, index, packed, tally, [&](const TicketWin& win, Amount) {
            any = true;
            out << lead << (win.straight ? straight : box) << paidText[win.straight];
            listing.drawingText(out, win.drawing);
            out << '\n';
        });
        // A ticket whose wins the play does not cover ends here too, as EachWin visits none of
        // them.
        if (!any && !listing.winsOnly) out << lead << "no win\n";
    }
    out << '\n';
    return tally;
}

// Starts the rows but does not call End, which is left to the caller.
WinTally WriteWinsTable(TableStream& table, const WinListing& listing) {
    WinTally tally;
    std::vector<std::string> columns = {"ticket", "numbers", "win", "box_ways"};
    if (listing.play) columns.push_back("paid");
    columns.insert(columns.end(), listing.drawingColumns.begin(), listing.drawingColumns.end());
    table.Columns(std::move(columns));
    const WinIndex index(listing.drawings);
    std::vector<TableValue> row;
    for (size_t t = 0; t < listing.tickets.size(); ++t) {
        const PackedTicket packed = PackTicket(listing.tickets[t]);
        const TableValue number = static_cast<std::int64_t>(t) + 1;
        const TableValue digits = TicketDigits(listing.tickets[t], packed.HasD());
        const int ways = BoxWays(packed);
        const TableValue boxWays = ways > 0 ? TableValue(std::int64_t{ways}) : TableValue();
        bool any = false;
        EachWin(listing, index, packed, tally, [&](const TicketWin& win, Amount paid) {
            any = true;
            // The order must be that of the columns above, and drawingValues has to append one
            // value for each of drawingColumns.
            row = {number, digits, std::string(win.straight ? "straight" : "box"), boxWays};
            if (listing.play) row.push_back(AmountValue(paid));
            listing.drawingValues(row, win.drawing);
            table.Row(row);
        });
        if (!any && !listing.winsOnly) {
            // A ticket without wins still fills each column: the win, the amount and the drawing's
            // values are empty, so the row is as long as the others.
            row = {number, digits, {}, boxWays};
            if (listing.play) row.emplace_back();
            row.resize(row.size() + listing.drawingColumns.size());
            table.Row(row);
        }
    }
    return tally;
}

// The net is won less spent, so a loss shows below zero.
std::string PlayLine(const WinTally& tally, const PlayRequest& play) {
    const Total won = tally.Won();
    return "PLAY " + std::string(PlayName(play.play)) + ", STAKE " + StakeText(play.stake) +
           " A TICKET A DRAWING: SPENT " + AmountText(tally.spent) + "  WON " + AmountText(won) + "  NET " +
           AmountText(won - tally.spent);
}

void WriteTallyText(OutputBuffer& out, const WinTally& tally, const std::optional<PlayRequest>& play) {
    out << "WINS                    COUNT" << (play ? "          PAID" : "") << '\n';
    const auto kinds = PrizeKinds();
    bool any = false;
    for (size_t k = 0; k < kinds.size(); ++k) {
        // Kinds without a win are left out, and "none" stands in when that is all of them.
        if (tally.wins[k] == 0) continue;
        any = true;
        out << Padded(PrizeKindName(kinds[k]), 18) << RightAligned(std::to_string(tally.wins[k]), 11);
        if (play) out << RightAligned(AmountText(tally.paid[k]), 14);
        out << '\n';
    }
    if (!any) out << "none\n";
    if (play) out << PlayLine(tally, *play) << '\n';
    out << '\n';
}

// A tally without wins gives the column names and no rows. End is again left to the caller.
void WriteTallyRows(TableStream& table, const WinTally& tally, const std::optional<PlayRequest>& play) {
    std::vector<std::string> columns = {"kind", "wins"};
    if (play) columns.push_back("paid");
    table.Columns(std::move(columns));
    const auto kinds = PrizeKinds();
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (tally.wins[k] == 0) continue;
        std::vector<TableValue> row = {PrizeKindName(kinds[k]), tally.wins[k]};
        if (play) row.push_back(AmountValue(tally.paid[k]));
        table.Row(row);
    }
}

// The figures of PlayLine as named values, with the net taken the same way.
std::vector<std::pair<std::string, TableValue>> PlayValues(const WinTally& tally, const PlayRequest& play) {
    const Total won = tally.Won();
    return {{"play", std::string(PlayName(play.play))},
            {"stake", AmountValue(Total{play.stake} * amountPerCent)},
            {"spent", AmountValue(tally.spent)},
            {"won", AmountValue(won)},
            {"net", AmountValue(won - tally.spent)}};
}
