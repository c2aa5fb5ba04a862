// Source analysis done the slow, plain way: every scanned record against every distance, and the
// most-to-least table by repeated selection. Tests check the fast scan against it and the
// benchmark runs the two side by side.
#pragma once
#include <cstdint>
#include <vector>

#include "analysis/source_analysis.h"

// backTotal per distance, [g - nearestBack].
inline std::vector<std::int32_t> ReferenceBackTotals(const PositionHistory& file, const SourceScan& scan) {
    std::vector<std::int32_t> totals(static_cast<size_t>(scan.distanceCount()), 0);
    for (std::int32_t s = scan.firstRecord; s <= scan.lastRecord; ++s) {
        for (std::int32_t g = scan.nearestBack; g <= scan.farthestBack; ++g) {
            if (s - g < 1) break;
            int hits = 0;
            for (int p = 0; p < 3; ++p)
                if (file.At(p, s) == file.At(p, s - g)) ++hits;
            if (file.At(3, s) != noNumber && file.At(3, s) == file.At(3, s - g)) ++hits;
            totals[static_cast<size_t>(g - scan.nearestBack)] += hits;
        }
    }
    return totals;
}

// Row after row the largest total not yet listed, scanning from the farthest distance down and
// taking a total greater than or equal to the one held.
inline std::vector<std::int32_t> ReferenceMostToLeast(const std::vector<std::int32_t>& totals,
                                                      std::int32_t nearestBack) {
    const auto count = static_cast<std::int32_t>(totals.size());
    std::vector<bool> listed(totals.size(), false);
    std::vector<std::int32_t> order;
    for (std::int32_t row = 0; row < count; ++row) {
        std::int32_t best = -1;
        for (std::int32_t i = count - 1; i >= 0; --i)
            if (!listed[static_cast<size_t>(i)] &&
                (best < 0 || totals[static_cast<size_t>(i)] >= totals[static_cast<size_t>(best)]))
                best = i;
        listed[static_cast<size_t>(best)] = true;
        order.push_back(best + nearestBack);
    }
    return order;
}
