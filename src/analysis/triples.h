// The triples report: for a target number, in how many drawings of the range it came up with a
// second number (the pair) and a third, as a 10 x 10 matrix of pair by third number.
#pragma once
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/number_pairing.h"

struct App;
struct ReportInfo;
struct ReportInput;

struct TriplesMatrix {
    int target = 0;  // 0 to 9
    // [pair number 0..9][third number 0..9]: drawings holding the target, the pair and the
    // third number in three different positions.
    std::array<std::array<std::int32_t, 10>, 10> counts{};
};
TriplesMatrix ComputeTriples(const DrawingTally& tally, int target);

// The printout, one text per line without its line end.
std::vector<std::string> TriplesPrintout(const TriplesMatrix& matrix, std::int32_t firstRecord,
                                         std::int32_t lastRecord);

// The picture of the triples and of the pairs report: a heat map of pair by third number for
// the input's target; without --target, one for each target in turn, as the printouts cover them.
void DrawTargetHeatMaps(std::ostream& out, const ReportInput& input);

// ANALYSIS [3] TRIPLES, on the game file.
void TriplesReport(App& app, const std::string& gameFile);
extern const ReportInfo triplesReport;
