/*
 * Parses the page DashboardHtml returns as XML and compares its tables with the analyses computed
 * separately from the same history. TableRows turns a table, found by its class, into rows of cell
 * texts, which the tests index by number and column. The first test fixes the target and the
 * number shown and goes through the sections in page order; the second leaves the choice to the
 * page.
 */
#include "analysis/dashboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/master_chart.h"
#include "analysis/number_pairing.h"
#include "analysis/patterns.h"
#include "analysis/skip_trace.h"
#include "analysis/triples.h"
#include "drawing_sets.h"
#include "support/mini_xml.h"

namespace {
using Rows = std::vector<std::vector<std::string>>;

// The body rows of the table of that class, each cell's text.
Rows TableRows(const XmlElement& within, const std::string& cls) {
    const auto tables = within.FindAll("table", "class", cls);
    // Not a fatal check, since those need a function returning void. Without a table the result is
    // empty, and the callers' own checks of the row count then stop the test.
    EXPECT_EQ(tables.size(), 1u) << cls;
    Rows rows;
    if (tables.empty()) return rows;
    for (const XmlElement* tr : tables[0]->FindAll("tr")) {
        std::vector<std::string> cells;
        for (const XmlElement& cell : tr->children) cells.push_back(cell.text);
        rows.push_back(cells);
    }
    // Relies on the table having at least one row, the headings; erasing from an empty list would
    // be undefined.
    rows.erase(rows.begin());  // the headings
    return rows;
}

// Visits the element itself and then everything below it, in document order.
void EachElement(const XmlElement& e, const std::function<void(const XmlElement&)>& visit) {
    visit(e);
    for (const XmlElement& child : e.children) EachElement(child, visit);
}

TEST(Dashboard, OnePageOfPicturesAndTheirTables) {
    const PositionHistory history = drawings::RandomHistory(300, 5);
    const PictureCaption caption{"pick4.dmg", 1, 300, "01/01/24", "10/26/24"};
    std::vector<int> years(300, 2024);
    // Target 3 and number 8 are given, so the pairs and the timeline below can be compared with
    // figures for known numbers.
    const std::string html = DashboardHtml(history, caption, years, {.target = 3, .number = 8});
    const XmlElement page = XmlReader::Read(html);
    ASSERT_EQ(page.name, "html");
    const std::string title = "DASHBOARD: PICK4.DMG, RECORDS 1 TO 300 (01/01/24 TO 10/26/24)";
    ASSERT_EQ(page.FindAll("head").size(), 1u);
    EXPECT_EQ(page.FindAll("head")[0]->FindAll("title")[0]->text, title);
    EXPECT_EQ(page.FindAll("h1")[0]->text, title);

    const std::vector<std::string> ids = {"master-chart", "skip-trace", "hot-range", "pairs", "patterns", "timeline"};
    const auto sections = page.FindAll("section");
    ASSERT_EQ(sections.size(), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(sections[i]->attributes.at("id"), ids[i]);
        EXPECT_EQ(sections[i]->FindAll("svg").size(), 1u) << ids[i];
        EXPECT_GE(sections[i]->FindAll("table").size(), 1u) << ids[i];
    }
    // Nothing to run and nothing to fetch.
    EachElement(page, [](const XmlElement& e) {
        EXPECT_NE(e.name, "script");
        EXPECT_NE(e.name, "link");
        EXPECT_EQ(e.attributes.count("src") + e.attributes.count("href"), 0u) << e.name;
    });
    // Catches addresses in plain text and styles as well, which the attribute check above does not
    // see. The one permitted is the SVG namespace, 26 characters long.
    for (size_t at = html.find("http"); at != std::string::npos; at = html.find("http", at + 1))
        EXPECT_EQ(html.compare(at, 26, "http://www.w3.org/2000/svg"), 0) << html.substr(at, 40);

    const MasterChartStats chart = ComputeMasterChart(history);
    const Rows hits = TableRows(*sections[0], "master-chart");
    // Ten rows for the numbers 1 to 9 and 0, and one more below them. Cell 0 of a row names the
    // number, so position p is in cell p + 1.
    ASSERT_EQ(hits.size(), 11u);
    for (int n = 1; n <= 10; ++n)
        for (size_t p = 0; p < 4; ++p)
            EXPECT_EQ(hits[static_cast<size_t>(n - 1)][p + 1],
                      std::to_string(chart.positions[p][static_cast<size_t>(n - 1)].hits));
    // 300 drawings spread over ten numbers come to 30.0 hits a number in position A, whatever the
    // random history holds.
    EXPECT_EQ(hits[10][1], "30.0");

    const SkipTrace any = ComputeSkipTrace(history, TraceMode::summary);
    const Rows trace = TableRows(*sections[1], "skip-trace");
    ASSERT_EQ(trace.size(), 10u);
    // Row 2 is the number 3, as the rows begin with 1; cells 13 and 14 are its hits and last value
    // over all positions.
    EXPECT_EQ(trace[2][13], std::to_string(any.numbers[2].hits)) << "3 in any position";
    EXPECT_EQ(trace[2][14], std::to_string(any.numbers[2].last));

    // The matrix is for 3, the target passed to the page above.
    const TriplesMatrix matrix = ComputeTriples(TallyDrawings(history), 3);
    const Rows pairs = TableRows(*sections[3], "pairs");
    ASSERT_EQ(pairs.size(), 10u);
    // The table runs from 1 to 9 and then 0, but the matrix is indexed by the digit itself; the
    // remainder turns the tenth row or column into index 0.
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c)
            EXPECT_EQ(pairs[static_cast<size_t>(r - 1)][static_cast<size_t>(c)],
                      std::to_string(matrix.counts[static_cast<size_t>(r % 10)][static_cast<size_t>(c % 10)]));

