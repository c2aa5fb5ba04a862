// The pictures parse as SVG, and what their bars, marks and titles say is the reports' numbers.
#include "analysis/pictures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/number_pairing.h"
#include "drawing_sets.h"
#include "support/mini_xml.h"

namespace {
using drawings::History;

// The dates are fixed text and do not follow the record numbers, so a test can expect the whole
// title word for word.
PictureCaption Caption(std::string game = "ga.dmg", std::int32_t first = 1, std::int32_t last = 10) {
    return {std::move(game), first, last, "01/01/24", "01/10/24"};
}

XmlElement Parse(const std::string& svg) {
    XmlElement root = XmlReader::Read(SvgDocument(svg));
    EXPECT_EQ(root.name, "svg");
    return root;
}

// Throws when the text does not begin with a number, which ends the test instead of comparing a
// made-up value.
double Number(const XmlElement& e, const std::string& attr) { return std::stod(e.attributes.at(attr)); }
// Stops at the first character that is not a digit, so "0.6" would read as 0. Fractions have to go
// through Number or be compared as text.
std::int64_t Whole(const XmlElement& e, const std::string& attr) { return std::stoll(e.attributes.at(attr)); }

// Looks at direct children only, so a panel without a title of its own does not borrow the one of
// a bar inside it. No title gives an empty string.
std::string TitleOf(const XmlElement& e) {
    for (const XmlElement& child : e.children)
        if (child.name == "title") return child.text;
    return {};
}

// Every bar and mark says its count when pointed at.
void ExpectTitled(const std::vector<const XmlElement*>& marks, const std::string& countAttr, const std::string& what) {
    // An empty list would pass the loop without checking anything. The assertion leaves only this
    // helper, and the calling test goes on.
    ASSERT_FALSE(marks.empty()) << what;
    // The colon and the blanks around the count make the match exact: a count of 3 is not found in
    // ": 13 " or ": 30 ".
    for (const XmlElement* mark : marks)
        EXPECT_NE(TitleOf(*mark).find(": " + mark->attributes.at(countAttr) + " "), std::string::npos)
            << what << ": " << TitleOf(*mark);
}

TEST(Pictures, MasterChartPanelsShareOneScale) {
    // A holds 1 four times, C no number more than twice: equal counts must stand equally high.
    const PositionHistory history = History({"123", "145", "167", "189", "201", "302"});
    // A has 1 in four drawings, B has 0 in two, and C has six different numbers. If each panel
    // were scaled to its own highest bar, one hit would be four times as high in C as in A.
    const MasterChartStats stats = ComputeMasterChart(history);
    const XmlElement svg = Parse(MasterChartSvg(stats, true, Caption("ga.dmg", 1, 6)));
    EXPECT_EQ(TitleOf(svg), "MASTER CHART: GA.DMG, RECORDS 1 TO 6 (01/01/24 TO 01/10/24)");
    const auto panels = svg.FindAll("g", "class", "position");
    ASSERT_EQ(panels.size(), 3u);
    // Set by the first bar with hits and kept across the panels, so bars in B and C are measured
    // against one in A.
    double perHit = 0;
    for (size_t p = 0; p < panels.size(); ++p) {
        const auto bars = panels[p]->FindAll("rect", "class", "bar");
        ASSERT_EQ(bars.size(), 10u);
        ExpectTitled(bars, "data-hits", "master chart");
        for (const XmlElement* bar : bars) {
            const int n = static_cast<int>(Whole(*bar, "data-number"));
            // Numbers are stored in the order 1 to 9, then 0: (n + 9) % 10 turns 1 into 0, 9 into
            // 8 and 0 into 9.
            EXPECT_EQ(Whole(*bar, "data-hits"), stats.positions[p][static_cast<size_t>((n + 9) % 10)].hits);
            // A bar without hits has no height per hit, and the division below would be by zero.
            if (Whole(*bar, "data-hits") == 0) continue;
            const double scale = Number(*bar, "height") / Number(*bar, "data-hits");
            if (perHit == 0) perHit = scale;
            EXPECT_NEAR(scale, perHit, 0.1) << "position " << p << ", number " << n;
        }
        const auto expected = panels[p]->FindAll("line", "class", "expected");
        ASSERT_EQ(expected.size(), 1u);
        // Six drawings over ten numbers give 0.6 hits each, so one line serves the whole panel.
        EXPECT_EQ(expected[0]->attributes.at("data-expected"), "0.6");
        EXPECT_EQ(TitleOf(*expected[0]), "expected: 0.6 hits");
    }
    // The highest bar stands for 4 hits and the plot is 180 high, so each hit is worth 45.
    EXPECT_NEAR(perHit, 180.0 / 4, 0.1) << "the highest bar of all fills the plot";
}

// The drawing positions on the axis and whether labels overlap.
struct AxisLabel {
    // Where the text is anchored, which is its left end, middle or right end depending on anchor.
    double x;
    std::string text, anchor;
};
// Collects all dates before the years, so the first two labels are the ends of the axis whatever
// their order in the picture.
std::vector<AxisLabel> AxisLabels(const XmlElement& svg) {
    std::vector<AxisLabel> labels;
    for (const char* cls : {"date", "year"})
        for (const XmlElement* t : svg.FindAll("text", "class", cls))
            labels.push_back({Number(*t, "x"), t->text, t->attributes.at("text-anchor")});
    return labels;
}

TEST(Pictures, HitMapIsWideEnoughForItsTitleAndHasADateAxis) {
    const PositionHistory history =
        History({"1234", "1234", "5678", "9012", "1111", "2222", "3333", "4444", "5555", "6666"});
    const SkipTrace a = ComputeSkipTrace(history, TraceMode::positionA);
    const SkipTrace any = ComputeSkipTrace(history, TraceMode::summary);
    // The blocks only point to the traces, so both traces have to outlive the call that draws
    // them.
    const TraceBlock blocks[] = {{TraceMode::positionA, &a}, {TraceMode::summary, &any}};
    const XmlElement svg = Parse(SkipTraceSvg(blocks, 10, {}, Caption()));
    // The title in the picture sets the least width: 60 characters need 20 + 0.6 * 18 * 60 = 668.
    const std::string title = TitleOf(svg);
    // Even a narrow face gives a capital half its size: the picture holds the bold 18-pixel title.
    EXPECT_GE(Number(svg, "width"), 20 + 0.6 * 18 * static_cast<double>(title.size())) << title;
    const auto rows = svg.FindAll("path", "class", "hits");
    // Two blocks of ten rows, each running from 1 to 9 and then 0. Row 0 is therefore 1 in A, and
    // row 19 is 0 in any position.
    ASSERT_EQ(rows.size(), 20u);
    ExpectTitled(rows, "data-hits", "hit map");
    EXPECT_EQ(Whole(*rows[0], "data-hits"), 3) << "1 in A: drawings 1, 2, 5";
    EXPECT_EQ(Whole(*rows[0], "data-since"), 5);
    // Each run of hits starts with its own M. The first M after the start of the path must also be
    // the last one, so there are exactly two; with a single run find returns npos and the check
    // fails.
    EXPECT_EQ(rows[0]->attributes.at("d").find('M', 1), rows[0]->attributes.at("d").rfind('M'))
        << "two marks: drawings 1 and 2 are one run";
    EXPECT_EQ(Whole(*rows[19], "data-hits"), 1) << "0 anywhere: drawing 4";
    const auto labels = AxisLabels(svg);
    // No years were passed, so only the two dates appear.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "01/01/24");
    EXPECT_EQ(labels[1].text, "01/10/24");

    // Years between, where they fit: a new year every 100 drawings of 1000 fits every label;
    // one every 5 drawings leaves some out and never lets two meet.
    for (int every : {100, 5}) {
        std::vector<int> years;
        // Whole-number division moves to a new year after every block of drawings: blocks of 100
        // give 2000 to 2009, blocks of 5 give 2000 to 2199. There has to be one year for each of
        // the 1000 drawings.
        for (int i = 0; i < 1000; ++i) years.push_back(2000 + i / every);
        const PositionHistory long_ = drawings::RandomHistory(1000, 9);
        const SkipTrace trace = ComputeSkipTrace(long_, TraceMode::summary);
        const TraceBlock one[] = {{TraceMode::summary, &trace}};
        const XmlElement map = Parse(SkipTraceSvg(one, 1000, years, Caption("g", 1, 1000)));
        const auto marks = AxisLabels(map);
        std::vector<std::string> texts;
        for (const AxisLabel& l : marks) texts.push_back(l.text);
        if (every == 100) {
            // 2000 is missing because a label marks a change of year and the first drawing changes
            // nothing.
            EXPECT_EQ(texts, (std::vector<std::string>{"01/01/24", "01/10/24", "2001", "2002", "2003", "2004", "2005",
                                                       "2006", "2007", "2008", "2009"}));
        } else {
            EXPECT_GT(texts.size(), 10u);
            // There are 199 changes of year besides the two dates, so fewer than 201 labels means
            // that at least one year was dropped.
            EXPECT_LT(texts.size(), 2u + 199);
        }
        for (size_t i = 0; i < marks.size(); ++i)
            for (size_t j = i + 1; j < marks.size(); ++j) {
                // Works out the stretch a label covers. With a width of 40 at x 100 it is 100 to
                // 140 for start, 60 to 100 for end and 80 to 120 otherwise.
                auto span = [](const AxisLabel& l) {
                    const double w = TextWidth(l.text, 11);
                    const double from = l.anchor == "start" ? l.x : l.anchor == "end" ? l.x - w : l.x - w / 2;
                    return std::pair{from, from + w};
                };
                const auto [a0, a1] = span(marks[i]);
                const auto [b0, b1] = span(marks[j]);
                // Labels may touch but not overlap. Every pair is compared, since years come after
                // both dates in the list and neighbours there need not be neighbours on the axis.
                EXPECT_TRUE(a1 <= b0 || b1 <= a0) << marks[i].text << " meets " << marks[j].text;
            }
    }
}

TEST(Pictures, HotRangeHeatMapRankingAndPatternsCarryTheReportsNumbers) {
    const PositionHistory history = drawings::RandomHistory(400, 21);
    const PictureCaption caption = Caption("pick4.dmg", 1, 400);

    const HotRange hot = ComputeHotRange(history);
    const XmlElement hotSvg = Parse(HotRangeSvg(hot, false, caption));
    const auto hotPanels = hotSvg.FindAll("g", "class", "position");
    ASSERT_EQ(hotPanels.size(), 4u);
    for (size_t p = 0; p < 4; ++p) {
        const auto bars = hotPanels[p]->FindAll("rect", "class", "bar");
        ASSERT_EQ(bars.size(), 10u);
        ExpectTitled(bars, "data-since", "hot range");
        // One slot for each of the five due numbers. A slot that no bar claims stays 0 and makes
        // the comparison below fail.
        std::vector<int> due(5);
        for (const XmlElement* bar : bars) {
            const int n = static_cast<int>(Whole(*bar, "data-number"));
            const HotRangeCounts& c = hot.counts[p][static_cast<size_t>((n + 9) % 10)];
            EXPECT_EQ(Whole(*bar, "data-since"), c.drawsSince);
            EXPECT_EQ(Whole(*bar, "data-gap"), c.expectedGap);
            EXPECT_EQ(Whole(*bar, "data-hits"), c.hits);
            // A data-due of 0 means the number is not on the list. The list writes the number 0 as
            // 10, so a bar for 0 with rank 3 puts 10 into due[2].
            if (const auto rank = Whole(*bar, "data-due")) due[static_cast<size_t>(rank - 1)] = n == 0 ? 10 : n;
        }
        EXPECT_EQ(due, hot.lists[p]) << "the due numbers, nearest first";
    }

    const TriplesMatrix matrix = ComputeTriples(TallyDrawings(history), 7);
    const XmlElement heat = Parse(PairsHeatMapSvg(matrix, caption));
    const auto cells = heat.FindAll("rect", "class", "cell");
    ASSERT_EQ(cells.size(), 100u);
    ExpectTitled(cells, "data-count", "heat map");
    // A hundred cells could still contain one twice and miss another. A hundred different pairs of
    // coordinates show that the grid is complete.
    std::set<std::pair<int, int>> seen;
    for (const XmlElement* cell : cells) {
        const auto pair = static_cast<size_t>(Whole(*cell, "data-pair")),
                   third = static_cast<size_t>(Whole(*cell, "data-third"));
        seen.insert({static_cast<int>(pair), static_cast<int>(third)});
        EXPECT_EQ(Whole(*cell, "data-count"), matrix.counts[pair][third]);
    }
    EXPECT_EQ(seen.size(), 100u);

    const auto entries = RankEntries(ComputeRanking(history));
    const XmlElement ranking = Parse(RankingSvg(entries, caption));
    const auto bars = ranking.FindAll("rect", "class", "bar");
    ASSERT_EQ(bars.size(), 40u);
    ExpectTitled(bars, "data-hits", "ranking");
    // Bars and entries are compared by index, so the picture has to keep the order of the ranking
    // as well as its figures.
    for (size_t i = 0; i < 40; ++i) {
        EXPECT_EQ(Whole(*bars[i], "data-value"), entries[i].value);
        EXPECT_EQ(Whole(*bars[i], "data-rank"), entries[i].rank);
        EXPECT_EQ(Whole(*bars[i], "data-hits"), entries[i].hits);
    }

    const Patterns patterns = ComputePatterns(history);
    const XmlElement patternsSvg = Parse(PatternsSvg(patterns, caption));
    const auto panels = patternsSvg.FindAll("g", "class", "pattern");
    ASSERT_EQ(panels.size(), patterns.tables.size());
    for (size_t t = 0; t < panels.size(); ++t) {
        const PatternTable& table = patterns.tables[t];
        // Panels are matched to tables by index, so the key is checked first to show that the
        // right two are being compared.
        EXPECT_EQ(panels[t]->attributes.at("data-table"), table.key);
        const auto classBars = panels[t]->FindAll("rect", "class", "bar");
        ASSERT_EQ(classBars.size(), table.classes.size()) << table.key;
        ExpectTitled(classBars, "data-hits", table.key);
        for (size_t i = 0; i < classBars.size(); ++i) {
            EXPECT_EQ(classBars[i]->attributes.at("data-class"), table.classes[i].label);
            EXPECT_EQ(Whole(*classBars[i], "data-hits"), table.classes[i].count);
            EXPECT_EQ(Whole(*classBars[i], "data-since"), table.classes[i].since);
        }
        // Unlike the master chart, every class has a line of its own, because classes cover
        // different numbers of combinations and so expect different counts.
        EXPECT_EQ(panels[t]->FindAll("line", "class", "expected").size(), table.classes.size()) << table.key;
    }
}

TEST(Pictures, TimelineOfOneNumber) {
    const PositionHistory history = History({"705", "170", "007", "123"});
    const XmlElement svg =
        Parse(NumberTimelineSvg(history, 7, std::vector<int>{2023, 2023, 2024, 2024}, Caption("p3.dmg", 1, 4)));
    EXPECT_EQ(TitleOf(svg), "TIMELINE OF 7: P3.DMG, RECORDS 1 TO 4 (01/01/24 TO 01/10/24)");
    const auto rows = svg.FindAll("path", "class", "hits");
    ASSERT_EQ(rows.size(), 4u) << "A, B, C and any position in a three-number game";
    ExpectTitled(rows, "data-hits", "timeline");
    // 7 is in A in record 1, in B in record 2 and in C in record 3. The last row takes all three,
    // and of the four drawings one comes after the latest hit, so its since is 1.
    const std::int64_t hits[] = {1, 1, 1, 3};
    const std::int64_t since[] = {3, 2, 1, 1};
    for (size_t r = 0; r < 4; ++r) {
        EXPECT_EQ(Whole(*rows[r], "data-hits"), hits[r]) << r;
        EXPECT_EQ(Whole(*rows[r], "data-since"), since[r]) << r;
    }
    // Four drawings leave no room for the year between the dates.
    EXPECT_EQ(AxisLabels(svg).size(), 2u);
}

TEST(Pictures, AnyFileNameMakesAWellFormedPicture) {
    const PositionHistory history = History({"123"});
    // Covers both kinds of difficult character. The ampersand, the angle bracket and the quote are
    // legal in a title once escaped and must come back unchanged, while the control character and
    // the byte that is not valid UTF-8 are each replaced by a question mark. The name is also put
    // into capitals.
    const std::string svg = MasterChartSvg(ComputeMasterChart(history), true, Caption("a&b<\"c\x01\xff.dmg", 1, 1));
    EXPECT_EQ(TitleOf(Parse(svg)), "MASTER CHART: A&B<\"C??.DMG, RECORDS 1 TO 1 (01/01/24 TO 01/10/24)");
}
}  // namespace
