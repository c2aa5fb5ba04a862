// The sheets printouts fall on: split at its form feeds, no piece of a printout holds more than
// 66 line ends, the form feed's own line end counting as the next sheet's first line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/breakdown.h"
#include "analysis/consecutive_hits.h"
#include "analysis/hot_range.h"
#include "analysis/master_chart.h"
#include "analysis/number_pairing.h"
#include "analysis/number_shadowing.h"
#include "analysis/printout.h"
#include "analysis/quads.h"
#include "analysis/ranking.h"
#include "analysis/skip_trace.h"
#include "analysis/source_analysis.h"
#include "analysis/triples.h"
#include "drawing_sets.h"

namespace {
// The line ends of each piece of the printout as the printer gets it (every line, the form
// feed's too, followed by CR LF), split at the form feeds.
std::vector<int> SheetLines(const std::vector<std::string>& lines) {
    std::vector<int> pieces{0};
    for (const std::string& line : lines) {
        // The new piece must be opened before the count goes up, or the feed's line end would fall
        // to the sheet before it. Three lines and a form feed give {3, 1}; no lines at all give
        // {0}.
        if (line == "\f") pieces.push_back(0);
        ++pieces.back();
    }
    return pieces;
}

// Takes the lines by value and returns them, so calls can nest; the innermost call supplies the
// first lines of the printout.
std::vector<std::string> Repeat(std::vector<std::string> lines, int count, const std::string& line) {
    lines.insert(lines.end(), static_cast<size_t>(count), line);
    return lines;
}

// Each case is a raw printout and the sheets OnSheets must make of it. In the first, a feed goes
// in after 66 lines; its line end and the 65 that follow fill the second sheet, and the closing
// feed leaves the final 1. With one line more, that line moves to a third sheet, which then counts
// 2.
TEST(PrintedSheets, PagesAreFedWhereTheirSheetEnds) {
    const std::vector<std::string> none;
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<int> sheets;
    } cases[] = {
        {"a page that ends on line 66 after an inserted form feed",
         Repeat(Repeat(none, 66, "x"), 65, "y"),
         {66, 66, 1}},
        {"a page that runs over the sheet after an inserted form feed",
         Repeat(Repeat(none, 66, "x"), 66, "y"),
         {66, 66, 2, 1}},
        {"a page break of the printout's own that fits stays",
         Repeat(Repeat(Repeat(none, 10, "x"), 1, "\f"), 10, "y"),
         {10, 11, 1}},
        {"a page of 66 lines after a form feed of its own",
         Repeat(Repeat(Repeat(none, 3, "x"), 1, "\f"), 66, "y"),
         {3, 66, 2, 1}},
        {"padding stops at the sheet's end", Repeat(Repeat(none, 60, "x"), 10, ""), {66, 1}},
        {"padding after a form feed stops one line sooner",
         Repeat(Repeat(Repeat(Repeat(none, 1, "x"), 1, "\f"), 60, "y"), 10, ""),
         {1, 66, 1}},
        {"an empty page is not fed", Repeat(Repeat(Repeat(none, 1, "\f"), 5, "x"), 2, "\f"), {5, 1}},
        {"nothing printed, nothing fed", none, {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(SheetLines(OnSheets(c.lines)), c.sheets) << c.what;
}

// LinesOnPage leaves out the line end of the feed that opened the sheet, while LinesOnSheet
// includes it, so the two differ by one after a feed.
TEST(PrintedSheets, ReportsMeasureTheirPagesWithoutTheFeedsLineEnd) {
    std::vector<std::string> lines;
    const PrintLine out = [&](std::string_view line) { lines.emplace_back(line); };
    PrintedPages pages(out);
    for (int i = 0; i < 60; ++i) pages.Line("x");
    // 60 + 6 is exactly 66, so no feed is due; asking for 7 makes 67 and starts a new page.
    pages.KeepTogether(6);
    EXPECT_EQ(pages.LinesOnPage(), 60) << "six more lines fit";
    pages.KeepTogether(7);
    EXPECT_EQ(pages.LinesOnPage(), 0);
    EXPECT_EQ(pages.LinesOnSheet(), 1);
    pages.Line("y");
    pages.FillPage();
    // On a sheet opened by a feed, a full page is 65 lines, because the feed has used up one of
    // the 66.
    EXPECT_EQ(pages.LinesOnPage(), 65);
    pages.Finish();
    EXPECT_EQ(SheetLines(lines), (std::vector<int>{60, 66, 1}));
}

// Every page ends with a form feed, no sheet runs over, and no sheet is left empty.
void ExpectSheets(const std::vector<std::string>& lines, const std::string& what) {
    const std::vector<int> sheets = SheetLines(lines);
    // A fatal check, since one piece alone means nothing was fed and the sheet checks below would
    // have nothing to go on.
    ASSERT_GE(sheets.size(), 2u) << what << ": no form feed";
    EXPECT_EQ(sheets.back(), 1) << what << ": the last page is not fed";
    // The last piece is left out here: it holds just the closing feed's line end, as checked
    // above.
    for (size_t i = 0; i + 1 < sheets.size(); ++i) {
        EXPECT_LE(sheets[i], PrintedPages::pageLines) << what << ", sheet " << i + 1;
        // The first sheet has no feed before it, so one line is enough; a later sheet already
        // counts 1 for its feed and needs at least 2 to hold any text.
        EXPECT_GT(sheets[i], i == 0 ? 0 : 1) << what << ", sheet " << i + 1 << " is empty";
    }
}

// Runs the printouts over a history of one drawing, a three-number game and a longer four-number
// game, so that very short and many-paged reports both meet the sheet rules.
TEST(PrintedSheets, EveryReportsPrintoutFitsItsSheets) {
    struct Game {
        const char* what;
        PositionHistory history;
    } games[] = {
        {"one drawing", drawings::History({"1234"})},
        {"a three-number game", drawings::RandomHistory(300, 7, true)},
        {"a four-number game", drawings::RandomHistory(3000, 11)},
    };
    for (const Game& game : games) {
        const PositionHistory& h = game.history;
        const std::int32_t first = h.firstRecord, last = h.lastRecord();
        const std::string what = game.what;
        ExpectSheets(MasterChartPrintout(ComputeMasterChart(h), "game.dmg", first, last), what + ": master chart");
        // One tally serves the pairs and the triples of all ten targets, and the shadowing
        // statistics likewise hold all targets, so the loop only picks out or derives its target's
        // share.
        const DrawingTally tally = TallyDrawings(h);
        const ShadowingStats shadows = ComputeShadowing(h, first);
        for (int target = 0; target <= 9; ++target) {
            const std::string of = what + ", target " + std::to_string(target);
            ExpectSheets(NumberPairingPrintout(ComputeNumberPairing(tally, target), first, last), of + ": pairs");
            ExpectSheets(TriplesPrintout(ComputeTriples(tally, target), first, last), of + ": triples");
            ExpectSheets(ShadowingPrintout(shadows.byTarget[static_cast<size_t>(target)], target, "g", first, last),
                         of + ": shadowing");
        }
        ExpectSheets(QuadsPrintout(ComputeQuads(h), first, last), what + ": quads");
        ExpectSheets(BreakdownPrintout(ComputeBreakdown(h), "g", first, last), what + ": breakdown");
        ExpectSheets(RankingPrintout(RankEntries(ComputeRanking(h)), "g", first, last), what + ": ranking");
        ExpectSheets(HotRangePrintout(ComputeHotRange(h), "g", first, last), what + ": hot range");
        ExpectSheets(ConsecutiveHitsPrintout(CountConsecutiveHits(h), "g", first, last), what + ": consecutive");
        for (TraceMode mode : {TraceMode::positionA, TraceMode::summary})
            ExpectSheets(SkipTracePrintout(ComputeSkipTrace(h, mode), mode, "g", first, last), what + ": skip trace");
        // Capped at the last record so that the one-drawing game does not ask for drawings it
        // lacks; there it is 1, in the longer games 200.
        const std::int32_t farthest = std::min(last, 200);
        ExpectSheets(SourceAnalysisPrintout(SummariseSources(h, {1, farthest, farthest, last}), "g"),
                     what + ": source analysis");
    }
}

// The trace that ran a line over on every sheet after the first.
TEST(PrintedSheets, ALongTraceFitsItsSheets) {
    const PositionHistory long_ = drawings::RandomHistory(40000, 3);
    // The range must match the 40000 drawings generated above, as the printout takes it separately
    // from the trace.
    ExpectSheets(SkipTracePrintout(ComputeSkipTrace(long_, TraceMode::summary), TraceMode::summary, "g", 1, 40000),
                 "skip trace of 40000 drawings");
}
}  // namespace
