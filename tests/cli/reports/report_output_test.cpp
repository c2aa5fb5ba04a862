// The numbers of report --format csv and json against the compute functions, and the pictures.
#include <gtest/gtest.h>

#include <charconv>
#include <map>

#include "analysis/breakdown.h"
#include "analysis/consecutive_hits.h"
#include "analysis/hot_range.h"
#include "analysis/master_chart.h"
#include "analysis/number_pairing.h"
#include "analysis/number_shadowing.h"
#include "analysis/patterns.h"
#include "analysis/quads.h"
#include "analysis/ranking.h"
#include "analysis/skip_trace.h"
#include "analysis/source_analysis.h"
#include "analysis/triples.h"
#include "cli/cli_fixture.h"
#include "cli/reports/report_input.h"
#include "console/text.h"
#include "support/mini_json.h"
#include "support/mini_xml.h"

namespace {
// Each data row of a CSV as column name -> field.
std::vector<std::map<std::string, std::string>> Records(const std::string& csv) {
    // The first row gives the column names, and the loop starts at the second, so a CSV with a
    // heading alone gives an empty list.
    const auto rows = CsvRows(csv);
    std::vector<std::map<std::string, std::string>> records;
    for (size_t r = 1; r < rows.size(); ++r) {
        // A wrong width fails without stopping, since an ASSERT can't be used in a function that
        // returns a value. The two bounds in the loop below then keep a short or long row from
        // being read past its end.
        EXPECT_EQ(rows[r].size(), rows[0].size()) << "row " << r;
        auto& record = records.emplace_back();
        for (size_t c = 0; c < rows[0].size() && c < rows[r].size(); ++c) record[rows[0][c]] = rows[r][c];
    }
    return records;
}

// stoll throws on an empty field, which fails the test, so a column that may be empty has to be
// tested for that before it comes here.
std::int64_t Whole(const std::string& text) { return std::stoll(text); }

// Reads straight to the nearest float, whatever the locale, so a field written with enough digits
// gives back the very value that was computed and the tests can compare with EXPECT_EQ. Text that
// isn't a number gives 0.
float Float(const std::string& text) {
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The number's index (1..10) from the number a row names.
size_t IndexOf(const std::string& number) { return static_cast<size_t>(number == "0" ? 9 : Whole(number) - 1); }

// A test app holding game.dmg with sixty drawings. Csv and History both keep to records 11 to 50
// unless told otherwise, so the command line and the compute functions work on the same 40
// drawings.
struct Game {
    Game() { UseGame(app, SixtyDrawings()); }
    // Takes the report's name first and then its own options, runs the report as CSV and gives its
    // rows by column name.
    std::vector<std::map<std::string, std::string>> Csv(std::vector<std::string> args) {
        // Nine arguments go in front, which moves the bare report name to index 9, where the next
        // line removes it. {"pairs", "--target", "7"} becomes report pairs game.dmg --first 11
        // --last 50 --format csv --target 7.
        args.insert(args.begin(), {"report", args[0], "game.dmg", "--first", "11", "--last", "50", "--format", "csv"});
        args.erase(args.begin() + 9);
        const CliRun run = Cli(app, args);
        EXPECT_EQ(run.status, 0) << run.err;
        return Records(run.out);
    }
    // Loads the range from the file without going through the command line. An earlier first
    // record is for the reports that look at drawings before the range.
    PositionHistory History(std::int32_t first = 11) const {
        return LoadPositionHistory(app.folder.path, "game.dmg", first, 50);
    }
    TestApp app;
};
}  // namespace

// Each block runs one compute function and one CSV report over the same records and compares them
// field by field. The row count is asserted first, because the lookups that follow would otherwise
// pass on an empty table or read beyond a short one.
TEST(ReportNumbers, CsvHoldsTheComputedNumbers) {
    Game game;
    {
        const MasterChartStats stats = ComputeMasterChart(game.History());
        const auto rows = game.Csv({"master-chart"});
        // Ten numbers for each of A to D and for the summary.
        ASSERT_EQ(rows.size(), 50u);
        for (const auto& row : rows) {
            const auto& p = row.at("position");
            // A letter becomes a page by its distance from 'A', so the pages of the four positions
            // must stay first in ChartPage and in that order.
            const ChartPage page = p == "summary" ? ChartPage::summary : static_cast<ChartPage>(p[0] - 'A');
            // MakeChartRow takes the number as 1 to 10, with 10 for the digit 0: IndexOf gives 9
            // for "0", and one more makes 10.
            const ChartRow expected = MakeChartRow(stats, page, static_cast<int>(IndexOf(row.at("number"))) + 1);
            EXPECT_EQ(Whole(row.at("hits")), expected.hits) << p << row.at("number");
            EXPECT_EQ(Float(row.at("hit_percent")), expected.hitPercent);
            EXPECT_EQ(Whole(row.at("misses")), expected.misses);
            EXPECT_EQ(Float(row.at("frequency")), expected.frequency);
            EXPECT_EQ(Whole(row.at("since")), expected.since);
            EXPECT_EQ(Whole(row.at("low")), expected.low);
            EXPECT_EQ(Whole(row.at("high")), expected.high);
            std::string status(expected.status);
            // The chart's status is padded in front and the CSV's isn't. The status must hold
            // something besides spaces, as substr throws when nothing is found.
            EXPECT_EQ(row.at("status"), status.substr(status.find_first_not_of(' ')));
        }
    }
    {
        const NumberPairing pairing = ComputeNumberPairing(TallyDrawings(game.History()), 7);
        const auto rows = game.Csv({"pairs", "--target", "7"});
        ASSERT_EQ(rows.size(), 10u);
        for (const auto& row : rows) {
            // The pairing arrays are indexed by the digit itself, so 0 is at index 0 here, not at
            // 9 as in the master chart.
            const auto v = static_cast<size_t>(Whole(row.at("number")));
            EXPECT_EQ(Whole(row.at("singled")), pairing.paired[v]);
            EXPECT_EQ(Whole(row.at("doubled")), pairing.doubled[v]);
            EXPECT_EQ(Whole(row.at("tripled")), pairing.tripled[v]);
            // The column's letters are the two indices, A as 0 to D as 3: a_c is [0][2] and d_b is
            // [3][1]. One sample from each side of the diagonal can show indices that were
            // swapped.
            EXPECT_EQ(Whole(row.at("a_c")), pairing.companion[0][2][v]);
            EXPECT_EQ(Whole(row.at("d_b")), pairing.companion[3][1][v]);
        }
    }
    {
        const TriplesMatrix matrix = ComputeTriples(TallyDrawings(game.History()), 4);
        const auto rows = game.Csv({"triples", "--target", "4"});
        ASSERT_EQ(rows.size(), 100u);
        for (const auto& row : rows)
            EXPECT_EQ(
                Whole(row.at("drawings")),
                matrix.counts[static_cast<size_t>(Whole(row.at("pair")))][static_cast<size_t>(Whole(row.at("third")))]);
    }
    {
        const std::vector<QuadEntry> quads = ComputeQuads(game.History());
        const auto rows = game.Csv({"quads"});
        // Rows are matched to entries by index, so the report must keep the order of ComputeQuads.
        // The check for an empty list keeps the loop from passing with nothing compared.
        ASSERT_EQ(rows.size(), quads.size());
        ASSERT_FALSE(quads.empty());
        for (size_t i = 0; i < quads.size(); ++i) {
            for (size_t k = 0; k < 4; ++k)
                EXPECT_EQ(Whole(rows[i].at("number_" + std::to_string(k + 1))), quads[i].numbers[k]);
            EXPECT_EQ(Whole(rows[i].at("drawings")), quads[i].count);
        }
    }
    {
        const BreakdownStats stats = ComputeBreakdown(game.History());
        const auto rows = game.Csv({"breakdown"});
        ASSERT_EQ(rows.size(), 5u);
        for (int c = 0; c < breakdownColumns; ++c) {
            const BreakdownFigures f = MakeBreakdownFigures(stats, c);
            // The rows come in column order, with the figures for all positions together in the
            // last one, rows[4].
            const auto& row = rows[static_cast<size_t>(c)];
            EXPECT_EQ(Whole(row.at("even")), f.even);
            EXPECT_EQ(Float(row.at("even_percent")), f.evenPercent);
            EXPECT_EQ(Whole(row.at("odd")), f.odd);
            EXPECT_EQ(Float(row.at("average")), f.average);
        }
        EXPECT_EQ(rows[4].at("position"), "all");
    }
    {
        const auto entries = RankEntries(ComputeRanking(game.History()));
        const auto rows = game.Csv({"ranking"});
        ASSERT_EQ(rows.size(), entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(Whole(rows[i].at("rank")), entries[i].rank);
            EXPECT_EQ(Whole(rows[i].at("number")), entries[i].value);
            EXPECT_EQ(rows[i].at("position"), std::string(1, static_cast<char>('A' + entries[i].position)));
            EXPECT_EQ(Whole(rows[i].at("hits")), entries[i].hits);
        }
    }
    {
        const PositionHistory history = game.History();
        // The mode here and the --mode b of the next line must name the same position.
        const SkipTrace trace = ComputeSkipTrace(history, TraceMode::positionB);
        const auto rows = game.Csv({"skip-trace", "--mode", "b"});
        ASSERT_EQ(rows.size(), 10u);
        for (const auto& row : rows) {
            const size_t index = IndexOf(row.at("number"));
            const NumberTrace& number = trace.numbers[index];
            std::string skips;
            // Builds the field as the CSV writes it, the skips joined by single spaces: 3, 0 and 5
            // give "3 0 5". Skips takes the number as 1 to 10, hence the index plus one.
            for (std::int32_t skip : trace.Skips(static_cast<int>(index) + 1, 0, number.hits))
                skips += (skips.empty() ? "" : " ") + std::to_string(skip);
            EXPECT_EQ(row.at("skips"), skips);
            EXPECT_EQ(Whole(row.at("hits")), number.hits);
            // A number with no hit in the range has no last hit and no average, so both fields are
            // empty. Joining the two strings tests both at once, where Whole would throw.
            if (number.Hit()) {
                EXPECT_EQ(Whole(row.at("since")), number.last);
                EXPECT_EQ(Float(row.at("average")), number.average);
            } else {
                EXPECT_EQ(row.at("since") + row.at("average"), "");
            }
        }
    }
    {
        const HotRange hot = ComputeHotRange(game.History());
        const auto rows = game.Csv({"hot-range"});
        ASSERT_EQ(rows.size(), 40u);
        // Rebuilds each position's list from the place column, to compare it with the lists that
        // ComputeHotRange made.
        std::map<std::string, std::vector<int>> lists;
        for (const auto& row : rows) {
            const HotRangeCounts& c =
                hot.counts[static_cast<size_t>(row.at("position")[0] - 'A')][IndexOf(row.at("number"))];
            EXPECT_EQ(Whole(row.at("hits")), c.hits);
            EXPECT_EQ(Whole(row.at("expected_gap")), c.expectedGap);
            EXPECT_EQ(Whole(row.at("draws_since")), c.drawsSince);
            if (!row.at("place").empty()) {
                auto& list = lists[row.at("position")];
                // Rows don't come in order of place, so the list grows to the highest place seen.
                // If place 3 comes first the list gets three slots, and places 1 and 2 fill theirs
                // later. A place that no row names stays 0, which no number from 1 to 10 equals.
                list.resize(std::max<size_t>(list.size(), static_cast<size_t>(Whole(row.at("place")))));
                list[static_cast<size_t>(Whole(row.at("place")) - 1)] = static_cast<int>(IndexOf(row.at("number"))) + 1;
            }
        }
        // Indexing the map makes an empty list for a position where no row has a place, so that
        // case is compared too.
        for (size_t p = 0; p < 4; ++p) EXPECT_EQ(lists[std::string(1, static_cast<char>('A' + p))], hot.lists[p]);
    }
    {
        const ConsecutiveCounts counts = CountConsecutiveHits(game.History());
        const auto rows = game.Csv({"consecutive-hits"});
        ASSERT_EQ(rows.size(), 10u);
        for (const auto& row : rows) {
            const size_t n = IndexOf(row.at("number"));
            // The first and last positions stand for the four, and the total is checked beside
            // them.
            EXPECT_EQ(Whole(row.at("a")), counts.repeats[0][n]);
            EXPECT_EQ(Whole(row.at("d")), counts.repeats[3][n]);
            EXPECT_EQ(Whole(row.at("total")), counts.total[n]);
        }
    }
    {
        // From the record before the range, which is the BEFORE neighbour of its first drawing.
        const ShadowingStats stats = ComputeShadowing(game.History(10), 11);
        const auto rows = game.Csv({"shadowing", "--target", "3"});
        ASSERT_EQ(rows.size(), 40u);
        for (const auto& row : rows) {
            const auto p = static_cast<size_t>(row.at("position")[0] - 'A');
            const auto v = static_cast<size_t>(Whole(row.at("number")));
            // The target 3 picks the entry of byTarget, and must match the --target given above.
            EXPECT_EQ(Whole(row.at("before")), stats.byTarget[3].before[p][v]);
            EXPECT_EQ(Whole(row.at("after")), stats.byTarget[3].after[p][v]);
        }
    }
    {
        // The same choice as the command's: 2 to 6 back, for records 11 to 50. The history is
        // loaded from record 1 so that the drawings before record 11 are there to look back on.
        const SourceScan scan{2, 6, 11, 50};
        const SourceSummary summary = SummariseSources(game.History(1), scan);
        const auto rows = game.Csv({"source-analysis", "--back", "2-6"});
        // One row for each of 2, 3, 4, 5 and 6 back.
        ASSERT_EQ(rows.size(), 5u);
        for (const auto& row : rows) {
            const SourceRow expected = MakeSourceRow(summary, static_cast<std::int32_t>(Whole(row.at("back"))));
            EXPECT_EQ(Whole(row.at("total")), expected.total);
            EXPECT_EQ(Float(row.at("average")), expected.average);
            EXPECT_EQ(Float(row.at("percent")), expected.percent);
            // The place counts from 1, and the entry at place - 1 in the ranking must be the
            // distance this row is about.
            EXPECT_EQ(summary.mostToLeast[static_cast<size_t>(Whole(row.at("place")) - 1)], expected.back);
        }
    }
}

// Goes through each report that Reports() lists, so a report added there is tested here without a
// change. The CSV is the reference for the JSON's keys, their order and their values.
TEST(ReportNumbers, JsonIsOneDocumentWithTheRowsOfTheCsv) {
    Game game;
    for (const ReportInfo& info : Reports()) {
        const std::vector<std::string> args = {
            "report", std::string(info.name), "game.dmg", "--first", "11", "--last", "50", "--format"};
        auto with = [&](std::string format) {
            auto all = args;
            all.push_back(format);
            return Cli(game.app, all);
        };
        const CliRun csv = with("csv"), json = with("json");
        ASSERT_EQ(json.status, 0) << info.name << json.err;
        const JsonValue document = JsonReader::Read(json.out);
        EXPECT_EQ(document["report"].text, info.name);
        EXPECT_EQ(document["file"].text, "game.dmg");
        EXPECT_EQ(document["first_record"].text, "11");
        EXPECT_EQ(document["last_record"].text, "50");
        const auto rows = CsvRows(csv.out);
        const auto& items = document["rows"].items;
        // The CSV has one row more, its heading. This check and the one on the member count make
        // the indexing below valid.
        ASSERT_EQ(items.size() + 1, rows.size()) << info.name;
        for (size_t r = 0; r < items.size(); ++r) {
            ASSERT_EQ(items[r].members.size(), rows[0].size()) << info.name;
            for (size_t c = 0; c < rows[0].size(); ++c) {
                // Members are compared by index, so the keys must stand in the order of the CSV's
                // columns.
                const auto& [key, value] = items[r].members[c];
                EXPECT_EQ(key, rows[0][c]) << info.name;
                // A list in JSON is one field in the CSV. Its items are joined by spaces, so [3,
                // 0, 5] is compared as "3 0 5", while a plain value has no items and keeps its own
                // text.
                std::string text = value.text;
                for (const JsonValue& item : value.items) text += (text.empty() ? "" : " ") + item.text;
                EXPECT_EQ(text, rows[r + 1][c]) << info.name << " row " << r << " " << key;
            }
        }
    }
}

TEST(ReportPictures, MasterChartHasABarForEachNumberAndPosition) {
    Game game;
    std::vector<Record> three = SixtyDrawings();
    // Without a number in D the drawings are of three numbers, and the picture must then have
    // three positions.
    for (Record& record : three) record.posD = noNumberMark;
    // The name holds characters that XML reserves, so the title reads back whole only if the
    // picture escapes them.
    game.app.WriteRecords("three & <more>.dmg", three);
    const MasterChartStats stats = ComputeMasterChart(game.History());
    const struct {
        std::string file;
        size_t positions;
    } cases[] = {{"game.dmg", 4}, {"three & <more>.dmg", 3}};
    for (const auto& c : cases) {
        const CliRun run =
            Cli(game.app, {"report", "master-chart", c.file, "--first", "11", "--last", "50", "--format", "svg"});
        ASSERT_EQ(run.status, 0) << run.err;
        const XmlElement svg = XmlReader::Read(run.out);
        EXPECT_EQ(svg.name, "svg");
        const std::string title = svg.FindAll("title").at(0)->text;
        EXPECT_TRUE(Contains(title, UpperCase(c.file))) << title;
        EXPECT_TRUE(Contains(title, "RECORDS 11 TO 50")) << title;
        const auto positions = svg.FindAll("g", "class", "position");
        ASSERT_EQ(positions.size(), c.positions);
        for (size_t p = 0; p < positions.size(); ++p) {
            const auto bars = positions[p]->FindAll("rect", "class", "bar");
            ASSERT_EQ(bars.size(), 10u) << p;
            EXPECT_EQ(positions[p]->FindAll("line", "class", "expected").size(), 1u);
            // The computed chart is of game.dmg alone, so only that picture's hits are compared
            // with it. The bars must run in the chart's own order of numbers.
            if (c.positions == 4) {
                for (size_t n = 0; n < 10; ++n)
                    EXPECT_EQ(Whole(bars[n]->attributes.at("data-hits")), stats.positions[p][n].hits) << p << n;
            }
        }
    }
}

TEST(ReportPictures, SkipTraceHitMapHasTenRowsAPosition) {
    Game game;
    // The last 40 of sixty records are 21 to 60, as 60 - 40 + 1 is 21. The title and the history
    // below use that range.
    const CliRun run = Cli(game.app, {"report", "skip-trace", "game.dmg", "--recent", "40", "--format", "svg"});
    ASSERT_EQ(run.status, 0) << run.err;
    const XmlElement svg = XmlReader::Read(run.out);
    EXPECT_TRUE(Contains(svg.FindAll("title").at(0)->text, "GAME.DMG, RECORDS 21 TO 60"));
    const auto blocks = svg.FindAll("g", "class", "position");
    ASSERT_EQ(blocks.size(), 5u);  // A to D and the summary
    const PositionHistory history = LoadPositionHistory(game.app.folder.path, "game.dmg", 21, 60);
    for (size_t b = 0; b < blocks.size(); ++b) {
        // The block's index is taken as the trace mode, so the blocks must be drawn in the order
        // of TraceMode.
        const SkipTrace trace = ComputeSkipTrace(history, static_cast<TraceMode>(b));
        const auto rows = blocks[b]->FindAll("path", "class", "hits");
        ASSERT_EQ(rows.size(), 10u);
        for (size_t n = 0; n < 10; ++n) EXPECT_EQ(Whole(rows[n]->attributes.at("data-hits")), trace.numbers[n].hits);
    }

    // One drawing more than the limit is refused with a message. The same file cut to exactly
    // 10000 by --recent is accepted at the end, which tests both sides of the limit.
    game.app.WriteRecords("long.dmg", std::vector<Record>(10'001, Drawing("01/01/24", '1', '2', '3', '4')));
    const CliRun refused = Cli(game.app, {"report", "skip-trace", "long.dmg", "--format", "svg"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err,
              "quorvane: long.dmg: a hit map shows at most 10000 drawings; choose a shorter range "
              "(--recent 10000)\n");
    EXPECT_EQ(Cli(game.app, {"report", "skip-trace", "long.dmg", "--recent", "10000", "--format", "svg"}).status, 0);
}

namespace {
// The picture a run of report writes, parsed.
XmlElement Picture(const TestApp& app, std::vector<std::string> args) {
    // The file name goes in right after the report's name, which must still be first at this
    // point, so "report" is put in front only afterwards. {"pairs", "--target", "4"} becomes
    // report pairs game.dmg --target 4, followed by the range and format.
    args.insert(args.begin() + 1, "game.dmg");
    args.insert(args.begin(), "report");
    for (const char* more : {"--first", "11", "--last", "50", "--format", "svg"}) args.emplace_back(more);
    const CliRun run = Cli(app, args);
    EXPECT_EQ(run.status, 0) << run.err;
    const XmlElement svg = XmlReader::Read(run.out);
    EXPECT_EQ(svg.name, "svg");
    // The dates belong to the range's first and last records: the 11th day of 2024, and the 50th,
    // which is 31 days of January and 19 of February.
    EXPECT_TRUE(Contains(svg.FindAll("title").at(0)->text, "GAME.DMG, RECORDS 11 TO 50 (01/11/24 TO 02/19/24)"))
        << svg.FindAll("title").at(0)->text;
    return svg;
}

// A mark without the attribute throws and so fails the test. The result refers into the parsed
// picture, so the picture must be kept in a variable while its marks are read.
const std::string& At(const XmlElement* element, const std::string& name) { return element->attributes.at(name); }
}  // namespace

// Each picture holds in its marks the numbers of the report's own table.
TEST(ReportPictures, MarksHoldTheNumbersOfTheReportsTable) {
    Game game;
    {
        const auto rows = game.Csv({"hot-range"});
        const XmlElement svg = Picture(game.app, {"hot-range"});
        const auto bars = svg.FindAll("rect", "class", "bar");
        ASSERT_EQ(bars.size(), rows.size());
        // Bar i is compared with row i, so the picture must draw its bars in the order of the
        // table.
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(At(bars[i], "data-number"), rows[i].at("number")) << i;
            EXPECT_EQ(At(bars[i], "data-hits"), rows[i].at("hits")) << i;
            EXPECT_EQ(At(bars[i], "data-gap"), rows[i].at("expected_gap")) << i;
            EXPECT_EQ(At(bars[i], "data-since"), rows[i].at("draws_since")) << i;
            // A number with no place has an empty field in the CSV and 0 in the picture.
            EXPECT_EQ(At(bars[i], "data-due"), rows[i].at("place").empty() ? "0" : rows[i].at("place")) << i;
        }
    }
    {
        const auto rows = game.Csv({"ranking"});
        const XmlElement svg = Picture(game.app, {"ranking"});
        const auto bars = svg.FindAll("rect", "class", "bar");
        ASSERT_EQ(bars.size(), rows.size());
        // The attributes are named after the columns, except that the number is held in
        // data-value.
        for (size_t i = 0; i < rows.size(); ++i)
            for (const char* column : {"rank", "number", "position", "hits"})
                EXPECT_EQ(At(bars[i], std::string("data-") + (column == std::string("number") ? "value" : column)),
                          rows[i].at(column))
                    << i << column;
    }
    {
        const auto rows = game.Csv({"patterns"});
        const XmlElement svg = Picture(game.app, {"patterns"});
        const auto tables = svg.FindAll("g", "class", "pattern");
        ASSERT_EQ(svg.FindAll("rect", "class", "bar").size(), rows.size());
        // Runs on from one table to the next, because the CSV lists the classes of all the tables
        // in one sequence. The check after the loops shows that no row was left over.
        size_t row = 0;
        for (const XmlElement* table : tables)
            for (const XmlElement* bar : table->FindAll("rect", "class", "bar")) {
                ASSERT_LT(row, rows.size());
                EXPECT_EQ(At(table, "data-table"), rows[row].at("table"));
                EXPECT_EQ(At(bar, "data-class"), rows[row].at("class"));
                EXPECT_EQ(At(bar, "data-hits"), rows[row].at("hits"));
                EXPECT_EQ(At(bar, "data-since"), rows[row].at("since"));
                // The two texts may be rounded differently. Rounding to one decimal moves a value
                // by 0.05 at most.
                EXPECT_NEAR(std::stod(At(bar, "data-expected")), std::stod(rows[row].at("expected")), 0.05);
                ++row;
            }
        EXPECT_EQ(row, rows.size());
    }
    // pairs and triples draw the triples table: one map for the target, or one a target in the
    // printout's order.
    for (const char* report : {"pairs", "triples"})
        for (const std::vector<std::string>& choice : {std::vector<std::string>{"--target", "4"}, {}}) {
            std::vector<std::string> args = {report};
            args.insert(args.end(), choice.begin(), choice.end());
            // The reference is the triples CSV for pairs as well, since the CSV of pairs has other
            // columns than the picture shows.
            std::vector<std::string> csvArgs = {"triples"};
            csvArgs.insert(csvArgs.end(), choice.begin(), choice.end());
            const auto rows = game.Csv(csvArgs);
            const XmlElement svg = Picture(game.app, args);
            const auto maps = svg.FindAll("g", "class", "heat-map");
            ASSERT_EQ(maps.size(), choice.empty() ? 10u : 1u) << report;
            // Counts across all the maps, so with no target chosen the ten maps must follow the
            // order of targets in the CSV.
            size_t row = 0;
            for (const XmlElement* map : maps)
                for (const XmlElement* cell : map->FindAll("rect", "class", "cell")) {
                    ASSERT_LT(row, rows.size());
                    EXPECT_EQ(At(map, "data-target"), rows[row].at("target"));
                    EXPECT_EQ(At(cell, "data-pair"), rows[row].at("pair"));
                    EXPECT_EQ(At(cell, "data-third"), rows[row].at("third"));
                    EXPECT_EQ(At(cell, "data-count"), rows[row].at("drawings"));
                    ++row;
                }
            EXPECT_EQ(row, rows.size()) << report;
        }
}

// The hit map's axis names the range's first and last dates and each new year where it fits,
// read from the records' own dates.
TEST(ReportPictures, SkipTraceAxisShowsTheDatesAndYears) {
    TestApp app;
    std::vector<Record> records;
    for (int i = 0; i < 400; ++i) {
        // Each month is given 28 days, so every date exists. Record 337 (i = 336) is 01/01/25, the
        // first of the new year, and the last (i = 399) is month 1 + 14 % 12 = 3, day 1 + 7 = 8:
        // 03/08/25.
        const int month = 1 + (i / 28) % 12, day = 1 + i % 28, year = 24 + i / (28 * 12);
        records.push_back(Drawing(DrawingDate(month, day, std::to_string(year)), '1', '2', '3', '4'));
    }
    app.WriteRecords("years.dmg", records);
    // One mode draws one map, so the labels found are those of a single axis.
    const CliRun run = Cli(app, {"report", "skip-trace", "years.dmg", "--mode", "a", "--format", "svg"});
    ASSERT_EQ(run.status, 0) << run.err;
    const XmlElement svg = XmlReader::Read(run.out);
    std::vector<std::string> dates, years;
    for (const XmlElement* text : svg.FindAll("text", "class", "date")) dates.push_back(text->text);
    for (const XmlElement* text : svg.FindAll("text", "class", "year")) years.push_back(text->text);
    EXPECT_EQ(dates, (std::vector<std::string>{"01/01/24", "03/08/25"}));
    // Only a year that begins inside the range gets a label, so 2024, where the range starts, has
    // none.
    EXPECT_EQ(years, std::vector<std::string>{"2025"});
}

TEST(PatternsReport, TextCsvAndJsonHoldTheComputedPatterns) {
    Game game;
    std::vector<Record> three = SixtyDrawings();
    for (Record& record : three) record.posD = noNumberMark;
    game.app.WriteRecords("three.dmg", three);
    for (const char* file : {"game.dmg", "three.dmg"}) {
        // The same patterns serve as the reference for the CSV, the JSON and the text, once for
        // four numbers and once for three.
        const Patterns patterns = ComputePatterns(LoadPositionHistory(game.app.folder.path, file, 11, 50));
        const CliRun csv =
            Cli(game.app, {"report", "patterns", file, "--first", "11", "--last", "50", "--format", "csv"});
        ASSERT_EQ(csv.status, 0) << csv.err;
        const auto rows = Records(csv.out);
        size_t row = 0;
        for (const PatternTable& table : patterns.tables)
            for (const PatternClass& c : table.classes) {
                ASSERT_LT(row, rows.size()) << file;
                EXPECT_EQ(rows[row].at("table"), table.key);
                EXPECT_EQ(rows[row].at("class"), c.label);
                EXPECT_EQ(Whole(rows[row].at("combinations")), c.combinations);
                EXPECT_EQ(Whole(rows[row].at("hits")), c.count);
                // The computed value is narrowed to float because Float reads the field as one;
                // otherwise the lost digits would make them differ.
                EXPECT_EQ(Float(rows[row].at("expected")), static_cast<float>(c.expected));
                EXPECT_EQ(Whole(rows[row].at("since")), c.since);
                ++row;
            }
        EXPECT_EQ(row, rows.size()) << file;
        // Three pairs of positions for three numbers, six for four.
        EXPECT_EQ(patterns.tables.size(), std::string(file) == "three.dmg" ? 8u : 11u);

        const JsonValue json = JsonReader::Read(
            Cli(game.app, {"report", "patterns", file, "--first", "11", "--last", "50", "--format", "json"}).out);
        EXPECT_EQ(json["numbers"].text, std::to_string(patterns.numbers));
        // Records 11 to 50 are 40 drawings, and each is counted.
        EXPECT_EQ(json["counted"].text, "40");

        // The report is found by the beginning of its name, and the text format is what comes
        // without --format.
        const CliRun text = Cli(game.app, {"report", "pat", file, "--first", "11", "--last", "50"});
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(text.out, [&] {
            std::string lines;
            // The printout marks the end of a page with a line holding only a form feed. The text
            // on the command line leaves those lines out and ends each other line with a newline.
            for (const std::string& line : PatternsPrintout(patterns, file, 11, 50))
                if (line != "\f") lines += line + "\n";
            return lines;
        }());
    }
}

// Plain text is the printout without a page's padding and without form feeds: the same lines
// of text in the same order, an empty line only where the page has one among its lines or
// where a page ends.
TEST(PlainFormat, IsThePrintoutWithoutItsPagePadding) {
    Game game;
    auto run = [&](const ReportInfo& info, const char* format) {
        // No range is given here, so each report runs over its default records, the same for both
        // formats.
        const CliRun result = Cli(game.app, {"report", std::string(info.name), "game.dmg", "--format", format});
        EXPECT_EQ(result.status, 0) << info.name << result.err;
        return result.out;
    };
    // Drops the empty lines, so that the texts are compared by their written lines and order while
    // the padding is free to differ.
    auto textLines = [](const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
        return lines;
    };
    for (const ReportInfo& info : Reports()) {
        const std::string text = run(info, "text"), plain = run(info, "plain");
        EXPECT_EQ(textLines(plain), textLines(text)) << info.name;
        EXPECT_FALSE(Contains(plain, "\f")) << info.name;
        // Exactly one newline at the end, so no padding of the last page is left.
        EXPECT_TRUE(plain.ends_with("\n") && !plain.ends_with("\n\n")) << info.name;
    }
    // One page: the text less the empty lines that fill it.
    const std::string text = Cli(game.app, {"report", "breakdown", "game.dmg"}).out;
    const std::string plain = Cli(game.app, {"report", "breakdown", "game.dmg", "--format", "plain"}).out;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 63);
    // With a single page the padding is all at the end. Cutting the text after its last written
    // character and putting one newline back must give the plain output, empty lines within the
    // page included: 9 lines remain of 63.
    EXPECT_EQ(plain, text.substr(0, text.find_last_not_of('\n') + 1) + "\n");
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 9);
}
