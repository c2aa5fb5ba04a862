/*
 * Checks tickets of a bet file against a list of drawings, either random ones or a range of the
 * game history, and shows the matches per ticket and for the whole run. Both commands end in
 * CheckBets, which draws the fixed frame once and then loops over the range panel, the making of
 * the drawings, the count in RunBetCheck and a key to restart or leave. Drawings from either
 * source are packed words with posA in the low byte, so the counting does not depend on where they
 * came from. The list must stay alive and unchanged during RunBetCheck, whose tables keep a
 * reference to it.
 */
#include "bets/check_bets.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/number_format.h"
#include "console/text.h"
#include "files/file_kind.h"
#include "files/file_picker.h"
#include "records/record_file.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/number_field.h"
#include "ui/status.h"

namespace {
// Bounds the prompt in AskRange only; MakeRandomDrawings makes as many as it is told to.
constexpr int maxDrawings = 1000;
// Entries 0 to 4 are indexed by the number of matching positions and entry 5 is the total;
// summaryColumns is laid out the same way.
constexpr int ticketColumns[] = {30, 38, 46, 54, 62, 69};
constexpr int summaryColumns[] = {14, 24, 34, 44, 54, 64};
constexpr int firstTicketRow = 4;
constexpr int lastTicketRow = 8;

std::string Four(std::int64_t value) { return FormatNumber("####", static_cast<double>(value)); }

// The same test as in PackTicket, so a ticket shown without a D is also one that is counted on
// three positions.
bool NoD(char posD) { return posD == noNumberMark || posD == ' '; }

// Counts past four digits push the ones behind them right; the ticket's row stops at column 80
// and the summary's inside its frame.
void ShowTicketCounters(Console& console, int row, const TicketCounts& counts) {
    console.SetColor(whiteOnBlue);
    ColumnWriter out(console, row);
    for (int m = 0; m < 5; ++m) out.Put(ticketColumns[m], Four(counts.byMatches[m]));
    out.Put(ticketColumns[5], Four(counts.total));
}

// The two totals differ in meaning: a ticket's total adds up matching positions, the summary's
// counts pairs with at least one match. Ticket 1 2 3 4 against drawings 1 2 9 9 and 1 5 5 5 has
// one Pair and one Single, so its own total is 3 while the summary's grows by 2.
void ShowSummaryCounters(Console& console, const SummaryCounts& summary) {
    console.SetColor(7, 0);
    ColumnWriter out(console, 16, 74);
    for (int m = 0; m < 5; ++m) out.Put(summaryColumns[m], Four(summary.byMatches[m]));
    out.Put(summaryColumns[5], Four(summary.Total()));
}

// The files of a run; game is read in a history check only.
struct CheckFiles {
    // References, not copies: the strings must outlive the struct. CheckBets builds it from its
    // own parameters, which last for the whole run.
    const std::string& bet;
    const std::string& game;
};

void DrawCheckFrame(App& app, bool sim, const CheckFiles& files) {
    Console& console = app.console;
    DrawTitleRow(console, {.label = "BET FILE: ", .name = files.bet, .nameLastCol = 25});
    if (!sim) {
        console.WriteAt(1, 27, "GAME FILE: ");
        console.SetColor(yellowOnBlue);
        WriteFileName(console, 1, 38, 48, files.game);
        console.SetColor(whiteOnBlue);
    }
    console.WriteAt(1, 49, sim ? "          DRAWING SIMULATION" : "               HISTORY CHECK");
    ClearArea(console, 1, 80, 2, 23);
    console.SetColor(blackOnGrey);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteAt(3, 3, std::string(76, ' '));
    console.WriteAt(2, 4, "File   |");
    console.WriteAt(2, 21, sim ? "| Sim. |" : "| Hist.|");
    console.SetColor(1, 7);
    // Written at the cursor, behind the text before it. Both titles are 40 characters long, so the
    // closing bar lands in column 75 either way, above the last bar of the row below.
    console.Write(sim ? "     S I M U L A T I O N   R E S U L T S" : "        H I S T O R Y   R E S U L T S   ");
    console.SetColor(blackOnGrey);
    console.Write("      |");
    console.WriteAt(3, 4, "Record |");
    const struct {
        int col;
        const char* letter;
        int fg;
    } letters[] = {{13, "A", 4}, {15, "B", 0}, {17, "C", 4}, {19, "D", 0}};
    for (const auto& letter : letters) {
        console.SetColor(letter.fg, 7);
        console.WriteAt(3, letter.col, letter.letter);
    }
    console.SetColor(blackOnGrey);
    console.WriteAt(3, 21, "| Draw | None | Single | Pair | Triple | Quad | Total |");
    console.SetColor(whiteOnBlue);
    console.WriteAt(23, 3, doubleRule);
}

// What the range panel asks for: the records and the number of drawings to check them against.
struct CheckRun {
    // Bet records in a simulation, game records in a history check.
    RecordRange range;
    // The typed count in a simulation; in a history check the size of the range, one drawing per
    // game record.
    std::int32_t drawings = 0;
};

// The range panel and its prompts; nullopt when the user left.
std::optional<CheckRun> AskRange(App& app, bool sim, const CheckFiles& files, int c) {
    // Esc at the first record leaves the panel; Esc at a later prompt redraws it and starts again
    // from the first record.
    Console& console = app.console;
    const std::string fileWord = sim ? "Bet" : "Game";
    for (;;) {
        console.SetColor(blackOnGrey);
        FillShadowed(console, 7, sim ? 15 : 13, c, 18);
        console.SetColor(blackOnGrey);
        console.WriteAt(8, c + 2, "First");
        console.WriteAt(9, c + 2, "Record ......");
        console.WriteAt(11, c + 2, "Last");
        console.WriteAt(12, c + 2, "Record ......");
        if (sim) console.WriteAt(14, c + 2, "Draws    ....");

        std::int32_t n = 0;
        {
            // Opened only for the count and closed before the prompts, so the file is not held
            // while the user types. Each restart of the panel reads the count afresh.
            RecordFile file = OpenRecordFile(app.folder, sim ? files.bet : files.game);
            n = file.recordCount();
            file.Close();
        }
        ShowStatus(app, "Enter Number Of First Record In " + fileWord + " File To Search (Default = 1)");
        auto first = AskNumber(
            app,
            {.row = 9, .col = c + 9, .low = 1, .high = n, .byDefault = 1, .reading = NumberReading::numberInBounds});
        if (!first) return std::nullopt;
        ShowStatus(
            app, "Enter Number Of Last Record In " + fileWord + " File To Search (Default = " + TrimmedNumber(n) + ")");
        // The lower bound is the first record just entered, so the range cannot run backwards:
        // with 5 typed first in a file of 20 records, 5 to 20 is accepted.
        auto last = AskNumber(app, {.row = 12,
                                    .col = c + 9,
                                    .low = *first,
                                    .high = n,
                                    .byDefault = n,
                                    .reading = NumberReading::numberInBounds});
        if (!last) continue;
        const RecordRange range{*first, *last};
        if (sim) {
            ShowStatus(app, "Enter Number Of Drawings To Simulate (Max. = 1000)");
            auto count = AskNumber(
                app, {.row = 14, .col = c + 11, .width = 4, .high = maxDrawings, .echo = NumberEcho::rightAligned});
            if (!count) continue;
            return CheckRun{range, *count};
        }
        return CheckRun{range, range.size()};
    }
}

}  // namespace

