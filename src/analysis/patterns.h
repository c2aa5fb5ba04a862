// The patterns report: the drawings of a range sorted into the classes players look for (the
// sum of the digits, its root, odd/even, high/low, each pair of positions, the box group), with
// the count of each class, the count its share of the game's combinations would give, and the
// drawings since it last came.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"

struct ReportInfo;

struct PatternClass {
    std::string label;              // "13", "EEO", "07", "DOUBLE", "12-WAY"
    std::int64_t combinations = 0;  // of the game's 1000 or 10000 drawings that fall in it
    std::int64_t count = 0;         // drawings of the range in it
    double expected = 0;            // drawings counted times its share of the combinations
    std::int64_t since = 0;         // drawings of the range after its last; the range's size when none
};

struct PatternTable {
    std::string key;    // for csv and json: "sum", "root_sum", "odd_even", "high_low", "pair_ab", "box_group"
    std::string title;  // as printed: "SUM OF THE DIGITS", "FRONT PAIR AB", ...
    std::vector<PatternClass> classes;
};

struct Patterns {
    int numbers = 4;  // 3 or 4: the shape of the range's first drawing
    std::int64_t rangeSize = 0;
    // Drawings whose numbers are all digits; one with a damaged or missing number is in no class.
    std::int64_t counted = 0;
    // Sum, root sum, odd/even, high/low, the pairs (three for three numbers, six for four), box group.
    std::vector<PatternTable> tables;
};

Patterns ComputePatterns(const PositionHistory& history);

// The digital root of a sum: 0 for 0, else 1 to 9.
int RootSum(int sum);

// The printout: a heading, then the tables one after another, each kept on one page, in
// columns; 66-line sheets, every page fed.
std::vector<std::string> PatternsPrintout(const Patterns& patterns, std::string_view fileName, std::int32_t firstRecord,
                                          std::int32_t lastRecord);

extern const ReportInfo patternsReport;
