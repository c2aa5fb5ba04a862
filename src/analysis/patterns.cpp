/*
 * Sorts the drawings of a range into classes by sum, root sum, odd/even, high/low, pairs and box
 * group, and compares the hits of each class with the number to be expected. RulesFor describes
 * each table as labels plus a function from digits to a label's index. ComputePatterns runs these
 * functions twice, first over all possible combinations to weigh the classes, then over the
 * drawings to count them. The printout, the table and the picture each start from the resulting
 * Patterns, and the tables keep the order of the rules throughout.
 */
#include "analysis/patterns.h"

#include <algorithm>
#include <array>
#include <functional>

#include "analysis/pictures.h"
#include "analysis/printout.h"
#include "analysis/report_list.h"
#include "analysis/report_range.h"
#include "console/number_format.h"
#include "console/text.h"

namespace {
using Digits = std::array<int, positionCount>;

// One way of sorting drawings. classOf must return an index into labels, because ComputePatterns
// uses it unchecked to pick the class. The key names the table in the data output, the title in
// the printout.
struct Rule {
    std::string key;
    std::string title;
    std::vector<std::string> labels;
    std::function<int(const Digits&)> classOf;
};

std::vector<std::string> NumberLabels(int count, int width) {
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i) {
        std::string text = std::to_string(i);
        // Pads with zeros on the left: 7 at width 2 becomes 07. The max keeps a number longer than
        // the width whole, such as 36 at width 1.
        labels.push_back(std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), '0') +
                         text);
    }
    return labels;
}

// Every pattern of k letters, the first letter of each pair standing for a clear bit, in the
// order of the bits read from position A.
std::vector<std::string> LetterPatterns(int k, char clear, char set) {
    std::vector<std::string> labels;
    for (int mask = 0; mask < (1 << k); ++mask) {
        std::string label;
        // The highest bit belongs to position A. With k = 3, mask 4 is binary 100 and gives OEE
        // for the letters E and O.
        for (int i = 0; i < k; ++i) label += (mask >> (k - 1 - i)) & 1 ? set : clear;
        labels.push_back(label);
    }
    return labels;
}

// Builds the mask in the bit order LetterPatterns uses for its labels, and the two must stay in
// step. The digits 7, 2, 4 tested for odd give 1, 0, 0, so mask 4, the label OEE.
int PatternOf(const Digits& d, int k, const std::function<bool(int)>& set) {
    int mask = 0;
    for (int i = 0; i < k; ++i) mask = mask * 2 + (set(d[static_cast<size_t>(i)]) ? 1 : 0);
    return mask;
}

int SumOf(const Digits& d, int k) {
    int sum = 0;
    for (int i = 0; i < k; ++i) sum += d[static_cast<size_t>(i)];
    return sum;
}

// Three numbers: single, double, triple. Four: 24-, 12-, 6-, 4- and 1-way, the ways a box bet
// of the drawing can be drawn.
int BoxGroupOf(const Digits& d, int k) {
    std::array<int, 10> seen{};
    for (int i = 0; i < k; ++i) ++seen[static_cast<size_t>(d[static_cast<size_t>(i)])];
    const int distinct = static_cast<int>(std::count_if(seen.begin(), seen.end(), [](int n) { return n > 0; }));
    const int most = *std::max_element(seen.begin(), seen.end());
    // Three different digits give 0, a pair gives 1, three alike give 2, matching SINGLE, DOUBLE,
    // TRIPLE.
    if (k == 3) return 3 - distinct;
    if (distinct == 4) return 0;
    if (distinct == 3) return 1;
    // Two different digits are either two pairs, such as 1122 (6-way), or three alike and one
    // other, such as 1112 (4-way); only the highest repeat tells them apart.
    if (distinct == 2) return most == 2 ? 2 : 3;
    return 4;
}

// The rules for drawings of k numbers, in the order in which the tables appear. The functions
// capture k, i and j by value, as they outlive the call and the loops.
std::vector<Rule> RulesFor(int k) {
    std::vector<Rule> rules;
    // The sums run from 0 to 9 * k, hence one label more: 28 for three numbers, 37 for four.
    rules.push_back(
        {"sum", "SUM OF THE DIGITS", NumberLabels(9 * k + 1, 1), [k](const Digits& d) { return SumOf(d, k); }});
    rules.push_back(
        {"root_sum", "ROOT SUM", NumberLabels(10, 1), [k](const Digits& d) { return RootSum(SumOf(d, k)); }});
    rules.push_back({"odd_even", "ODD/EVEN", LetterPatterns(k, 'E', 'O'),
                     [k](const Digits& d) { return PatternOf(d, k, [](int v) { return v % 2 == 1; }); }});
    rules.push_back({"high_low", "HIGH/LOW", LetterPatterns(k, 'L', 'H'),
                     [k](const Digits& d) { return PatternOf(d, k, [](int v) { return v >= 5; }); }});
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j) {
            // Pairs follow the positions, AB, AC and so on. With three numbers they are titled
            // front, split and back; with four, only AB and CD have a special title.
            const std::string pair{static_cast<char>('A' + i), static_cast<char>('A' + j)};
            std::string title = "PAIR " + pair;
            if (i == 0 && j == 1) title = "FRONT PAIR " + pair;
            if (i == k - 2 && j == k - 1) title = "BACK PAIR " + pair;
            if (k == 3 && i == 0 && j == 2) title = "SPLIT PAIR " + pair;
            rules.push_back({"pair_" + LowerCase(pair), title, NumberLabels(100, 2), [i, j](const Digits& d) {
                                 return d[static_cast<size_t>(i)] * 10 + d[static_cast<size_t>(j)];
                             }});
        }
    // The order of these names has to match the indexes returned by BoxGroupOf.
    const std::vector<std::string> groups =
        k == 3 ? std::vector<std::string>{"SINGLE", "DOUBLE", "TRIPLE"}
               : std::vector<std::string>{"24-WAY", "12-WAY", "6-WAY", "4-WAY", "1-WAY"};
    rules.push_back({"box_group", "BOX GROUP", groups, [k](const Digits& d) { return BoxGroupOf(d, k); }});
    return rules;
}
}  // namespace

