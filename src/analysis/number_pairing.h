// The number pairing report: for a target number, in how many drawings of the range each number
// came up once, twice and three times beside it, and which number in which other position
// accompanied it most often in each position.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/position_history.h"

struct App;
struct ReportInfo;

// The range counted once by ordered drawing, so any target is answered without another pass.
struct DrawingTally {
    struct Drawn {
        std::array<PositionValue, positionCount> values;  // A to D as loaded
        std::int32_t count;                               // drawings of the range that read so
    };
    std::vector<Drawn> drawings;  // each ordered drawing once
};
DrawingTally TallyDrawings(const PositionHistory& history);

// "ONES  " to "NINES " and "ZEROS ", by number 0 to 9.
std::string_view NumberName(int number);

struct NumberPairing {
    int target = 0;  // 0 to 9
    // Drawings holding the target that hold the number (0 to 9) at least once, twice, three
    // times beside it; for the target itself, one of its positions is the target's own.
    std::array<std::int32_t, 10> paired{};
    std::array<std::int32_t, 10> doubled{};
    std::array<std::int32_t, 10> tripled{};
    // [target position][partner position][number 0 to 9]: drawings with the target in the one
    // position and the number in the other. A position's own row stays 0.
    std::array<std::array<std::array<std::int32_t, 10>, positionCount>, positionCount> companion{};
    std::array<std::int32_t, positionCount> companionMax{};
};
NumberPairing ComputeNumberPairing(const DrawingTally& tally, int target);

// The most-paired lines of target position 0 (A) to 3 (D), at most limit of them: every partner
// at the maximum, by partner position A to D, then number 1 to 9, 0 (" 7C =  12 ").
std::vector<std::string> MostPairedLines(const NumberPairing& pairing, int position, size_t limit);

// The printout of the pairing's target, one text per line without its line end.
std::vector<std::string> NumberPairingPrintout(const NumberPairing& pairing, std::int32_t firstRecord,
                                               std::int32_t lastRecord);

// ANALYSIS [2] PAIRS, on the game file.
void NumberPairingReport(App& app, const std::string& gameFile);
extern const ReportInfo pairsReport;
