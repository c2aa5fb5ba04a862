/*
 * Runs the source analysis as a repeating round: ask for a scan in the prompt box, read the game
 * file, count the matches, page through the summary, then ask again until Esc in the first field.
 * A detailed scan puts a row-by-row listing before the summary; if the user breaks it off, its
 * partial totals are dropped and the count is made afresh. Both routes end in the same kind of
 * SourceSummary, which also feeds the printout and the table. The screen steps share fixed rows,
 * with headings at the top, data down to row 23 and the status line on row 24, so their clearing
 * and drawing order matters.
 */
#include "analysis/source_analysis_screen.h"

#include <optional>

#include "analysis/report_frame.h"
#include "analysis/report_keys.h"
#include "analysis/report_list.h"
#include "analysis/report_printing.h"
#include "analysis/report_range.h"
#include "analysis/source_analysis.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/number_format.h"
#include "console/text.h"
#include "ui/app.h"
#include "ui/entry_field.h"
#include "ui/frames.h"
#include "ui/number_field.h"
#include "ui/status.h"

namespace {
// These headings line up by hand with the fixed columns in DrawDetailRow; moving a column means
// changing both.
constexpr std::string_view detailTop = " GAME       GAME     GAME #     GAME      HIT     GAME BACK    RUNNING    GAME";
constexpr std::string_view detailBottom =
    " SCANNED    BACK      BACK      HITS      AVG      TTL HITS      AVG      BACK";
// The bar stands at column 39 here but at column 40 in the printout's headings, so the two sets of
// text are not interchangeable.
constexpr std::string_view summaryTop =
    "   MOST-TO-LEAST PRODUCTIVE SOURCE    |       NUMERIC ORDER BY GAMES BACK      ";
constexpr std::string_view summaryMiddle =
    "GAMES    TOTAL      AVG        % OF   |   GAMES    TOTAL      AVG        % OF";
constexpr std::string_view summaryBottom =
    " BACK     HITS      HITS     TTL HITS |    BACK     HITS      HITS     TTL HITS";
constexpr std::string_view pauseText = "Press A Key To Continue       [ESC] = SUMMARY";
constexpr std::string_view summaryKeys = "[Enter] = Continue     [P] = Print Summary     [ESC] = EXIT";
constexpr std::string_view modeText = "[S] = Summary Analysis      [D] = Detailed Analysis     (Default = S)";

// Summary rows sit on rows 5 to 23; the closing line takes row 23 of the last page.
constexpr int summaryFirstRow = 5;
// 23 - 5 + 1 = 19 rows. A page that also carries the closing line may hold at most 18, which
// SummaryPages sees to.
constexpr int summaryRows = 23 - summaryFirstRow + 1;

// Cut at column 80, so a long value never runs onto the next row.
void WriteCut(Console& console, int row, int col, std::string_view text) {
    // Past the last column the length below would turn negative, and as a size_t it would become
    // huge and let the whole text through.
    if (col > screenCols) return;
    console.WriteAt(row, col, text.substr(0, static_cast<size_t>(screenCols - col + 1)));
}

// ---- the prompt box ----

void DrawTitle(App& app, const std::string& gameFile) {
    Console& console = app.console;
    console.SetColor(whiteOnBlue);
    console.WriteAt(1, 1, std::string(screenCols, ' '));
    console.WriteAt(1, 1, "SOURCE ANALYSIS: ");
    console.SetColor(yellowOnBlue);
    // The title before it is 17 characters long, so the file name starts at column 18.
    WriteCut(console, 1, 18, UpperCase(gameFile));
    console.SetColor(whiteOnBlue);
    console.WriteAt(2, 1, Repeat(screenCols, '\xCD'));
    ClearArea(console, 1, screenCols, 3, 23);
}

void DrawBox(Console& console) {
    console.SetColor(blackOnGrey);
    FillShadowed(console, 10, 18, 49, 25);
    console.SetColor(blackOnGrey);
    DrawFrame(console, 49, 73, 10, 18);
    console.WriteAt(10, 50, "[Source Analysis]");
    console.WriteAt(12, 51, "Nearest Back");
    console.WriteAt(13, 51, "Farthest Back");
    console.WriteAt(14, 51, "First Record");
    console.WriteAt(15, 51, "Last Record");
    console.WriteAt(16, 51, "Summary/Detail");
}

// One number field of the box, four digits at column 68; nullopt on Esc.
std::optional<std::int32_t> AskBoxNumber(App& app, int row, const std::string& status, std::int64_t low,
                                         std::int64_t high) {
    ShowStatusWide(app, status);
    return AskNumber(app,
                     {.row = row, .col = 68, .width = 4, .low = low, .high = high, .echo = NumberEcho::rightAligned});
}

// [S]ummary: the scan runs silently; [D]etailed: each scanned record is listed first.
enum class ScanMode { summary, detailed };

// nullopt on Esc.
std::optional<ScanMode> AskMode(App& app) {
    Console& console = app.console;
    for (;;) {
        ShowStatusWide(app, modeText);
        console.SetColor(redOnGrey);
        // The key letters are painted over modeText by column. They fit a text starting at column
        // 6: S is its 2nd character (column 7), D its 30th (35) and the default S its 68th (73). A
        // change to the wording moves them.
        console.WriteAt(24, 7, "S");
        console.WriteAt(24, 35, "D");
        console.WriteAt(24, 73, "S");
        console.SetColor(blackOnGrey);
        const std::optional<std::string> typed = EnterName(console, 1, 16, 71, 0);
        if (!typed) return std::nullopt;
        // An empty entry keeps this default; a letter other than S or D beeps and asks again.
        ScanMode mode = ScanMode::summary;
        if (keys::IsLetter(*typed, 'd')) {
            mode = ScanMode::detailed;
        } else if (!typed->empty() && !keys::IsLetter(*typed, 's')) {
            Beep(console);
            continue;
        }
        console.SetColor(blackOnGrey);
        // Writes the choice back into the field, so that an empty entry also shows as S.
        console.WriteAt(16, 71, mode == ScanMode::detailed ? "D" : "S");
        return mode;
    }
}

// The five fields; nullopt when the user left the first with Esc.
std::optional<std::pair<SourceScan, ScanMode>> AskScan(App& app, std::int32_t recordCount) {
    const std::string count = TrimmedNumber(recordCount);
    // Esc in a later field comes back here: the box is redrawn and the scan starts from its
    // defaults, so no earlier answer is carried over.
    for (;;) {
        DrawBox(app.console);
        SourceScan scan;
        auto nearest = AskBoxNumber(app, 12, "Enter Nearest Record Back To Include As A Source", 1, recordCount);
        if (!nearest) return std::nullopt;
        scan.nearestBack = *nearest;
        auto farthest = AskBoxNumber(app, 13, "Enter Farthest Record Back To Include As A Source", scan.nearestBack,
                                     static_cast<std::int64_t>(recordCount) - scan.nearestBack);
        if (!farthest) continue;
        scan.farthestBack = *farthest;
        auto first =
            AskBoxNumber(app, 14, count + " Records On File.  Enter Number Of First Record To Scan", 1, recordCount);
        if (!first) continue;
        scan.firstRecord = *first;
        // The first record is the lower limit, so a last record within the limits gives a
        // scanCount of at least 1, by which the averages are divided.
        auto last = AskBoxNumber(app, 15, count + " Records On File.  Enter Number Of Last Record To Scan",
                                 scan.firstRecord, recordCount);
        if (!last) continue;
        scan.lastRecord = *last;
        auto mode = AskMode(app);
        if (!mode) continue;
        return std::pair{scan, *mode};
    }
}

// ---- the detailed listing ----

void ShowContinueLine(App& app) {
    ShowStatusWide(app, pauseText);
    MarkStatusKeys(app, pauseText, {"Esc"}, 4, 7);
}

// False when the user pressed Esc; otherwise a fresh page in 15 on 0.
bool PauseListing(App& app) {
    Console& console = app.console;
    // Keys typed while the page was filling would otherwise answer the pause before the user has
    // read it.
    DiscardTypedKeys(console);
    ShowContinueLine(app);
    if (console.WaitKey() == keys::esc) return false;
    console.SetColor(whiteOnBlue);
    ClearArea(console, 1, screenCols, 4, 23);
    // RunListing writes the scanned record's number right after a pause without setting a colour,
    // so it relies on this one.
    console.SetColor(15, 0);
    return true;
}

// Both averages divide by the number of records in the whole scan, not by those listed so far.
// With records 5 to 14 scanned, a pair with 2 hits that brings its distance to 7 shows 0.2 and
// 0.7; the running average therefore reaches the summary's figure only once the distance has had
// its last hit.
void DrawDetailRow(Console& console, int row, const DetailRow& pair) {
    console.SetColor(blackOnGrey);
    console.WriteAt(row, 13, FormatNumber("####", pair.back));
    console.SetColor(7, 0);
    console.WriteAt(row, 23, FormatNumber("####", pair.source));
    console.WriteAt(row, 33, FormatNumber("####", pair.hits));
    console.WriteAt(row, 41, FormatNumber("##.###", pair.hitAverage));
    console.WriteAt(row, 54, FormatNumber("####", pair.total));
    console.WriteAt(row, 64, FormatNumber("##.###", pair.runningAverage));
    console.SetColor(blackOnGrey);
    console.WriteAt(row, 75, FormatNumber("####", pair.back));
}

// The totals of a whole listing, or nullopt when Esc in a pause asked for the summary instead.
std::optional<std::vector<std::int32_t>> RunListing(App& app, const PositionHistory& file, const SourceScan& scan) {
    Console& console = app.console;
    console.SetColor(blackOnGrey);
    for (int row = 2; row <= 3; ++row) console.WriteAt(row, 1, std::string(screenCols, ' '));
    console.WriteAt(2, 1, detailTop);
    console.WriteAt(3, 1, detailBottom);
    for (;;) {
        console.SetColor(15, 0);
        // A new scan for each showing, so that a repeated listing counts from zero instead of
        // adding to the totals of the one before.
        DetailedScan listing(file, scan);
        int row = 4;
        while (auto scanned = listing.NextRecord()) {
            if (row > 23) {
                // The totals cover only the pairs listed so far, so nothing is returned and
                // RunScan counts the whole scan itself.
                if (!PauseListing(app)) return std::nullopt;
                row = 4;
            }
            // The row moves on only with a pair. A record without a source, such as record 1,
            // leaves it where it is, and the next record's number is written over its own.
            console.WriteAt(row, 2, FormatNumber("####", *scanned));
            while (auto pair = listing.NextPair()) {
                // The pair is already fetched and counted, so it is held over the pause and
                // becomes the first row of the new page. The record number is repeated there
                // because its first mention has been cleared.
                if (row > 23) {
                    if (!PauseListing(app)) return std::nullopt;
                    row = 4;
                    console.WriteAt(row, 2, FormatNumber("####", *scanned));
                }
                DrawDetailRow(console, row, *pair);
                ++row;
            }
        }
        ShowContinueLine(app);
        // The listing is complete here, so its totals can serve the summary directly. Another key
        // shows the listing again from the start.
        if (console.WaitKey() == keys::esc) return listing.Totals();
        console.SetColor(whiteOnBlue);
        ClearArea(console, 1, screenCols, 4, 23);
    }
}

// ---- the summary ----

void DrawSummaryHead(App& app) {
    Console& console = app.console;
    console.SetColor(whiteOnBlue);
    ClearArea(console, 1, screenCols, 2, 23);
    // Fills columns 1 to 31 and so stops short of the ranges RunScan wrote from column 33 on,
    // which stay visible above the summary.
    console.WriteAt(1, 1, "SOURCE ANALYSIS (SUMMARY)      ");
    console.SetColor(blackOnGrey);
    for (int row = 2; row <= 4; ++row) console.WriteAt(row, 1, std::string(screenCols, ' '));
    console.SetColor(1, 7);
    console.WriteAt(2, 1, summaryTop);
    console.SetColor(blackOnGrey);
    console.WriteAt(3, 1, summaryMiddle);
    console.WriteAt(4, 1, summaryBottom);
    ShowStatusWide(app, "");
}

// The two halves of a row are unrelated distances that share an index: the left is taken by rank,
// the right by distance. With nearestBack 3, index 19 shows the 20th most productive distance
// beside distance 22.
void DrawSummaryPage(App& app, const SourceSummary& summary, const SummaryPage& page) {
    Console& console = app.console;
    for (std::int32_t i = 0; i < page.count; ++i) {
        const int row = summaryFirstRow + i;
        const std::int32_t at = page.first + i;
        const SourceRow left = MakeSourceRow(summary, summary.mostToLeast[static_cast<size_t>(at)]);
        const SourceRow right = MakeSourceRow(summary, summary.scan.nearestBack + at);
        console.SetColor(15, 0);
        console.WriteAt(row, 2, FormatNumber("####", left.back));
        console.WriteAt(row, 11, FormatNumber("####", left.total));
        console.WriteAt(row, 20, FormatNumber("##.###", left.average));
        console.WriteAt(row, 31, FormatNumber("###.##", left.percent));
        console.SetColor(blackOnGrey);
        console.WriteAt(row, 44, FormatNumber("####", right.back));
        console.WriteAt(row, 53, FormatNumber("####", right.total));
        console.WriteAt(row, 62, FormatNumber("##.###", right.average));
        WriteCut(console, row, 73, FormatNumber("###.##", right.percent));
    }
    if (page.closing) {
        console.SetColor(15, 0);
        WriteCut(console, 23, 4, ClosingLine("     Average for combined games back =", summary));
    }
    ShowStatusWide(app, summaryKeys);
    MarkStatusKeys(app, summaryKeys, {"Enter", "P", "Esc"}, 4, 7);
    console.SetColor(15, 0);
}

void ClearSummaryRows(Console& console) {
    console.SetColor(whiteOnBlue);
    ClearArea(console, 1, screenCols, summaryFirstRow, 23);
    console.SetColor(15, 0);
}

// Pages, prints and returns on Esc.
void ShowSummary(App& app, const std::string& gameFile, const SourceSummary& summary) {
    Console& console = app.console;
    // There is at least one page even for no distances, so indexing the first page and the modulo
    // below are valid.
    const std::vector<SummaryPage> pages = SummaryPages(summary.scan.distanceCount());
    DrawSummaryHead(app);
    size_t page = 0;
    DrawSummaryPage(app, summary, pages[page]);
    for (;;) {
        const std::string key = console.WaitKey();
        if (key == keys::esc) return;
        if (key == keys::enter) {
            // Enter on the last page goes round to the first.
            page = (page + 1) % pages.size();
        } else if (keys::IsLetter(key, 'p')) {
            ShowStatusWide(app, "Printing Source Analysis Report");
            // Prints the whole summary, whichever page is on screen, and then returns to the first
            // page.
            SendToPrinter(console, [&](const PrintLine& out) { SourceAnalysisPrintout(summary, gameFile, out); });
            ShowStatusWide(app, "");
            page = 0;
        } else {
            Beep(console);
            // Skips the redraw, as the page is unchanged.
            continue;
        }
        ClearSummaryRows(console);
        DrawSummaryPage(app, summary, pages[page]);
    }
}

// Working marker, range on row 1, the whole file read, then the listing or the silent scan.
void RunScan(App& app, const std::string& gameFile, const SourceScan& scan, ScanMode mode, std::int32_t recordCount) {
    Console& console = app.console;
    ShowStatusColored(app, "WORKING", 16, 7);
    console.SetColor(whiteOnBlue);
    ClearArea(console, 1, screenCols, 3, 23);
    console.SetColor(yellowOnBlue);
    WriteCut(console, 1, 33, GamesBackText(scan.nearestBack, scan.farthestBack));
    WriteCut(console, 1, 62, ScannedRecordsText(scan.firstRecord, scan.lastRecord));
    // Puts the working marker on screen before the file is read, which can take a while.
    console.Present();
    // Sources lie before the scanned records, so the file is read from record 1: scanning from
    // record 50 with distances up to 20 needs records from 30 on, and SourceBackTotals walks the
    // history from record 1 in any case.
    const PositionHistory file = LoadPositionHistory(app.folder, gameFile, 1, recordCount);

    std::optional<std::vector<std::int32_t>> totals;
    if (mode == ScanMode::detailed) totals = RunListing(app, file, scan);
    if (!totals) {
        // Summary mode, or Esc in a pause of the listing: the whole scan again, silently.
        console.SetColor(whiteOnBlue);
        // Takes away the listing's headings and puts back the double rule they covered.
        ClearArea(console, 1, screenCols, 2, 4);
        console.WriteAt(2, 1, Repeat(screenCols, '\xCD'));
        ShowStatusColored(app, "WORKING", 16, 7);
        console.Present();
        totals = SourceBackTotals(file, scan);
    }
    // The totals come from PairHits after a full listing and from SourceBackTotals otherwise. The
    // two must keep the same matching rule, including that a scanned D without a number matches
    // nothing, or the summary would depend on the mode chosen.
    ShowSummary(app, gameFile, SummariseSources(scan, std::move(*totals)));
}
}  // namespace

