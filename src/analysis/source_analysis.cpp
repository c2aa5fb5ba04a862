#include "analysis/source_analysis.h"

#include <algorithm>
#include <numeric>

#include "console/number_format.h"
#include "console/text.h"

namespace {
constexpr std::string_view printTop = "   MOST-TO-LEAST PRODUCTIVE SOURCE     |      NUMERIC ORDER BY GAMES BACK      ";
constexpr std::string_view printMiddle =
    "GAMES    TOTAL      AVG        % OF    |  GAMES    TOTAL      AVG        % OF";
constexpr std::string_view printBottom =
    " BACK     HITS      HITS     TTL HITS  |   BACK     HITS      HITS     TTL HITS";
constexpr std::string_view closingText = " hits per record scanned   ";

// Byte runs are compared 32 at a time in byte-wide lanes, which can count at most 255 before
// they are added up. Built twice, for AVX2 and for plain x86-64 (16-byte registers), and the
// one the processor can run is picked when the program starts.
#if defined(__GNUC__) && defined(__x86_64__)
#define QUORVANE_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define QUORVANE_WIDE_VECTORS
#endif
constexpr size_t lanes = 32;
constexpr size_t blockSteps = 255;
// Distances taken together on one pass, so the scanned bytes are read once for all of them.
constexpr int distanceBlock = 8;

// The equal bytes of a and b.
QUORVANE_WIDE_VECTORS std::int32_t CountEqual(const std::uint8_t* a, const std::uint8_t* b, size_t n) {
    std::int32_t total = 0;
    size_t i = 0;
    while (n - i >= lanes) {
        const size_t stop = i + std::min((n - i) / lanes, blockSteps) * lanes;
        std::uint8_t lane[lanes] = {};
        for (; i < stop; i += lanes)
            for (size_t j = 0; j < lanes; ++j) lane[j] = static_cast<std::uint8_t>(lane[j] + (a[i + j] == b[i + j]));
        for (size_t j = 0; j < lanes; ++j) total += lane[j];
    }
    for (; i < n; ++i) total += a[i] == b[i];
    return total;
}

// totals[k] += the equal bytes of a and b - 4 * k, for k below distanceBlock; b - 4 * k must
// still lie in b's array.
QUORVANE_WIDE_VECTORS void CountEqualBlock(const std::uint8_t* a, const std::uint8_t* b, size_t n,
                                           std::int32_t* totals) {
    const std::uint8_t* sources[distanceBlock];
    for (int k = 0; k < distanceBlock; ++k) sources[k] = b - 4 * k;
    size_t i = 0;
    while (n - i >= lanes) {
        const size_t stop = i + std::min((n - i) / lanes, blockSteps) * lanes;
        std::uint8_t lane[distanceBlock][lanes] = {};
        for (; i < stop; i += lanes) {
            // Unrolled, so each distance's lanes stay in a register of their own.
#pragma GCC unroll 16
            for (int k = 0; k < distanceBlock; ++k)
                for (size_t j = 0; j < lanes; ++j)
                    lane[k][j] = static_cast<std::uint8_t>(lane[k][j] + (a[i + j] == sources[k][i + j]));
        }
        for (int k = 0; k < distanceBlock; ++k)
            for (size_t j = 0; j < lanes; ++j) totals[k] += lane[k][j];
    }
    for (; i < n; ++i)
        for (int k = 0; k < distanceBlock; ++k) totals[k] += a[i] == sources[k][i];
}
}  // namespace

std::string ScannedRecordsText(std::int32_t first, std::int32_t last) {
    return "RECORDS" + PlainNumber(first) + "-" + PlainNumber(last);
}

std::string ClosingLine(std::string_view lead, const SourceSummary& summary) {
    return std::string(lead) + FormatNumber("###.###", CombinedAverage(summary)) + std::string(closingText);
}

