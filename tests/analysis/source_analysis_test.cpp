/*
 * Checks the arithmetic of the source analysis without a screen: a scan compares the records of a
 * range with those a given number of places back and adds up the agreeing positions per distance.
 * Small files built by History have totals that can be worked out by hand; larger random ones are
 * held against the slow loops of source_reference.h. The totals go through SummariseSources, which
 * adds averages, shares and order, and end in printout lines. A SourceScan lists nearest distance,
 * farthest distance, first record and last record, counting records from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "analysis/source_analysis.h"
#include "analysis/source_reference.h"
#include "drawing_sets.h"

using drawings::History;

namespace {
// Both ends of the distribution are inclusive, so digits = 3 yields 0, 1 and 2, and more than 10
// would go past '9'. The generator moves on with each call, so the texts of one case depend on the
// cases drawn before it.
std::vector<std::string> RandomTexts(std::mt19937& random, int count, bool threeNumbers, int digits) {
    std::uniform_int_distribution<int> digit(0, digits - 1);
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        std::string t;
        for (int p = 0; p < (threeNumbers ? 3 : 4); ++p) t += static_cast<char>('0' + digit(random));
        texts.push_back(t);
    }
    return texts;
}

// Ten drawings; record 10 is 1 2 3 4 and record 7 is 1 5 3 9, and no other two records agree
// in any position.
const std::vector<std::string> ten = {"0000", "2121", "3342", "4453", "5665", "6776", "1539", "7887", "8998", "1234"};
}  // namespace

TEST(SourceAnalysis, ComparesEachPositionWithTheSameOne) {
    const struct {
        const char* scanned;
        const char* source;
        int hits;
    } cases[] = {
        {"1234", "1539", 2}, {"1234", "1234", 4}, {"1234", "2143", 0},  // the numbers are there, but in other positions
        {"1234", "9994", 1}, {"123", "123", 3},                         // a three-number game never compares D
        {"123", "1234", 3},  {"1234", "123", 3},
    };
    for (const auto& c : cases) {
        // The source is record 1 and the scanned drawing record 3. The filler 0000 agrees with no
        // scanned drawing, so comparing with record 2 instead would give 0 hits.
        PositionHistory file = History({c.source, "0000", c.scanned});
        EXPECT_EQ(PairHits(file, 3, 1), c.hits) << c.scanned << " " << c.source;
    }
    EXPECT_EQ(PairHits(History(ten), 10, 7), 2);
}

TEST(SourceAnalysis, SourcesBeforeRecordOneAreSkipped) {
    // Every drawing 1 2 3 4: each existing pair agrees in all four positions.
    PositionHistory file = History(std::vector<std::string>(8, "1234"));
    SourceScan scan{1, 5, 2, 4};  // record 2 has one source, 3 two, 4 three
    // Distance 1 has sources for records 2, 3 and 4, giving 3 * 4 = 12; distance 2 for records 3
    // and 4, giving 8; distance 3 for record 4 alone. Distances 4 and 5 stay at 0 but keep their
    // places.
    EXPECT_EQ(SourceBackTotals(file, scan), (std::vector<std::int32_t>{12, 8, 4, 0, 0}));
    SourceSummary summary = SummariseSources(file, scan);
    EXPECT_EQ(summary.combinedTotal, 24);
    // The averages divide by the three records to scan, those without sources included.
    EXPECT_FLOAT_EQ(MakeSourceRow(summary, 1).average, 4);
    EXPECT_FLOAT_EQ(MakeSourceRow(summary, 3).average, 4.0f / 3);
    EXPECT_FLOAT_EQ(MakeSourceRow(summary, 1).percent, 50);
    EXPECT_FLOAT_EQ(CombinedAverage(summary), 8);
    EXPECT_EQ(summary.mostToLeast, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

TEST(SourceAnalysis, NoMatchAtAllGivesNoShare) {
    PositionHistory file = History({"1234", "5678", "9012"});
    SourceSummary summary = SummariseSources(file, {5, 5, 1, 3});  // no source five back
    EXPECT_EQ(summary.combinedTotal, 0);
    SourceRow row = MakeSourceRow(summary, 5);
    EXPECT_EQ(row.total, 0);
    EXPECT_EQ(row.average, 0);
    // With a combined total of 0 the share would be 0 / 0; the row has to hold a plain 0, and a
    // NaN would fail here.
    EXPECT_EQ(row.percent, 0);
    EXPECT_EQ(CombinedAverage(summary), 0);
}

TEST(SourceAnalysis, FastScanAgreesWithThePlainLoop) {
    std::mt19937 random(20240607);
    const struct {
        int records;
        bool threeNumbers;
        int digits;  // fewer digits, more matches and more equal totals
        SourceScan scan;
    } cases[] = {
        {200, false, 10, {1, 199, 1, 200}},       {200, true, 10, {1, 199, 1, 200}},
        {300, false, 3, {7, 150, 40, 260}},       {300, false, 2, {1, 299, 300, 300}},
        {1000, false, 10, {3, 997, 1, 1000}},     {1000, true, 4, {500, 500, 1, 1000}},
        {5000, false, 10, {1, 4999, 4000, 5000}},
    };
    for (const auto& c : cases) {
        PositionHistory file = History(RandomTexts(random, c.records, c.threeNumbers, c.digits));
        const auto expected = ReferenceBackTotals(file, c.scan);
        EXPECT_EQ(SourceBackTotals(file, c.scan), expected) << c.records << " " << c.scan.nearestBack;
        // The order is built from the reference totals, not from the fast scan's, so this check
        // stands apart from the one before it.
        EXPECT_EQ(SummariseSources(c.scan, expected).mostToLeast, ReferenceMostToLeast(expected, c.scan.nearestBack))
            << c.records << " " << c.scan.nearestBack;
    }
}

TEST(SourceAnalysis, MostToLeastPutsTheSmallerDistanceFirstOnEqualTotals) {
    const struct {
        std::int32_t nearestBack;
        std::vector<std::int32_t> totals;
        std::vector<std::int32_t> order;
    } cases[] = {
        {1, {5, 9, 5, 9, 0}, {2, 4, 1, 3, 5}},
        {3, {0, 0, 0}, {3, 4, 5}},
        {2, {1, 2, 3}, {4, 3, 2}},
        {1, {40000, 39999, 40000}, {1, 3, 2}},
    };
    for (const auto& c : cases) {
        // The farthest distance follows from the number of totals: nearest 2 with three totals
        // gives 2 + 3 - 1 = 4, so the totals 1, 2, 3 belong to distances 2, 3, 4 and are listed as
        // 4, 3, 2.
        EXPECT_EQ(SummariseSources(
                      {c.nearestBack, c.nearestBack + static_cast<std::int32_t>(c.totals.size()) - 1, 1, 1}, c.totals)
                      .mostToLeast,
                  c.order);
        EXPECT_EQ(ReferenceMostToLeast(c.totals, c.nearestBack), c.order);
    }
}

TEST(SourceAnalysis, GamesBackNamesBothEndsOnlyWhenTheyDiffer) {
    EXPECT_EQ(GamesBackText(3, 3), "LAST 3 GAMES");
    EXPECT_EQ(GamesBackText(1, 5), "LAST 1 TO 5 GAMES");
}

TEST(SourceAnalysis, DetailedRowsRunUpToTheSummary) {
    PositionHistory file = History(ten);
    const SourceScan scan{2, 4, 5, 10};
    DetailedScan listing(file, scan);
    std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> sources;  // record, its sources
    DetailRow lastOfTen;
    // NextRecord moves to a record, and NextPair then yields its pairs, nearest source first,
    // until it comes back empty. Both loops must run to their end before Totals can equal the
    // totals of the whole scan.
    while (auto s = listing.NextRecord()) {
        sources.push_back({*s, {}});
        while (auto row = listing.NextPair()) {
            sources.back().second.push_back(row->source);
            EXPECT_FLOAT_EQ(row->hitAverage, row->hits / 6.0f);
            EXPECT_FLOAT_EQ(row->runningAverage, row->total / 6.0f);
            if (*s == 10 && row->back == 3) lastOfTen = *row;
        }
    }
    ASSERT_EQ(sources.size(), 6u);
    EXPECT_EQ(sources[0], (std::pair<std::int32_t, std::vector<std::int32_t>>{5, {3, 2, 1}}));
    EXPECT_EQ(sources[5], (std::pair<std::int32_t, std::vector<std::int32_t>>{10, {8, 7, 6}}));
    EXPECT_EQ(lastOfTen.hits, 2);
    EXPECT_EQ(lastOfTen.source, 7);
    EXPECT_EQ(listing.Totals(), SourceBackTotals(file, scan));
    // Totals start at the nearest distance, here 2, so index 1 is distance 3.
    EXPECT_EQ(listing.Totals()[1], 2);  // only 10 against 7 agrees, three back
}

TEST(SourceAnalysisPrint, PrintsPagesWithHeadingsAndTheClosingLine) {
    // Fifty distances: 49 lines fill the first page (empty lines up to its 66th), the fiftieth
    // starts the next behind a form feed and the headings; the last page is filled to
    // the end of its sheet, which the form feed's line end began, and fed.
    PositionHistory file = History(std::vector<std::string>(60, "1234"));
    // Even record 51 has a source 50 back, so each distance gets 10 * 4 = 40 hits: 2000 in all, a
    // share of 2 percent each and 2000 / 10 = 200 hits per record. Equal totals leave both tables
    // in the order 1 to 50.
    SourceSummary summary = SummariseSources(file, {1, 50, 51, 60});
    auto lines = SourceAnalysisPrintout(summary, "game.dmg");
    const std::string rule(79, '-');
    ASSERT_EQ(lines.size(), 66u + 1 + 66);
    EXPECT_EQ(lines[0], "SOURCE ANALYSIS SUMMARY: GAME.DMG     LAST 1 TO 50 GAMES     RECORDS 51 - 60 ");
    EXPECT_EQ(lines[1], rule);
    EXPECT_EQ(lines[2], "   MOST-TO-LEAST PRODUCTIVE SOURCE     |      NUMERIC ORDER BY GAMES BACK      ");
    EXPECT_EQ(lines[3], "GAMES    TOTAL      AVG        % OF    |  GAMES    TOTAL      AVG        % OF");
    EXPECT_EQ(lines[4], " BACK     HITS      HITS     TTL HITS  |   BACK     HITS      HITS     TTL HITS");
    EXPECT_EQ(lines[5], rule);
    EXPECT_EQ(lines[6], "   1       40      4.000       2.00          1       40      4.000       2.00");
    // Six heading lines come before the rows, so distance 49 stands at index 6 + 48 = 54, and 11
    // empty lines complete the 66.
    EXPECT_EQ(lines[54].substr(0, 4), "  49");
    EXPECT_TRUE(std::all_of(lines.begin() + 55, lines.begin() + 66, [](const std::string& l) { return l.empty(); }));
    EXPECT_EQ(lines[66], "\f");
    EXPECT_EQ(lines[67], "SOURCE ANALYSIS SUMMARY     LAST 1 TO 50 GAMES        RECORDS 51 - 60 ");
    EXPECT_EQ(lines[68], rule);
    EXPECT_EQ(lines[72], rule);
    EXPECT_EQ(lines[73].substr(0, 4), "  50");
    EXPECT_EQ(lines[74], "");
    EXPECT_EQ(lines[75], "");
    EXPECT_EQ(lines[76], "        Average for combined games back =200.000 hits per record scanned   ");
    EXPECT_TRUE(std::all_of(lines.begin() + 77, lines.end() - 1, [](const std::string& l) { return l.empty(); }));
    EXPECT_EQ(lines.back(), "\f");
}