// Splits the distances into pages of 19 rows and ends with a page of fewer than 19, which leaves
// row 23 free for the closing line. 18 distances fit one page; 19 give a full page and then one
// with the closing line alone; 40 give 19, 19 and 2.
std::vector<SummaryPage> SummaryPages(std::int32_t distanceCount) {
    std::vector<SummaryPage> pages;
    std::int32_t first = 0;
    for (;;) {
        const std::int32_t left = distanceCount - first;
        if (left < summaryRows) {
            pages.push_back({first, left, true});
            return pages;
        }
        pages.push_back({first, summaryRows, false});
        first += summaryRows;
    }
}

void SourceAnalysisReport(App& app, const std::string& gameFile) {
    for (;;) {
        DrawTitle(app, gameFile);
        // Counted anew for each round, as it sets the limits of the fields and how much of the
        // file is read.
        const std::int32_t recordCount = GameRecordCount(app, gameFile);
        auto asked = AskScan(app, recordCount);
        if (!asked) {
            app.console.SetColor(whiteOnBlue);
            for (int row : {1, 2, 3, 24}) app.console.WriteAt(row, 1, std::string(screenCols, ' '));
            return;
        }
        const auto [scan, mode] = *asked;
        RunScan(app, gameFile, scan, mode, recordCount);
    }
}

