// The reports' numbers computed the slow, literal way, record by record, as references for the
// tests and the benchmarks of the fast computations.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/number_pairing.h"
#include "analysis/number_shadowing.h"
#include "analysis/quads.h"
#include "analysis/ranking.h"
#include "analysis/triples.h"

namespace reference {
inline PositionValue At(const PositionHistory& h, int p, std::int32_t i) {
    return h.positions[static_cast<size_t>(p)][static_cast<size_t>(i)];
}

// Two walks per target: the companion tables, then the pair counts, over values 0 to 13.
inline NumberPairing Pairing(const PositionHistory& h, int target) {
    // Fourteen slots leave room for stored values above 9. They are counted here but dropped when
    // the result copies 0 to 9; a value above 13 would write outside the arrays.
    std::array<std::array<std::array<std::int32_t, 14>, 4>, 4> companion{};
    std::array<std::int32_t, 14> paired{}, doubled{}, tripled{};
    const std::int32_t size = h.rangeSize();
    // A drawing that holds the target twice counts from both places. For target 1 and drawing
    // 1123, position 0 counts 1, 2 and 3 in the other positions, and position 1 does the same.
    for (std::int32_t r = 0; r < size; ++r)
        for (int p = 0; p < 4; ++p)
            if (At(h, p, r) == target)
                for (int q = 0; q < 4; ++q)
                    if (q != p) ++companion[p][q][static_cast<size_t>(At(h, q, r))];
    for (std::int32_t r = 0; r < size; ++r) {
        bool holds = false;
        for (int p = 0; p < 4; ++p) holds = holds || At(h, p, r) == target;
        if (!holds) continue;
        for (int v = 0; v <= 9; ++v) {
            int k = 0;
            for (int p = 0; p < 4; ++p) k += At(h, p, r) == v;
            // The target itself is known to be in the drawing, so another value pairs from its
            // first occurrence, while the target needs one more than itself. For target 1 and
            // drawing 1122, k is 2 for both values: 2 counts as paired and doubled, 1 only as
            // paired.
            if (v != target) {
                paired[v] += k >= 1;
                doubled[v] += k >= 2;
                tripled[v] += k >= 3;
            } else {
                paired[v] += k >= 2;
                doubled[v] += k >= 3;
                tripled[v] += k == 4;
            }
        }
    }
    NumberPairing result;
    result.target = target;
    for (int v = 0; v <= 9; ++v) {
        result.paired[v] = paired[v];
        result.doubled[v] = doubled[v];
        result.tripled[v] = tripled[v];
    }
    for (int p = 0; p < 4; ++p) {
        for (int q = 0; q < 4; ++q)
            for (int v = 0; v <= 9; ++v) {
                result.companion[p][q][v] = companion[p][q][v];
                // The maximum for p covers the three other positions and values 0 to 9 only;
                // companion[p][p] is never counted and stays 0.
                result.companionMax[p] = std::max(result.companionMax[p], companion[p][q][v]);
            }
    }
    return result;
}

// For each pair number, a walk over the range into a matrix sized 0..13.
inline TriplesMatrix Triples(const PositionHistory& h, int target) {
    std::array<std::array<std::int32_t, 14>, 14> m{};
    const std::int32_t size = h.rangeSize();
    // With target 1 and drawing 1223, pair number 2 leaves 2 and 3, so m[2][2] and m[2][3] rise.
    // Pair number 3 leaves 2 and 2, and m[3][2] rises once. Pair number 1 finds no second 1 and
    // counts nothing.
    for (int j = 0; j <= 9; ++j)
        for (std::int32_t r = 0; r < size; ++r) {
            int t = -1;
            for (int p = 0; p < 4 && t < 0; ++p)
                if (At(h, p, r) == target) t = p;
            if (t < 0) continue;
            int pair = -1;
            for (int p = 0; p < 4 && pair < 0; ++p)
                if (p != t && At(h, p, r) == j) pair = p;
            if (pair < 0) continue;
            std::vector<PositionValue> rest;
            for (int p = 0; p < 4; ++p)
                if (p != t && p != pair) rest.push_back(At(h, p, r));
            ++m[j][static_cast<size_t>(rest[0])];
            if (rest[1] != rest[0]) ++m[j][static_cast<size_t>(rest[1])];
        }
    TriplesMatrix result;
    result.target = target;
    for (int j = 0; j <= 9; ++j)
        for (int x = 0; x <= 9; ++x) result.counts[j][x] = m[j][x];
    return result;
}

// Each drawing sorted by fixed exchanges; each unmarked reference record against every other,
// matches marked with 11 in all four positions.
inline std::vector<QuadEntry> Quads(const PositionHistory& h) {
    constexpr PositionValue consumed = 11;
    // Sorting and marking overwrite values, so they work on a copy and the caller's history stays
    // as it was.
    PositionHistory s = h;
    const std::int32_t size = h.rangeSize();
    // The first three exchanges bring the smallest value to position 0, the next two the second
    // smallest to position 1, and the last orders the rest: 4213 becomes 1234. Equal sets of
    // numbers then compare position by position.
    const std::pair<int, int> exchanges[] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    for (std::int32_t r = 0; r < size; ++r)
        for (auto [x, y] : exchanges)
            if (s.positions[x][r] > s.positions[y][r]) std::swap(s.positions[x][r], s.positions[y][r]);
    auto marked = [&](std::int32_t r) {
        for (int p = 0; p < 4; ++p)
            if (s.positions[p][r] != consumed) return false;
        return true;
    };
    std::vector<QuadEntry> entries;
    for (std::int32_t i = 0; i < size; ++i) {
        if (marked(i)) continue;
        // The count starts at 1 for the reference record, which is never marked by its own pass
        // and so still has its values when the entry is stored.
        std::int32_t count = 1;
        // Starting at 0 finds nothing extra: an earlier unmarked record with the same numbers
        // would already have consumed record i. Entries thus follow first occurrence, and 1234,
        // 5678, 4321 give one entry with count 2.
        for (std::int32_t r = 0; r < size; ++r) {
            if (r == i || marked(r)) continue;
            bool same = true;
            for (int p = 0; p < 4; ++p) same = same && s.positions[p][r] == s.positions[p][i];
            if (!same) continue;
            ++count;
            for (int p = 0; p < 4; ++p) s.positions[p][r] = consumed;
        }
        if (count > 1)
            entries.push_back({{s.positions[0][i], s.positions[1][i], s.positions[2][i], s.positions[3][i]}, count});
    }
    return entries;
}

// The shadowing count for one target from record first: per position, one walk for BEFORE
// (reading the drawing before the range when the history holds it) and one for AFTER.
inline ShadowCounts Shadowing(const PositionHistory& history, std::int32_t first, int target) {
    ShadowCounts counts;
    // Records are numbered absolutely here. The AFTER walk has no lower bound of its own, so first
    // must not lie before history.firstRecord.
    const std::int32_t last = history.firstRecord + history.rangeSize() - 1;
    for (int p = 0; p < positionCount; ++p) {
        // With history loaded from record 4 and first = 5, a hit in record 5 counts the value in
        // record 4. With first = 4 that hit is skipped, since its predecessor is not loaded.
        for (std::int32_t r = first; r <= last; ++r)
            if (r >= 2 && r - 1 >= history.firstRecord && history.At(p, r) == target) {
                const int v = history.At(p, r - 1);
                if (v >= 0 && v <= 9) ++counts.before[static_cast<size_t>(p)][static_cast<size_t>(v)];
            }
        // Stops before the last record because r + 1 is read.
        for (std::int32_t r = first; r < last; ++r)
            if (history.At(p, r) == target) {
                const int v = history.At(p, r + 1);
                if (v >= 0 && v <= 9) ++counts.after[static_cast<size_t>(p)][static_cast<size_t>(v)];
            }
    }
    return counts;
}

// The ranking walked level by level from the top count down, as the report describes it.
inline std::vector<RankedEntry> RankByLevels(const RankingStats& stats) {
    std::int32_t top = 0;
    for (const auto& position : stats.hits)
        for (std::int32_t hits : position) top = std::max(top, hits);
    std::vector<RankedEntry> entries;
    // Level and lastLevel start equal, so the top count gets rank 1 without an increment.
    std::int32_t level = top, lastLevel = top, rank = 1;
    while (entries.size() < rankedCount) {
        for (int n = 1; n <= 10 && entries.size() < rankedCount; ++n)
            for (int p = 0; p < positionCount; ++p) {
                // n = 10 becomes value 0, which puts 0 behind 9 within a level.
                const int v = n % 10;
                if (stats.hits[static_cast<size_t>(p)][static_cast<size_t>(v)] != level) continue;
                // The rank rises at the first match of a new level only. With counts 9 and 4,
                // levels 8 to 5 match nothing and leave it at 1; at level 4 lastLevel is 5, so the
                // first pair gets rank 2 and its equals keep it.
                if (lastLevel != level) {
                    lastLevel = level;
                    ++rank;
                }
                entries.push_back({v, p, rank, level});
            }
        lastLevel = level;
        --level;
    }
    return entries;
}
}  // namespace reference