// Repeated digit sum without a loop: 27 gives 1 + 26 % 9 = 9, and 10 gives 1 + 9 % 9 = 1. Zero is
// set apart because only a sum of 0 has the root 0.
int RootSum(int sum) { return sum == 0 ? 0 : 1 + (sum - 1) % 9; }

Patterns ComputePatterns(const PositionHistory& history) {
    Patterns patterns;
    const int k = history.threeNumbers() ? 3 : 4;
    patterns.numbers = k;
    patterns.rangeSize = history.rangeSize();
    const std::vector<Rule> rules = RulesFor(k);
    for (const Rule& rule : rules) {
        PatternTable table{rule.key, rule.title, {}};
        // since starts at the size of the range and keeps that value for a class that is never
        // hit.
        for (const std::string& label : rule.labels) table.classes.push_back({label, 0, 0, 0, patterns.rangeSize});
        patterns.tables.push_back(std::move(table));
    }

    // The combinations of each class, counted over every drawing the game has.
    int combinations = 1;
    for (int i = 0; i < k; ++i) combinations *= 10;
    Digits d{};
    for (int code = 0; code < combinations; ++code) {
        // Fills the digits from the last position backwards, so code 407 with k = 3 becomes 4, 0,
        // 7 and smaller codes get leading zeros.
        for (int i = 0, rest = code; i < k; ++i, rest /= 10) d[static_cast<size_t>(k - 1 - i)] = rest % 10;
        for (size_t t = 0; t < rules.size(); ++t)
            ++patterns.tables[t].classes[static_cast<size_t>(rules[t].classOf(d))].combinations;
    }

    const std::int64_t size = patterns.rangeSize;
    for (std::int64_t r = 0; r < size; ++r) {
        bool digits = true;
        for (int i = 0; i < k; ++i) {
            const PositionValue value = history.positions[static_cast<size_t>(i)][static_cast<size_t>(r)];
            digits = digits && value >= 0 && value <= 9;
            d[static_cast<size_t>(i)] = value;
        }
        // A drawing lacking a digit in one of the k positions must not reach classOf, whose result
        // would not be a valid index. It is left out of counted but still takes its place in the
        // distance that since measures.
        if (!digits) continue;
        ++patterns.counted;
        for (size_t t = 0; t < rules.size(); ++t) {
            PatternClass& c = patterns.tables[t].classes[static_cast<size_t>(rules[t].classOf(d))];
            ++c.count;
            // Later drawings overwrite earlier ones, so the last hit remains. In a range of 100, a
            // last hit at r = 97 leaves since at 2, and one in the final drawing leaves 0.
            c.since = size - 1 - r;
        }
    }
    // Needs the finished total, so it follows the pass over the drawings. With 500 counted
    // drawings of three numbers, the 10 triples among 1000 combinations give 500 * 10 / 1000 = 5.
    for (PatternTable& table : patterns.tables)
        for (PatternClass& c : table.classes)
            c.expected = static_cast<double>(patterns.counted) * static_cast<double>(c.combinations) / combinations;
    return patterns;
}

