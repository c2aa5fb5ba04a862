// The hot range worked out the slow way: counts number by number, a backward walk per number,
// and lists built by sweeping the numbers with a tolerance that widens by one until five are
// taken. A check on the one-pass lists and for the benchmarks. Counts are 32-bit.
#pragma once
#include <cstdint>

#include "analysis/hot_range.h"
#include "console/number_format.h"

// Needs at least one record, since the D of the first record tells a three-number game, whose D
// list stays empty while its counts are still filled in.
inline HotRange ReferenceHotRange(const PositionHistory& history) {
    HotRange hot;
    const std::int32_t first = history.firstRecord;
    const std::int32_t last = first + history.rangeSize() - 1;
    const auto rangeSize = static_cast<float>(history.rangeSize());
    // Numbers run 1 to 10 with 10 standing for the digit 0, so 0 comes last in each sweep and
    // loses ties to 1 to 9.
    auto value = [](int n) { return static_cast<PositionValue>(n == 10 ? 0 : n); };
    for (std::int32_t r = first; r <= last; ++r)
        for (int n = 1; n <= numberCount; ++n)
            for (int p = 0; p < positionCount; ++p)
                if (history.At(p, r) == value(n)) ++hot.counts[static_cast<size_t>(p)][static_cast<size_t>(n - 1)].hits;
    for (int n = 1; n <= numberCount; ++n)
        for (int p = 0; p < positionCount; ++p) {
            HotRangeCounts& c = hot.counts[static_cast<size_t>(p)][static_cast<size_t>(n - 1)];
            // Without hits the divisor is 1, so the expected gap is the whole range: 7 drawings
            // give 7, equal to the draws since, and the number enters its list at tolerance 0.
            const std::int32_t hits = c.hits == 0 ? 1 : c.hits;
            c.expectedGap = static_cast<std::int32_t>(RoundHalfEven(rangeSize / static_cast<float>(hits)));
        }
    for (int n = 1; n <= numberCount; ++n) {
        bool found[positionCount] = {};
        std::int32_t counter[positionCount] = {};
        for (std::int32_t r = last; r >= first; --r) {
            for (int p = 0; p < positionCount; ++p) {
                // The counter stops at the latest hit, so it is 0 for a hit in the last record and
                // the range size for none.
                if (found[p]) continue;
                if (history.At(p, r) == value(n))
                    found[p] = true;
                else
                    ++counter[p];
            }
            if (found[0] && found[1] && found[2] && found[3]) break;
        }
        for (int p = 0; p < positionCount; ++p)
            hot.counts[static_cast<size_t>(p)][static_cast<size_t>(n - 1)].drawsSince = counter[p];
    }
    const bool threeNumbers = history.At(3, first) == noNumber;
    for (int p = 0; p < positionCount; ++p) {
        if (p == 3 && threeNumbers) continue;
        std::vector<int>& list = hot.lists[static_cast<size_t>(p)];
        bool taken[numberCount + 1] = {};
        // A number enters once its distance is at most d: expected gap 5 with 1 draw since enters
        // at d = 4. Ten numbers for five places mean the loop ends.
        for (std::int64_t d = 0; list.size() < 5; ++d)
            for (int n = 1; n <= numberCount && list.size() < 5; ++n) {
                const HotRangeCounts& c = hot.counts[static_cast<size_t>(p)][static_cast<size_t>(n - 1)];
                if (!taken[n] && c.drawsSince - d <= c.expectedGap && c.expectedGap <= c.drawsSince + d) {
                    taken[n] = true;
                    list.push_back(n);
                }
            }
    }
    return hot;
}