int PairHits(const PositionHistory& file, std::int32_t scanned, std::int32_t source) {
    int hits = 0;
    for (int p = 0; p < 3; ++p) hits += file.At(p, scanned) == file.At(p, source);
    const PositionValue d = file.At(3, scanned);
    hits += d != noNumber && d == file.At(3, source);
    return hits;
}

std::vector<std::int32_t> SourceBackTotals(const PositionHistory& file, const SourceScan& scan) {
    std::vector<std::int32_t> totals(static_cast<size_t>(std::max(scan.distanceCount(), 0)), 0);
    const std::int32_t last = scan.lastRecord;
    if (last < 1 || totals.empty()) return totals;
    // The four positions of records 1..last side by side, so a distance g compares one run of
    // bytes with the same run 4 * g bytes earlier. In the scanned copy a D without a number
    // agrees with nothing.
    const size_t width = static_cast<size_t>(positionCount);
    std::vector<std::uint8_t> source(width * static_cast<size_t>(last));
    std::vector<std::uint8_t> scanned(source.size());
    for (std::int32_t r = 1; r <= last; ++r) {
        for (int p = 0; p < positionCount; ++p) {
            const PositionValue v = file.At(p, r);
            const size_t at = width * static_cast<size_t>(r - 1) + static_cast<size_t>(p);
            source[at] = static_cast<std::uint8_t>(v);
            scanned[at] = p == 3 && v == noNumber ? 0xFF : static_cast<std::uint8_t>(v);
        }
    }
    // The first record with a source g back.
    auto from = [&](std::int32_t g) { return std::max(scan.firstRecord, g + 1); };
    auto count = [&](std::int32_t g, std::int32_t first, std::int32_t stop) {  // records first..stop - 1
        const size_t start = width * static_cast<size_t>(first - 1);
        totals[static_cast<size_t>(g - scan.nearestBack)] +=
            CountEqual(scanned.data() + start, source.data() + start - width * static_cast<size_t>(g),
                       width * static_cast<size_t>(stop - first));
    };
    std::int32_t g = scan.nearestBack;
    for (; g + distanceBlock - 1 <= scan.farthestBack; g += distanceBlock) {
        const std::int32_t common = from(g + distanceBlock - 1);
        if (common > last) break;
        for (int k = 0; k < distanceBlock - 1; ++k) count(g + k, from(g + k), common);
        const size_t start = width * static_cast<size_t>(common - 1);
        CountEqualBlock(scanned.data() + start, source.data() + start - width * static_cast<size_t>(g),
                        width * static_cast<size_t>(last - common + 1),
                        &totals[static_cast<size_t>(g - scan.nearestBack)]);
    }
    // The distances left over, and those whose sources run out before the block's last one.
    for (; g <= scan.farthestBack && from(g) <= last; ++g) count(g, from(g), last + 1);
    return totals;
}

SourceSummary SummariseSources(const SourceScan& scan, std::vector<std::int32_t> backTotal) {
    SourceSummary summary;
    summary.scan = scan;
    summary.combinedTotal = std::accumulate(backTotal.begin(), backTotal.end(), std::int64_t{0});
    summary.mostToLeast.resize(backTotal.size());
    std::iota(summary.mostToLeast.begin(), summary.mostToLeast.end(), scan.nearestBack);
    std::stable_sort(summary.mostToLeast.begin(), summary.mostToLeast.end(), [&](std::int32_t a, std::int32_t b) {
        return backTotal[static_cast<size_t>(a - scan.nearestBack)] >
               backTotal[static_cast<size_t>(b - scan.nearestBack)];
    });
    summary.backTotal = std::move(backTotal);
    return summary;
}

SourceRow MakeSourceRow(const SourceSummary& summary, std::int32_t back) {
    SourceRow row;
    row.back = back;
    row.total = summary.backTotal[static_cast<size_t>(back - summary.scan.nearestBack)];
    row.average = static_cast<float>(row.total) / static_cast<float>(summary.scan.scanCount());
    // Without a single match there is no share to give, and nothing to divide by.
    if (summary.combinedTotal > 0)
        row.percent = static_cast<float>(row.total) / static_cast<float>(summary.combinedTotal) * 100;
    return row;
}