// A negative count gives an empty list: the reserve is clamped to 0 and the loop does not run.
DrawingList MakeRandomDrawings(std::int32_t count, std::uint64_t seed) {
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    DrawingList drawings;
    drawings.reserve(static_cast<size_t>(std::max(count, 0)));
    for (std::int32_t k = 0; k < count; ++k) {
        std::uint32_t word = 0;
        for (int p = 0; p < 4; ++p) {
            // v in 1..10, where 10 stands for the digit 0.
            int v = std::min(static_cast<int>(10 * fraction(generator)), 9) + 1;
            // A fraction of 0.37 gives v = 4 and the character "4"; 0.95 gives v = 10, and 10 % 10
            // stores "0". The cap at 9 covers a fraction of exactly 1.0, which would otherwise
            // make v 11 and store a second kind of "1". The shift puts A in the low byte, as
            // PackPositions does.
            word |= static_cast<std::uint32_t>('0' + v % 10) << (8 * p);
        }
        drawings.push_back(word);
    }
    return drawings;
}

DrawingList LoadGameDrawings(const std::filesystem::path& folder, std::string_view name, std::int32_t first,
                             std::int32_t last) {
    RecordFile file = OpenRecordFile(folder, name);
    DrawingList drawings;
    file.ForEachRecord(first, last,
                       [&](std::int32_t, const Record& record) { drawings.push_back(PackPositions(record)); });
    file.Close();
    return drawings;
}

