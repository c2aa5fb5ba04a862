/*
 * Checks the sorting of drawings into classes such as digit sums, odd and even shapes, pairs and
 * box groups, and the printout of the resulting tables. Small games worked out by hand are
 * computed once, then looked up by table key and class label and compared on combinations, hits
 * and drawings since the last hit. One helper does this for games of three and four numbers and
 * also checks that the classes of each table add up to the whole. The print test splits the output
 * at its form feeds to check how tables fall on the pages.
 */
#include "analysis/patterns.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "drawing_sets.h"

namespace {
using drawings::History;

// A missing key fails the test but still returns the first table, so the remaining checks run and
// report too. This needs at least one table.
const PatternTable& Table(const Patterns& patterns, const std::string& key) {
    for (const PatternTable& table : patterns.tables)
        if (table.key == key) return table;
    ADD_FAILURE() << "no table " << key;
    return patterns.tables.front();
}

// Handles a missing label the same way, with the first class of the table. If the key is missing
// as well, the search goes through the first table and both failures are reported.
const PatternClass& Class(const Patterns& patterns, const std::string& key, const std::string& label) {
    for (const PatternClass& c : Table(patterns, key).classes)
        if (c.label == label) return c;
    ADD_FAILURE() << "no class " << label << " in " << key;
    return Table(patterns, key).classes.front();
}

struct Expected {
    const char* key;
    const char* label;
    // since counts the drawings after the last hit, so 0 means the newest drawing hit. A class
    // never hit has the size of the whole range.
    std::int64_t combinations, count, since;
};

void ExpectClasses(const Patterns& patterns, const std::vector<Expected>& table) {
    // Held as a double so that the expected count below keeps its fraction: for sum 6 with 4
    // drawings counted it is 4 * 28 / 1000 = 0.112.
    const double combinations = patterns.numbers == 3 ? 1000 : 10000;
    for (const Expected& e : table) {
        const PatternClass& c = Class(patterns, e.key, e.label);
        EXPECT_EQ(c.combinations, e.combinations) << e.key << " " << e.label;
        EXPECT_EQ(c.count, e.count) << e.key << " " << e.label;
        EXPECT_EQ(c.since, e.since) << e.key << " " << e.label;
        EXPECT_DOUBLE_EQ(c.expected, static_cast<double>(patterns.counted) * e.combinations / combinations)
            << e.key << " " << e.label;
    }
    // Every table shares out all the combinations and all the drawings counted.
    for (const PatternTable& t : patterns.tables) {
        // These totals catch what the listed rows cannot: a drawing put into two classes of a
        // table or into none, or a combination missed in a class nobody listed.
        std::int64_t combos = 0, counts = 0;
        for (const PatternClass& c : t.classes) {
            combos += c.combinations;
            counts += c.count;
        }
        EXPECT_EQ(combos, static_cast<std::int64_t>(combinations)) << t.key;
        EXPECT_EQ(counts, patterns.counted) << t.key;
    }
}

std::vector<std::string> Keys(const Patterns& patterns) {
    std::vector<std::string> keys;
    for (const PatternTable& t : patterns.tables) keys.push_back(t.key);
    return keys;
}

TEST(Patterns, ThreeNumbersByHand) {
    // The last drawing has no B and falls in no class, but counts in the drawings since.
    const Patterns p = ComputePatterns(History({"123", "555", "909", "122", "A23"}));
    EXPECT_EQ(p.numbers, 3);
    // The range holds five drawings but only four are counted. The since figures go by the five
    // and the expected counts by the four.
    EXPECT_EQ(p.rangeSize, 5);
    EXPECT_EQ(p.counted, 4);
    // Comparing whole vectors fixes the order of the tables too, which the printout follows.
    EXPECT_EQ(Keys(p), (std::vector<std::string>{"sum", "root_sum", "odd_even", "high_low", "pair_ab", "pair_ac",
                                                 "pair_bc", "box_group"}));
    // Three digits add up to anything from 0 to 27, which makes 28 sums.
    EXPECT_EQ(Table(p, "sum").classes.size(), 28u);
    EXPECT_EQ(Table(p, "pair_ab").title, "FRONT PAIR AB");
    EXPECT_EQ(Table(p, "pair_ac").title, "SPLIT PAIR AC");
    EXPECT_EQ(Table(p, "pair_bc").title, "BACK PAIR BC");
    // Sum 6 was hit by record 1 of 5, so since is 4. Root 6 is hit by both 6 and 15, so its count
    // is 2 and since runs from record 2. Digits 5 to 9 are high, which makes 909 HLH.
    ExpectClasses(p, {
                         // sums 6, 15, 18, 5
                         {"sum", "6", 28, 1, 4},
                         {"sum", "15", 73, 1, 3},
                         {"sum", "18", 55, 1, 2},
                         {"sum", "5", 21, 1, 1},
                         {"sum", "13", 75, 0, 5},
                         {"sum", "0", 1, 0, 5},
                         {"sum", "27", 1, 0, 5},
                         // roots 6, 6, 9, 5
                         {"root_sum", "6", 111, 2, 3},
                         {"root_sum", "9", 111, 1, 2},
                         {"root_sum", "0", 1, 0, 5},
                         {"odd_even", "OEO", 125, 2, 2},
                         {"odd_even", "OOO", 125, 1, 3},
                         {"odd_even", "OEE", 125, 1, 1},
                         {"odd_even", "EEE", 125, 0, 5},
                         {"high_low", "LLL", 125, 2, 1},
                         {"high_low", "HLH", 125, 1, 2},
                         {"pair_ab", "12", 10, 2, 1},
                         {"pair_ac", "99", 10, 1, 2},
                         {"pair_bc", "09", 10, 1, 2},
                         {"pair_bc", "00", 10, 0, 5},
                         {"box_group", "SINGLE", 720, 1, 4},
                         {"box_group", "DOUBLE", 270, 2, 1},
                         {"box_group", "TRIPLE", 10, 1, 3},
                     });
}

TEST(Patterns, FourNumbersByHand) {
    const Patterns p = ComputePatterns(History({"1234", "1122", "7777", "1112", "9012"}));
    EXPECT_EQ(p.numbers, 4);
    EXPECT_EQ(p.counted, 5);
    EXPECT_EQ(Keys(p), (std::vector<std::string>{"sum", "root_sum", "odd_even", "high_low", "pair_ab", "pair_ac",
                                                 "pair_ad", "pair_bc", "pair_bd", "pair_cd", "box_group"}));
    EXPECT_EQ(Table(p, "sum").classes.size(), 37u);
    // Odd or even in each of four positions gives 2 * 2 * 2 * 2 shapes.
    EXPECT_EQ(Table(p, "odd_even").classes.size(), 16u);
    // BACK PAIR goes with the last two positions, so it names CD here and BC in a game of three
    // numbers.
    EXPECT_EQ(Table(p, "pair_cd").title, "BACK PAIR CD");
    // The box groups are named after the number of different orders: 1122 can be arranged in 6
    // ways and 1112 in 4. Root 0 has one combination, 0000, and the other 9999 split evenly into
    // nine roots of 1111.
    ExpectClasses(p, {
                         // sums 10, 6, 28, 5, 12
                         {"sum", "10", 282, 1, 4},
                         {"sum", "18", 670, 0, 5},
                         {"sum", "28", 165, 1, 2},
                         {"sum", "36", 1, 0, 5},
                         // roots 1, 6, 1, 5, 3
                         {"root_sum", "1", 1111, 2, 2},
                         {"root_sum", "3", 1111, 1, 0},
                         {"root_sum", "0", 1, 0, 5},
                         {"odd_even", "OEOE", 625, 2, 0},
                         {"odd_even", "OOEE", 625, 1, 3},
                         {"odd_even", "OOOE", 625, 1, 1},
                         {"high_low", "LLLL", 625, 3, 1},
                         {"high_low", "HLLL", 625, 1, 0},
                         {"high_low", "HHHH", 625, 1, 2},
                         {"pair_ab", "11", 100, 2, 1},
                         {"pair_ad", "12", 100, 2, 1},
                         {"pair_cd", "12", 100, 2, 0},
                         {"pair_bd", "42", 100, 0, 5},
                         {"box_group", "24-WAY", 5040, 2, 0},
                         {"box_group", "12-WAY", 4320, 0, 5},
                         {"box_group", "6-WAY", 270, 1, 3},
                         {"box_group", "4-WAY", 360, 1, 1},
                         {"box_group", "1-WAY", 10, 1, 2},
                     });
}

TEST(Patterns, RootSumIsTheDigitalRoot) {
    // Multiples of 9 give 9 and not 0; only a sum of 0 has root 0. 27 and 36 are the highest sums
    // of three and four digits.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {9, 9}, {10, 1}, {18, 9}, {19, 1}, {27, 9}, {36, 9}};
    for (auto [sum, root] : cases) EXPECT_EQ(RootSum(sum), root) << sum;
}

TEST(PatternsPrint, TablesInColumnsOnSheetsOf66Lines) {
    const Patterns p = ComputePatterns(History({"123", "555", "909", "122"}));
    const auto lines = PatternsPrintout(p, "pick3.dmg", 1, 4);
    EXPECT_EQ(lines[0], "PATTERNS REPORT: PICK3.DMG" + std::string(38, ' ') + "RECORDS 1 TO 4 ");
    EXPECT_EQ(lines[0].size(), 79u);
    EXPECT_EQ(lines[1], "THREE NUMBERS: 4 DRAWINGS, EXPECTED COUNTS FROM THE 1000 COMBINATIONS");
    EXPECT_EQ(lines[2], std::string(79, '-'));
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "SUM OF THE DIGITS");
    // Each column is 22 wide, with three blanks between columns: two for the label, then 6 for
    // hits, 8 for the expected count and 6 for since.
    EXPECT_EQ(lines[5], "    HITS  EXPECT SINCE" + std::string(3, ' ') + "    HITS  EXPECT SINCE" +
                            std::string(3, ' ') + "    HITS  EXPECT SINCE");
    // 28 sums in three columns of ten, read down: 0, 10, 20 on the first row.
    EXPECT_EQ(lines[6], " 0     0     0.0     4   10     0     0.3     4   20     0     0.1     4");
    // Row 5 holds sums 5, 15 and 25. For 15 the expected count is 4 * 73 / 1000 = 0.292, printed
    // as 0.3.
    EXPECT_EQ(lines[11], " 5     1     0.1     0   15     1     0.3     2   25     0     0.0     4");
    // The box groups' long labels take two columns.
    const auto box = std::find(lines.begin(), lines.end(), "BOX GROUP");
    // Stops the test here if the title is missing, as the lines below read past the iterator.
    ASSERT_NE(box, lines.end());
    // box[0] is the title and box[1] the column heads. Three classes read down two columns put
    // TRIPLE beside SINGLE.
    EXPECT_EQ(box[2], "SINGLE     1     2.9     3   TRIPLE     1     0.0     2");
    EXPECT_EQ(box[3], "DOUBLE     2     1.1     0");