    const Patterns patterns = ComputePatterns(history);
    for (const PatternTable& table : patterns.tables) {
        // Each pattern table carries its key in its class, which keeps several tables in one
        // section apart.
        const Rows rows = TableRows(*sections[4], "pattern " + table.key);
        ASSERT_EQ(rows.size(), table.classes.size()) << table.key;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i][0], table.classes[i].label);
            EXPECT_EQ(rows[i][1], std::to_string(table.classes[i].count));
            EXPECT_EQ(rows[i][3], std::to_string(table.classes[i].since));
        }
    }

    const Rows timeline = TableRows(*sections[5], "timeline");
    // One row for each of the four positions and a last one for any of them.
    ASSERT_EQ(timeline.size(), 5u);
    EXPECT_EQ(timeline[4][0], "ANY");
    // The number 8 is at index 7, as the counts begin with the number 1.
    EXPECT_EQ(timeline[4][1], std::to_string(any.numbers[7].hits)) << "number 8";
}

TEST(Dashboard, ChoosesTheMostDrawnNumberUnlessTold) {
    // 5 is drawn most; a three-number game shows A to C only.
    const PositionHistory history = drawings::History({"512", "355", "567"});
    // With neither target nor number given, both fall to 5, which is drawn four times here while
    // 1, 2, 3, 6 and 7 come once each. The list of years is empty, and the empty dates leave the
    // bracketed part out of the title.
    const XmlElement page = XmlReader::Read(DashboardHtml(history, {"p3.dmg", 1, 3, "", ""}, {}));
    const auto headings = page.FindAll("h2");
    ASSERT_EQ(headings.size(), 6u);
    EXPECT_EQ(headings[3]->text, "PAIRS OF 5");
    EXPECT_EQ(headings[5]->text, "TIMELINE OF 5");
    EXPECT_EQ(page.FindAll("title")[0]->text, "DASHBOARD: P3.DMG, RECORDS 1 TO 3");
    EXPECT_EQ(TableRows(page, "master-chart")[0].size(), 5u) << "NUMBER, A, B, C, ALL";
}
}  // namespace
