// The skip trace worked out the slow way, one walk of the whole range per number, as a check on
// the one-pass trace and for the benchmarks. Counts are 32-bit.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "analysis/skip_trace.h"

// One number's trace the slow way: every skip listed.
struct ReferenceNumber {
    std::vector<std::int32_t> skips;
    std::int32_t last = 0;
    float average = 0;
};

inline std::array<ReferenceNumber, numberCount> ReferenceSkipTrace(const PositionHistory& history, TraceMode mode) {
    std::array<ReferenceNumber, numberCount> trace;
    const std::int32_t first = history.firstRecord;
    const std::int32_t last = first + history.rangeSize() - 1;
    auto holds = [&](int p, std::int32_t r, int number) {
        const PositionValue v = history.At(p, r);
        return v == (number == 10 ? 0 : number);
    };
    for (int n = 1; n <= numberCount; ++n) {
        ReferenceNumber& number = trace[static_cast<size_t>(n - 1)];
        std::int32_t skipCount = 0, skipTotal = 0, positiveSkips = 0;
        bool anyHit = false;
        for (std::int32_t r = first; r <= last; ++r) {
            bool hit = false;
            if (mode == TraceMode::summary) {
                for (int p = 0; p < positionCount; ++p) hit = hit || holds(p, r, n);
            } else {
                hit = holds(static_cast<int>(mode), r, n);
            }
            if (!hit) {
                ++skipCount;
                continue;
            }
            anyHit = true;
            number.skips.push_back(skipCount);
            skipTotal += skipCount;
            if (skipCount > 0) ++positiveSkips;
            skipCount = 0;
        }
        if (!anyHit) continue;
        number.last = skipCount;
        if (skipTotal == 0) skipTotal = positiveSkips = 1;
        number.average = static_cast<float>(skipTotal) / static_cast<float>(positiveSkips);
    }
    return trace;
}