float CombinedAverage(const SourceSummary& summary) {
    return static_cast<float>(summary.combinedTotal) / static_cast<float>(summary.scan.scanCount());
}

std::string GamesBackText(std::int32_t nearestBack, std::int32_t farthestBack) {
    std::string text = "LAST" + PlainNumber(nearestBack);
    if (farthestBack != nearestBack) text += "TO" + PlainNumber(farthestBack);
    return text + "GAMES";
}

DetailedScan::DetailedScan(const PositionHistory& file, const SourceScan& scan)
    : file(file),
      scan(scan),
      backTotal(static_cast<size_t>(std::max(scan.distanceCount(), 0)), 0),
      scanned(scan.firstRecord - 1),
      back(scan.farthestBack + 1) {}

std::optional<std::int32_t> DetailedScan::NextRecord() {
    if (scanned >= scan.lastRecord) return std::nullopt;
    ++scanned;
    back = scan.nearestBack;
    return scanned;
}

std::optional<DetailRow> DetailedScan::NextPair() {
    // The sources of a record end at the farthest distance or at record 1, whichever comes first.
    if (back > scan.farthestBack || scanned - back < 1) return std::nullopt;
    DetailRow row;
    row.back = back;
    row.source = scanned - back;
    row.hits = PairHits(file, scanned, row.source);
    std::int32_t& total = backTotal[static_cast<size_t>(back - scan.nearestBack)];
    total += row.hits;
    row.total = total;
    const auto count = static_cast<float>(scan.scanCount());
    row.hitAverage = static_cast<float>(row.hits) / count;
    row.runningAverage = total == 0 ? 0 : static_cast<float>(total) / count;
    ++back;
    return row;
}

void SourceAnalysisPrintout(const SourceSummary& summary, std::string_view fileName, const PrintLine& out) {
    const SourceScan& scan = summary.scan;
    const std::string back = GamesBackText(scan.nearestBack, scan.farthestBack);
    const std::string records = ScannedRecordsText(scan.firstRecord, scan.lastRecord);
    const std::string rule(79, '-');
    PrintedPages pages(out);
    auto headers = [&] {
        pages.Line(rule);
        pages.Line(printTop);
        pages.Line(printMiddle);
        pages.Line(printBottom);
        pages.Line(rule);
    };
    pages.Line("SOURCE ANALYSIS SUMMARY: " + UpperCase(fileName) + "     " + back + "     " + records);
    headers();
    const std::int32_t count = scan.distanceCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const SourceRow left = MakeSourceRow(summary, summary.mostToLeast[static_cast<size_t>(i)]);
        const SourceRow right = MakeSourceRow(summary, scan.nearestBack + i);
        pages.Line(FormatNumber("####", left.back) + "     " + FormatNumber("####", left.total) + "     " +
                   FormatNumber("##.###", left.average) + "     " + FormatNumber("###.##", left.percent) + "       " +
                   FormatNumber("####", right.back) + "     " + FormatNumber("####", right.total) + "     " +
                   FormatNumber("##.###", right.average) + "     " + FormatNumber("###.##", right.percent));
        // Past the 55th line the page is filled and the next begins with the headings.
        if (pages.LinesOnPage() + 1 > 55) {
            pages.FillPage();
            pages.Line("SOURCE ANALYSIS SUMMARY     " + back + "        " + records);
            headers();
        }
    }
    pages.EmptyLines(2);
    pages.Line(ClosingLine("        Average for combined games back =", summary));
    pages.FillPage();
    pages.Finish();
}

std::vector<std::string> SourceAnalysisPrintout(const SourceSummary& summary, std::string_view fileName) {
    return CollectLines([&](const PrintLine& out) { SourceAnalysisPrintout(summary, fileName, out); });
}
