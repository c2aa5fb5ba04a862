/*
 * Builds one complete HTML page from a range of drawings, section by section, each with an SVG
 * picture followed by the figures behind it. Page collects the markup in a single string, and
 * DashboardHtml computes each analysis, passes it to the function that draws its picture and
 * writes the same data as table rows. The master chart comes first because its hits also supply
 * the default number for the pairs and the timeline. The skip traces are computed once and serve
 * both the hit map and the timeline's table. Position D is left out of the tables by position when
 * the game has three numbers.
 */
#include "analysis/dashboard.h"

#include <vector>

#include "analysis/hot_range.h"
#include "analysis/master_chart.h"
#include "analysis/number_pairing.h"
#include "analysis/patterns.h"
#include "analysis/pictures.h"
#include "analysis/skip_trace.h"
#include "analysis/triples.h"

namespace {
// Indexed by position and also by the value of a TraceMode, so the order must match that enum,
// with summary last as ANY.
constexpr std::string_view positionNames[] = {"A", "B", "C", "D", "ANY"};

// The page's own look; no script and nothing fetched, so it reads the same anywhere.
constexpr std::string_view style = R"(body { font-family: sans-serif; margin: 20px; color: #222; }
h1 { font-size: 20px; }
h2 { font-size: 16px; margin-top: 32px; border-bottom: 1px solid #ccc; }
svg { display: block; max-width: 100%; height: auto; margin: 8px 0; }
.tables { display: flex; flex-wrap: wrap; gap: 16px; align-items: flex-start; max-width: 100%; overflow-x: auto; }
table { border-collapse: collapse; font-size: 12px; }
th, td { border: 1px solid #ccc; padding: 2px 6px; text-align: right; }
th { background: #eee; }
caption { font-weight: bold; text-align: left; padding: 4px 0; }
)";

// Appends markup to one string and does not check nesting, so each Open call needs its Close call,
// and a table must be closed before its section.
class Page {
public:
    // Takes finished markup and adds it unchanged. Plain text belongs in Text, or a character such
    // as < would be read as part of a tag.
    void Add(std::string_view markup) { out += markup; }
    void Text(std::string_view text) { out += XmlText(text); }
    // A section: its heading and picture, then the tables behind the picture up to CloseSection.
    void OpenSection(std::string_view id, std::string_view heading, std::string_view svg) {
        out += "<section id=\"" + std::string(id) + "\">\n<h2>" + XmlText(heading) + "</h2>\n";
        out += svg;
        out += "\n<div class=\"tables\">";
    }
    void CloseSection() { out += "</div>\n</section>\n"; }
    void OpenTable(std::string_view name, std::string_view caption, const std::vector<std::string>& headings) {
        out += "<table class=\"" + std::string(name) + "\">";
        // An empty caption leaves the element out altogether, as the timeline's table does.
        if (!caption.empty()) out += "<caption>" + XmlText(caption) + "</caption>";
        out += "<thead><tr>";
        for (const std::string& h : headings) out += "<th>" + XmlText(h) + "</th>";
        out += "</tr></thead><tbody>\n";
    }
    void Row(const std::vector<std::string>& cells) {
        out += "<tr>";
        // The first cell is a heading cell because it names the row; the other cells hold its
        // data.
        for (size_t i = 0; i < cells.size(); ++i)
            out += (i == 0 ? "<th>" : "<td>") + XmlText(cells[i]) + (i == 0 ? "</th>" : "</td>");
        out += "</tr>\n";
    }
    void CloseTable() { out += "</tbody></table>\n"; }
    // Public so that DashboardHtml can move the finished text out at the end.
    std::string out;
};

std::string Number(std::int64_t value) { return std::to_string(value); }

// Works on number indexes 1 to 10, where 10 stands for the number 0, and returns the number
// itself.
int HottestNumber(const MasterChartStats& stats) {
    int best = 1;
    // The strict comparison keeps the earlier number on a tie: if 3 and 7 both have 40 hits, the
    // result is 3. The number 0 is compared last, so it wins only with more hits than all the
    // others. If no number has hits, the result is 1.
    for (int n = 2; n <= numberCount; ++n)
        if (stats.summary[static_cast<size_t>(n - 1)].hits > stats.summary[static_cast<size_t>(best - 1)].hits)
            best = n;
    return best % 10;
}
}  // namespace

std::string DashboardHtml(const PositionHistory& history, const PictureCaption& caption, std::span<const int> years,
                          const DashboardChoices& choices) {
    const bool three = history.threeNumbers();
    const int positions = three ? 3 : positionCount;
    const std::int32_t drawings = history.rangeSize();
    const MasterChartStats chart = ComputeMasterChart(history);
    // A given target or number must be from 0 to 9, because the number is later turned directly
    // into an array index.
    const int target = choices.target.value_or(HottestNumber(chart));
    const int number = choices.number.value_or(HottestNumber(chart));
    const std::string title = PictureTitle("DASHBOARD", caption);

    Page page;
    page.Add(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n<title>");
    page.Text(title);
    page.Add("</title>\n<style>\n");
    page.Add(style);
    page.Add("</style>\n</head>\n<body>\n<h1>");
    page.Text(title);
    page.Add("</h1>\n<p>");
    page.Text(std::to_string(drawings) + " drawings of a " + (three ? "three" : "four") + "-number game.");
    page.Add("</p>\n");

    // Positions of the game, then all of them together.
    std::vector<TraceMode> modes = {TraceMode::positionA, TraceMode::positionB, TraceMode::positionC};
    // D is skipped rather than left as an empty entry, so an index into modes is not always the
    // value of the mode. Names are therefore looked up by the mode itself.
    if (!three) modes.push_back(TraceMode::positionD);
    modes.push_back(TraceMode::summary);
    auto modeName = [](TraceMode mode) { return std::string(positionNames[static_cast<size_t>(mode)]); };

    {
        page.OpenSection("master-chart", "MASTER CHART", MasterChartSvg(chart, three, caption));
        std::vector<std::string> headings = {"NUMBER"};
        for (int p = 0; p < positions; ++p) headings.emplace_back(positionNames[p]);
        headings.emplace_back("ALL");
        page.OpenTable("master-chart", "HITS", headings);
        // Counting from 1 to 10 and showing n % 10 puts 0 in the last row, while n - 1 is the
        // place in the arrays.
        for (int n = 1; n <= numberCount; ++n) {
            std::vector<std::string> row = {Number(n % 10)};
            std::int64_t all = 0;
            for (int p = 0; p < positions; ++p) {
                const std::int64_t hits = chart.positions[static_cast<size_t>(p)][static_cast<size_t>(n - 1)].hits;
                row.push_back(Number(hits));
                // ALL adds up the positions, so a number drawn in both A and C of one drawing
                // counts twice.
                all += hits;
            }
            row.push_back(Number(all));
            page.Row(row);
        }
        std::vector<std::string> expected = {"EXPECTED"};
        // With ten equally likely numbers each position expects a tenth of the drawings. For 1,000
        // drawings of four numbers that is 100 per position and 400 under ALL. Dividing by 10.0
        // keeps the fraction.
        for (int p = 0; p < positions; ++p) expected.push_back(Fixed(drawings / 10.0));
        expected.push_back(Fixed(drawings * positions / 10.0));
        page.Row(expected);
        page.CloseTable();
        page.CloseSection();
    }

    // Each mode's trace, for the hit map and the timeline's table.
    std::vector<SkipTrace> traces;
    // One trace per mode in the order of modes, so the same index fits both lists below.
    for (TraceMode mode : modes) traces.push_back(ComputeSkipTrace(history, mode));
    {
        std::vector<TraceBlock> blocks;
        // The blocks point into traces, which must not grow or go away while they are in use.
        for (size_t i = 0; i < modes.size(); ++i) blocks.push_back({modes[i], &traces[i]});
        page.OpenSection("skip-trace", "SKIP TRACE", SkipTraceSvg(blocks, drawings, years, caption));
        std::vector<std::string> headings = {"NUMBER"};
        for (TraceMode mode : modes)
            for (const char* what : {" HITS", " LAST", " AVG"}) headings.push_back(modeName(mode) + what);
        page.OpenTable("skip-trace", "HITS, DRAWINGS SINCE THE LAST, AVERAGE SKIP", headings);
        for (int n = 1; n <= numberCount; ++n) {
            std::vector<std::string> row = {Number(n % 10)};
            for (const SkipTrace& trace : traces) {
                // The three cells added per trace must keep the order of the headings HITS, LAST
                // and AVG. With four positions and ANY this makes 16 columns, the number included.
                const NumberTrace& t = trace.numbers[static_cast<size_t>(n - 1)];
                row.push_back(Number(t.hits));
                row.push_back(Number(t.last));
                row.push_back(Fixed(t.average));
            }
            page.Row(row);
        }
        page.CloseTable();
        page.CloseSection();
    }

    {
        const HotRange hot = ComputeHotRange(history);
        page.OpenSection("hot-range", "HOT RANGE", HotRangeSvg(hot, three, caption));
        std::vector<std::string> headings = {"NUMBER"};
        for (int p = 0; p < positions; ++p)
            for (const char* what : {" SINCE", " GAP", " HITS", " DUE"})
                headings.push_back(std::string(positionNames[p]) + what);
        page.OpenTable("hot-range", "DRAWINGS SINCE, EXPECTED GAP, HITS, PLACE AMONG THE DUE", headings);
        for (int n = 1; n <= numberCount; ++n) {
            std::vector<std::string> row = {Number(n % 10)};
            for (int p = 0; p < positions; ++p) {
                const HotRangeCounts& c = hot.counts[static_cast<size_t>(p)][static_cast<size_t>(n - 1)];
                const std::vector<int>& due = hot.lists[static_cast<size_t>(p)];
                std::string place;
                // The due list holds number indexes in order, and the place shown is counted from
                // 1. With a list of 7, 2, 10 the row for 2 shows 2, the row for 0 shows 3, and
                // numbers not in the list get an empty cell.
                for (size_t k = 0; k < due.size(); ++k)
                    if (due[k] == n) place = Number(static_cast<std::int64_t>(k) + 1);
                row.insert(row.end(), {Number(c.drawsSince), Number(c.expectedGap), Number(c.hits), place});
            }
            page.Row(row);
        }
        page.CloseTable();
        page.CloseSection();
    }

    {
        const TriplesMatrix matrix = ComputeTriples(TallyDrawings(history), target);
        page.OpenSection("pairs", "PAIRS OF " + std::to_string(target), PairsHeatMapSvg(matrix, caption));
        std::vector<std::string> headings = {"PAIR"};
        for (int c = 1; c <= numberCount; ++c) headings.push_back(Number(c % 10));
        page.OpenTable("pairs", "DRAWINGS WITH " + std::to_string(target) + ", BY PAIR AND THIRD NUMBER", headings);
        for (int r = 1; r <= numberCount; ++r) {
            std::vector<std::string> row = {Number(r % 10)};
            for (int c = 1; c <= numberCount; ++c)
                row.push_back(Number(matrix.counts[static_cast<size_t>(r % 10)][static_cast<size_t>(c % 10)]));
            page.Row(row);
        }
        page.CloseTable();
        page.CloseSection();
    }

    {
        const Patterns patterns = ComputePatterns(history);
        page.OpenSection("patterns", "PATTERNS", PatternsSvg(patterns, caption));
        for (const PatternTable& table : patterns.tables) {
            // The space gives the table two CSS classes, a common one for all pattern tables and
            // the table's own key.
            page.OpenTable("pattern " + table.key, table.title, {"CLASS", "HITS", "EXPECTED", "SINCE"});
            for (const PatternClass& c : table.classes)
                page.Row({c.label, Number(c.count), Fixed(c.expected), Number(c.since)});
            page.CloseTable();
        }
        page.CloseSection();
    }

    {
        page.OpenSection("timeline", "TIMELINE OF " + std::to_string(number),
                         NumberTimelineSvg(history, number, years, caption));
        page.OpenTable("timeline", "", {"POSITION", "HITS", "LAST", "AVG"});
        // The number 0 is stored last, so it becomes index 10 and reads element 9; a number such
        // as 4 reads element 3.
        const int numberIndex = number == 0 ? 10 : number;
        for (size_t i = 0; i < modes.size(); ++i) {
            const NumberTrace& t = traces[i].numbers[static_cast<size_t>(numberIndex - 1)];
            page.Row({modeName(modes[i]), Number(t.hits), Number(t.last), Fixed(t.average)});
        }
        page.CloseTable();
        page.CloseSection();
    }
    page.Add("</body>\n</html>\n");
    // A member of a local object is not moved automatically on return, so without std::move the
    // whole page would be copied.
    return std::move(page.out);
}
