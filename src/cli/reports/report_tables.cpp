#include "cli/reports/report_tables.h"

#include <string>

#include "analysis/breakdown.h"
#include "analysis/consecutive_hits.h"
#include "analysis/hot_range.h"
#include "analysis/master_chart.h"
#include "analysis/number_pairing.h"
#include "analysis/number_shadowing.h"
#include "analysis/quads.h"
#include "analysis/ranking.h"
#include "analysis/triples.h"
#include "console/text.h"

namespace {
using Row = std::vector<TableValue>;

constexpr std::string_view positionNames[] = {"A", "B", "C", "D"};

TableValue Whole(std::int64_t value) { return value; }
TableValue Text(std::string_view text) { return std::string(text); }
// The number of an index 1..10 (10 stands for 0).
TableValue NumberOf(int numberIndex) { return std::int64_t{numberIndex % 10}; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

void MasterChartRows(Table& table, const ReportInput& input) {
    table.columns = {"position",  "number", "hits", "hit_percent", "misses", "miss_percent",
                     "frequency", "since",  "low",  "high",        "status"};
    const MasterChartStats stats = ComputeMasterChart(input.history);
    for (int p = 0; p <= static_cast<int>(ChartPage::summary); ++p)
        for (int n = 1; n <= numberCount; ++n) {
            const ChartRow row = MakeChartRow(stats, static_cast<ChartPage>(p), n);
            table.rows.push_back({Text(p < positionCount ? positionNames[p] : "summary"), NumberOf(n), row.hits,
                                  row.hitPercent, row.misses, row.missPercent, row.frequency, Whole(row.since),
                                  Whole(row.low), Whole(row.high), Text(Trimmed(row.status))});
        }
}

void PairsRows(Table& table, const ReportInput& input) {
    table.columns = {"target", "number", "singled", "doubled", "tripled"};
    // p_q: drawings with the target in position p and the number in position q.
    for (int p = 0; p < positionCount; ++p)
        for (int q = 0; q < positionCount; ++q)
            if (p != q)
                table.columns.push_back(LowerCase(std::string(positionNames[p]) + "_" + std::string(positionNames[q])));
    const DrawingTally tally = TallyDrawings(input.history);
    for (int target : input.targets) {
        const NumberPairing pairing = ComputeNumberPairing(tally, target);
        for (int n = 1; n <= numberCount; ++n) {
            const auto v = static_cast<size_t>(n % 10);
            Row row = {Whole(target), NumberOf(n), Whole(pairing.paired[v]), Whole(pairing.doubled[v]),
                       Whole(pairing.tripled[v])};
            for (size_t p = 0; p < positionCount; ++p)
                for (size_t q = 0; q < positionCount; ++q)
                    if (p != q) row.push_back(Whole(pairing.companion[p][q][v]));
            table.rows.push_back(std::move(row));
        }
    }
}

void TriplesRows(Table& table, const ReportInput& input) {
    table.columns = {"target", "pair", "third", "drawings"};
    const DrawingTally tally = TallyDrawings(input.history);
    for (int target : input.targets) {
        const TriplesMatrix matrix = ComputeTriples(tally, target);
        for (int pair = 1; pair <= numberCount; ++pair)
            for (int third = 1; third <= numberCount; ++third)
                table.rows.push_back(
                    {Whole(target), NumberOf(pair), NumberOf(third),
                     Whole(matrix.counts[static_cast<size_t>(pair % 10)][static_cast<size_t>(third % 10)])});
    }
}

void QuadsRows(Table& table, const ReportInput& input) {
    table.columns = {"number_1", "number_2", "number_3", "number_4", "drawings"};
    for (const QuadEntry& entry : ComputeQuads(input.history)) {
        Row row;
        for (PositionValue value : entry.numbers) row.push_back(Whole(value));
        row.push_back(Whole(entry.count));
        table.rows.push_back(std::move(row));
    }
}

void BreakdownRows(Table& table, const ReportInput& input) {
    table.columns = {"position", "even", "even_percent", "odd", "odd_percent", "average"};
    const BreakdownStats stats = ComputeBreakdown(input.history);
    for (int c = 0; c < breakdownColumns; ++c) {
        const BreakdownFigures f = MakeBreakdownFigures(stats, c);
        table.rows.push_back({Text(c < positionCount ? positionNames[c] : "all"), Whole(f.even), f.evenPercent,
                              Whole(f.odd), f.oddPercent, f.average});
    }
}

void RankingRows(Table& table, const ReportInput& input) {
    table.columns = {"rank", "number", "position", "hits"};
    for (const RankedEntry& entry : RankEntries(ComputeRanking(input.history)))
        table.rows.push_back({Whole(entry.rank), Whole(entry.value),
                              Text(positionNames[static_cast<size_t>(entry.position)]), Whole(entry.hits)});
}

void SkipTraceRows(Table& table, const ReportInput& input) {
    table.columns = {"mode", "number", "hits", "since", "average", "skips"};
    for (TraceMode mode : input.modes) {
        const SkipTrace trace = ComputeSkipTrace(input.history, mode);
        const auto m = static_cast<size_t>(mode);
        for (int n = 1; n <= numberCount; ++n) {
            const NumberTrace& number = trace.numbers[static_cast<size_t>(n - 1)];
            // A number never drawn has no draws since its hit, nor an average skip.
            const bool hit = number.Hit();
            table.rows.push_back({Text(m < positionCount ? positionNames[m] : "summary"), NumberOf(n),
                                  Whole(number.hits), hit ? Whole(number.last) : TableValue(),
                                  hit ? number.average : TableValue(), trace.Skips(n, 0, number.hits)});
        }
    }
}

void HotRangeRows(Table& table, const ReportInput& input) {
    table.columns = {"position", "number", "hits", "expected_gap", "draws_since", "place"};
    const HotRange hot = ComputeHotRange(input.history);
    for (size_t p = 0; p < positionCount; ++p)
        for (int n = 1; n <= numberCount; ++n) {
            const HotRangeCounts& c = hot.counts[p][static_cast<size_t>(n - 1)];
            TableValue place;
            const std::vector<int>& list = hot.lists[p];
            for (size_t k = 0; k < list.size(); ++k)
                if (list[k] == n) place = Whole(static_cast<std::int64_t>(k) + 1);
            table.rows.push_back(
                {Text(positionNames[p]), NumberOf(n), Whole(c.hits), Whole(c.expectedGap), Whole(c.drawsSince), place});
        }
}

void ConsecutiveRows(Table& table, const ReportInput& input) {
    table.columns = {"number", "a", "b", "c", "d", "total"};
    const ConsecutiveCounts counts = CountConsecutiveHits(input.history);
    for (size_t n = 0; n < numberCount; ++n)
        table.rows.push_back({NumberOf(static_cast<int>(n) + 1), Whole(counts.repeats[0][n]),
                              Whole(counts.repeats[1][n]), Whole(counts.repeats[2][n]), Whole(counts.repeats[3][n]),
                              Whole(counts.total[n])});
}

void ShadowingRows(Table& table, const ReportInput& input) {
    table.columns = {"target", "position", "number", "before", "after"};
    const ShadowingStats stats = ComputeShadowing(input.history, input.drawn.first);
    for (int target : input.targets) {
        const ShadowCounts& counts = stats.byTarget[static_cast<size_t>(target)];
        for (size_t p = 0; p < positionCount; ++p)
            for (int n = 1; n <= numberCount; ++n)
                table.rows.push_back({Whole(target), Text(positionNames[p]), NumberOf(n),
                                      Whole(counts.before[p][static_cast<size_t>(n % 10)]),
                                      Whole(counts.after[p][static_cast<size_t>(n % 10)])});
    }
}

void SourceRows(Table& table, const ReportInput& input) {
    table.columns = {"back", "total", "average", "percent", "place"};
    const SourceSummary summary = SummariseSources(input.history, input.scan);
    table.Field("nearest_back", Whole(input.scan.nearestBack));
    table.Field("farthest_back", Whole(input.scan.farthestBack));
    table.Field("combined_total", Whole(summary.combinedTotal));
    table.Field("combined_average", TableValue(CombinedAverage(summary)));
    std::vector<std::int64_t> place(summary.backTotal.size());
    for (size_t k = 0; k < summary.mostToLeast.size(); ++k)
        place[static_cast<size_t>(summary.mostToLeast[k] - input.scan.nearestBack)] = static_cast<std::int64_t>(k) + 1;
    for (std::int32_t back = input.scan.nearestBack; back <= input.scan.farthestBack; ++back) {
        const SourceRow row = MakeSourceRow(summary, back);
        table.rows.push_back({Whole(row.back), Whole(row.total), row.average, row.percent,
                              Whole(place[static_cast<size_t>(back - input.scan.nearestBack)])});
    }
}
}  // namespace

Table ReportTable(ReportKind kind, const ReportInput& input) {
    Table table;
    table.Field("report", Text(InfoOf(kind).name));
    table.Field("file", NameText(input.fileName));
    table.Field("first_record", Whole(input.range.first));
    table.Field("last_record", Whole(input.range.last));
    if (!input.draws.empty()) table.Field("draws", Text(input.draws));
    table.Field("drawings", Whole(input.drawn.last - input.drawn.first + 1));
    switch (kind) {
        case ReportKind::masterChart: MasterChartRows(table, input); break;
        case ReportKind::pairs: PairsRows(table, input); break;
        case ReportKind::triples: TriplesRows(table, input); break;
        case ReportKind::quads: QuadsRows(table, input); break;
        case ReportKind::breakdown: BreakdownRows(table, input); break;
        case ReportKind::ranking: RankingRows(table, input); break;
        case ReportKind::skipTrace: SkipTraceRows(table, input); break;
        case ReportKind::hotRange: HotRangeRows(table, input); break;
        case ReportKind::consecutiveHits: ConsecutiveRows(table, input); break;
        case ReportKind::shadowing: ShadowingRows(table, input); break;
        case ReportKind::sourceAnalysis: SourceRows(table, input); break;
    }
    return table;
}