namespace {
Table SourceAnalysisTable(const ReportInput& input) {
    Table table;
    table.columns = {"back", "total", "average", "percent", "place"};
    const SourceSummary summary = SummariseSources(input.history, input.scan);
    table.Field("nearest_back", WholeValue(input.scan.nearestBack));
    table.Field("farthest_back", WholeValue(input.scan.farthestBack));
    table.Field("combined_total", WholeValue(summary.combinedTotal));
    table.Field("combined_average", TableValue(CombinedAverage(summary)));
    // Turns the ranking round, from distance by place to place by distance. For distances 3, 4 and
    // 5 with totals 5, 9 and 7, mostToLeast is 4, 5, 3 and the places become 3, 1, 2. Equal totals
    // still get different places, the smaller distance first.
    std::vector<std::int64_t> place(summary.backTotal.size());
    for (size_t k = 0; k < summary.mostToLeast.size(); ++k)
        place[static_cast<size_t>(summary.mostToLeast[k] - input.scan.nearestBack)] = static_cast<std::int64_t>(k) + 1;
    for (std::int32_t back = input.scan.nearestBack; back <= input.scan.farthestBack; ++back) {
        const SourceRow row = MakeSourceRow(summary, back);
        // The values must stand in the order of table.columns.
        table.rows.push_back({WholeValue(row.back), WholeValue(row.total), row.average, row.percent,
                              WholeValue(place[static_cast<size_t>(back - input.scan.nearestBack)])});
    }
    return table;
}

// Uses the same printout function as the P key of the summary, so a change to the layout reaches
// both.
void PrintSourceAnalysis(const ReportInput& input, const PrintLine& out) {
    SourceAnalysisPrintout(SummariseSources(input.history, input.scan), input.fileName, out);
}
}  // namespace

// The table and the printout count from input.history, which must therefore begin at record 1 and
// not at the first scanned record.
const ReportInfo sourceAnalysisReport = {
    .menuText = "[=] SOURCE ANALYSIS",
    .name = "source-analysis",
    .about = "how often a drawing repeats one some drawings back",
    .choice = ReportChoice::back,
    // Every source, as the screen reads the whole file.
    .recordsBefore = everyRecordBefore,
    .screen = SourceAnalysisReport,
    .table = SourceAnalysisTable,
    .printout = PrintSourceAnalysis,
};