std::uint64_t DrawingSeed(const App& app) {
    std::uint64_t x = static_cast<std::uint64_t>(app.wallClock().time_since_epoch().count());
    // splitmix64, so seeds of nearby moments lie far apart
    x += 0x9E3779B97F4A7C15ull;
    // Unsigned products wrap modulo 2^64. Every step here can be undone, so two different clock
    // values never give the same seed.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Builds the tables once, then walks the tickets, writing each one's row and adding it to the
// summary before the next is read. The ticket rows are 4 to 8, above the summary box.
void RunBetCheck(App& app, CheckMode mode, const std::string& betFileName, const DrawingList& drawings,
                 RecordRange asked) {
    Console& console = app.console;
    const bool sim = mode == CheckMode::simulation;

    console.SetColor(blackOnGrey);
    FillShadowed(console, 10, 20, 6, 70);
    console.SetColor(blackOnGrey);
    DrawFrame(console, 6, 75, 10, 20);
    console.WriteAt(10, 7, sim ? "[ SIMULATION SUMMARY ]" : "[ SUMMARY OF HISTORY CHECK ]");
    console.WriteAt(13, 14, "Match     Match     Match     Match     Match     Match");
    console.WriteAt(14, 14, "  0         1         2         3         4       Total");

    RecordFile betFile = OpenRecordFile(app.folder, betFileName);
    const std::int32_t b = betFile.recordCount();
    TicketCounts ticket;
    SummaryCounts summary;
    int r = firstTicketRow;
    ShowTicketCounters(console, r, ticket);
    ShowSummaryCounters(console, summary);

    const std::int32_t recordsSearched = asked.size();
    const std::string result =
        sim ? "RESULTS OF " + TrimmedNumber(static_cast<std::int64_t>(drawings.size())) + " SIMULATED DRAWINGS.   " +
                  TrimmedNumber(recordsSearched) + " BET RECORDS SEARCHED."
            : "RESULTS OF HISTORY CHECK.  " + TrimmedNumber(recordsSearched) + " GAME RECORDS SEARCHED.";
    console.SetColor(1, 7);
    // Centres the line on 80 columns: a text of 61 characters starts at (80 - 61 + 1) / 2 = 10 and
    // ends in column 70.
    console.WriteAt(18, static_cast<int>(RoundHalfEven((80.0 - static_cast<double>(result.size()) + 1) / 2)), result);

    // A history check takes every ticket.
    const RecordRange tickets = sim ? asked : RecordRange{1, b};
    const auto n = static_cast<std::int32_t>(drawings.size());
    // Captures by reference, so it draws the row, ticket and summary as they stand at the moment
    // of the call.
    auto showProgress = [&](std::int32_t k) {
        console.SetColor(whiteOnBlue);
        console.WriteAt(r, 23, Four(k));
        ShowTicketCounters(console, r, ticket);
        ShowSummaryCounters(console, summary);
    };
    // The drawings are gone through here once; an undamaged ticket then needs only table look-ups.
    // Building this inside the loop would repeat that pass for every ticket.
    const MatchTables tables(drawings);

    betFile.ForEachRecord(tickets.first, tickets.last, [&](std::int32_t number, const BetRecord& bet) {
        const bool hasD = !NoD(bet.posD);
        console.SetColor(whiteOnBlue);
        // Six digits from column 4 and three blanks put A in column 13, with B, C and D in 15, 17
        // and 19, under the letters of DrawCheckFrame.
        console.WriteAt(r, 4,
                        SixDigits(number) + "   " + bet.posA + " " + bet.posB + " " + bet.posC + " " +
                            (hasD ? std::string(1, bet.posD) : std::string()));
        // The whole row comes from the tables at once; the screen shows it at the refresh rate.
        ticket = tables.Count(PackTicket(bet));
        summary.Add(ticket);
        // Without drawings the Draw column stays empty and the row keeps the zeros already shown.
        if (n > 0) showProgress(n);
        console.Refresh();

        ticket = TicketCounts{};
        // After the fifth ticket the block is cleared and filled again from row 4, so digits of an
        // earlier ticket cannot show through a missing D.
        if (++r > lastTicketRow) {
            r = firstTicketRow;
            console.SetColor(whiteOnBlue);
            ClearArea(console, 1, 80, firstTicketRow, lastTicketRow);
        }
        ShowTicketCounters(console, r, ticket);
    });
    betFile.Close();
    console.SetColor(whiteOnBlue);
    // The loop has already put zero counters into the row for a next ticket; after the last one
    // that row is blanked.
    console.WriteAt(r, 1, std::string(80, ' '));
}

void CheckBets(App& app, CheckMode mode, const std::string& betFile, const std::string& gameFile, int c) {
    Console& console = app.console;
    const bool sim = mode == CheckMode::simulation;
    const CheckFiles files{betFile, gameFile};
    DrawCheckFrame(app, sim, files);
    for (;;) {
        const std::optional<CheckRun> run = AskRange(app, sim, files, c);
        if (!run) return;
        console.SetColor(whiteOnBlue);
        ClearArea(console, c - 1, 20, 7, 17);
        // Remembered because the marker has to be blanked on the row where it was shown.
        const int workingRow = sim ? 1 : 22;
        ShowWorking(console, workingMarker, 31, workingRow);
        DrawingList drawings;
        if (sim) {
            ShowStatus(app, "Creating Random Drawings");
            // Seeded anew on each pass, so a restart with the same entries does not simply replay
            // the earlier drawings.
            drawings = MakeRandomDrawings(run->drawings, DrawingSeed(app));
        } else {
            ShowStatus(app, "Reading Game History");
            drawings = LoadGameDrawings(app.folder, gameFile, run->range.first, run->range.last);
        }
        console.SetColor(whiteOnBlue);
        console.WriteAt(workingRow, markerCol, std::string(11, ' '));
        ShowStatus(app, sim ? "Checking Bets Against Simulated Drawings" : "Checking Bets Against Game Drawings");
        RunBetCheck(app, mode, betFile, drawings, run->range);

        const std::string_view done = sim ? "SIMULATION COMPLETE.  PRESS A KEY TO RESTART OR [ESC] To EXIT"
                                          : "HISTORY CHECK COMPLETE.  PRESS A KEY TO RESTART OR [ESC] TO EXIT";
        ShowStatus(app, done);
        MarkStatusKeys(app, done, {"ESC"}, 4, 7);
        // Discards keys pressed during the run; otherwise one of them would answer the prompt and
        // wipe the results before they are read.
        while (!console.ReadKey().empty()) {}
        if (console.WaitKey() == keys::esc) return;
        console.SetColor(whiteOnBlue);
        // Rows 1 to 3 and the rule in row 23 stay, which is why the frame is not drawn again for
        // the next pass.
        ClearArea(console, 1, 80, 4, 22);
    }
}

// The empty game name is a temporary that lives until CheckBets returns, long enough for the
// reference in CheckFiles; no simulation branch reads it.
void SimulateBets(App& app, const std::string& betFile) { CheckBets(app, CheckMode::simulation, betFile, {}); }

void CheckBetHistory(App& app) {
    // Each pick becomes the current file of its kind at once, as a SELECT would make it.
    const std::optional<std::string> game =
        PickFile(app, FileKind::game, PickMode::select, KindInfo(FileKind::game).pattern);
    if (!game) return;
    app.state.gameFileName = *game;
    const std::optional<std::string> bet =
        PickFile(app, FileKind::bet, PickMode::select, KindInfo(FileKind::bet).pattern);
    if (!bet) return;
    // Set only after the second pick: leaving there keeps the new game file current and the bet
    // file as it was.
    app.state.betFileName = *bet;
    CheckBets(app, CheckMode::history, *bet, *game);
}