namespace {
constexpr int printWidth = 79;
constexpr int columnGap = 3;
constexpr int figuresWidth = 20;  // hits, expected count and since, behind the label

// labelWidth must be at least the label's length, since the unsigned subtraction would wrap
// around. Numbers are set to the right, words to the left.
std::string Cell(const PatternClass& c, size_t labelWidth, bool numeric) {
    const std::string pad(labelWidth - c.label.size(), ' ');
    return (numeric ? pad + c.label : c.label + pad) + FormatNumber("######", static_cast<double>(c.count)) +
           FormatNumber("######.#", c.expected) + FormatNumber("######", static_cast<double>(c.since));
}

std::string TrimmedRight(std::string text) {
    // For a text of spaces only, find_last_not_of returns npos, and npos + 1 is 0, so the whole
    // text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
}  // namespace

std::vector<std::string> PatternsPrintout(const Patterns& patterns, std::string_view fileName, std::int32_t firstRecord,
                                          std::int32_t lastRecord) {
    const std::string rule(printWidth, '-');
    std::string title = "PATTERNS REPORT: " + UpperCase(fileName);
    const std::string range = RangeText(firstRecord, lastRecord);
    // Pushes the range to the right edge of the 79 columns; a long file name still keeps two
    // spaces before it, and the line then runs over.
    title +=
        std::string(static_cast<size_t>(std::max(2, printWidth - static_cast<int>(title.size() + range.size()))), ' ');
    const std::string heading = title + range;
    const std::string about = std::string(patterns.numbers == 3 ? "THREE" : "FOUR") +
                              " NUMBERS:" + PlainNumber(patterns.counted) + "DRAWINGS, EXPECTED COUNTS FROM THE" +
                              PlainNumber(patterns.numbers == 3 ? 1000 : 10000) + "COMBINATIONS";
    return CollectLines([&](const PrintLine& out) {
        PrintedPages pages(out);
        auto head = [&] {
            pages.Line(heading);
            pages.Line(TrimmedRight(about));
            pages.Line(rule);
        };
        head();
        for (const PatternTable& table : patterns.tables) {
            size_t labelWidth = 2;
            bool numeric = true;
            for (const PatternClass& c : table.classes) {
                labelWidth = std::max(labelWidth, c.label.size());
                // A leading digit alone is not enough: 24-WAY begins with one, and its hyphen
                // marks it as a word. One such label sets the whole table to the left.
                numeric = numeric && !c.label.empty() && c.label[0] >= '0' && c.label[0] <= '9' &&
                          c.label.find('-') == std::string::npos;
            }
            const int cellWidth = static_cast<int>(labelWidth) + figuresWidth;
            // Takes the most columns, up to three, that fit in 79 characters. Labels of two give 3
            // * 22 + 2 * 3 = 72 and keep three; the box groups of four numbers, six wide, would
            // need 84 and get two.
            int columns = 3;
            while (columns > 1 && columns * cellWidth + (columns - 1) * columnGap > printWidth) --columns;
            // Rounds up, so 100 classes in three columns take 34 rows. The 3 added for
            // KeepTogether covers the empty line, the title and the column headings.
            const size_t rows =
                (table.classes.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
            // A table is never split; a page it begins starts with the heading.
            pages.KeepTogether(static_cast<int>(rows) + 3);
            if (pages.LinesOnPage() == 0) head();
            pages.EmptyLines(1);
            pages.Line(table.title);
            std::string header;
            for (int col = 0; col < columns; ++col) {
                if (col > 0) header += std::string(columnGap, ' ');
                // This text is 20 characters long like figuresWidth, its words ending where the 6,
                // 8 and 6 wide figures of Cell end.
                header += std::string(labelWidth, ' ') + "  HITS  EXPECT SINCE";
            }
            pages.Line(header);
            for (size_t row = 0; row < rows; ++row) {
                std::string line;
                for (size_t col = 0; col < static_cast<size_t>(columns); ++col) {
                    // Classes run down the columns, so with 34 rows the second column begins at
                    // class 34.
                    const size_t at = col * rows + row;
                    // The last column may be short; once one index is past the end, those further
                    // right are too.
                    if (at >= table.classes.size()) break;
                    if (col > 0) line += std::string(columnGap, ' ');
                    line += Cell(table.classes[at], labelWidth, numeric);
                }
                pages.Line(TrimmedRight(line));
            }
        }
        pages.Finish();
    });
}

namespace {
// Gives one row per class of each table, with its combinations beside its hits, under the rule's
// key instead of the printed title.
Table PatternsTable(const ReportInput& input) {
    const Patterns patterns = ComputePatterns(input.history);
    Table table;
    table.Field("numbers", WholeValue(patterns.numbers));
    table.Field("counted", WholeValue(patterns.counted));
    table.columns = {"table", "class", "combinations", "hits", "expected", "since"};
    for (const PatternTable& t : patterns.tables)
        for (const PatternClass& c : t.classes)
            table.rows.push_back({TextValue(t.key), TextValue(c.label), WholeValue(c.combinations), WholeValue(c.count),
                                  TableValue(static_cast<float>(c.expected)), WholeValue(c.since)});
    return table;
}

void PrintPatterns(const ReportInput& input, const PrintLine& out) {
    PrintLines(PatternsPrintout(ComputePatterns(input.history), input.fileName, input.range.first, input.range.last),
               out);
}

void DrawPatterns(std::ostream& out, const ReportInput& input) {
    out << SvgDocument(PatternsSvg(ComputePatterns(input.history), CaptionOf(input)));
}
}  // namespace

// Of the command line only: the menu keeps its eleven reports.
const ReportInfo patternsReport = {
    .name = "patterns",
    .about = "sums, root sums, odd/even, high/low, pairs, box groups",
    .table = PatternsTable,
    .printout = PrintPatterns,
    .picture = {.write = DrawPatterns, .about = "a bar for each class of each table, its expected count marked"},
};