    // Split at the form feeds: no sheet over 66 line ends, each table whole on one page and
    // every page begun with the heading.
    std::vector<std::vector<std::string>> sheets(1);
    for (const std::string& line : lines) {
        if (line == "\f")
            sheets.emplace_back();
        else
            sheets.back().push_back(line);
    }
    // The closing form feed opens one more sheet, which must be empty and is then dropped so that
    // the loop sees real pages only.
    EXPECT_TRUE(sheets.back().empty()) << "the last page is fed";
    sheets.pop_back();
    // With a single page the checks on page breaks would prove nothing.
    ASSERT_GE(sheets.size(), 2u);
    std::vector<std::string> titles;
    for (size_t s = 0; s < sheets.size(); ++s) {
        // The line end after a form feed already falls on the new sheet, so every sheet but the
        // first has one line more than was collected for it.
        EXPECT_LE(sheets[s].size() + (s > 0 ? 1 : 0), 66u) << s;
        EXPECT_EQ(sheets[s][0], lines[0]) << s;
        // A title is a line that follows a blank one and does not start with a space. The column
        // heads are indented, and rows such as SINGLE do not follow a blank line.
        for (size_t i = 0; i < sheets[s].size(); ++i)
            if (i > 0 && sheets[s][i - 1].empty() && !sheets[s][i].empty() && sheets[s][i][0] != ' ') {
                titles.push_back(sheets[s][i]);
                EXPECT_LT(i + 1, sheets[s].size()) << sheets[s][i] << " begins a page alone";
            }
    }
    // A table split over two pages with its title repeated, or one left out, would change this
    // list.
    EXPECT_EQ(titles, (std::vector<std::string>{"SUM OF THE DIGITS", "ROOT SUM", "ODD/EVEN", "HIGH/LOW",
                                                "FRONT PAIR AB", "SPLIT PAIR AC", "BACK PAIR BC", "BOX GROUP"}));
}
}  // namespace
