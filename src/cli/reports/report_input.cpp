#include "cli/reports/report_input.h"

#include "cli/command_errors.h"
#include "console/text.h"

namespace {
constexpr ReportInfo reports[] = {
    {ReportKind::masterChart, "master-chart", "", "hits, gaps and range status of each number in each position"},
    {ReportKind::pairs, "pairs", "--target", "the numbers drawn beside a target number"},
    {ReportKind::triples, "triples", "--target", "the pairs and third numbers drawn with a target number"},
    {ReportKind::quads, "quads", "", "the four-number combinations drawn more than once"},
    {ReportKind::breakdown, "breakdown", "", "even and odd numbers and the average value per position"},
    {ReportKind::ranking, "ranking", "", "the forty pairs of a number and a position, most hits first"},
    {ReportKind::skipTrace, "skip-trace", "--mode", "the drawings each number stayed away between its hits"},
    {ReportKind::hotRange, "hot-range", "", "the five numbers per position absent about their average gap"},
    {ReportKind::consecutiveHits, "consecutive-hits", "", "numbers drawn again in the same position next time"},
    {ReportKind::shadowing, "shadowing", "--target", "the numbers just before and after a target number"},
    {ReportKind::sourceAnalysis, "source-analysis", "--back", "how often a drawing repeats one some drawings back"},
};
}  // namespace

std::span<const ReportInfo> Reports() { return reports; }

const ReportInfo& InfoOf(ReportKind kind) { return reports[static_cast<size_t>(kind)]; }

const ReportInfo& FindReport(std::string_view typed) {
    const std::string name = LowerCase(typed);
    std::vector<const ReportInfo*> found;
    for (const ReportInfo& info : reports) {
        if (info.name == name) return info;
        if (!name.empty() && info.name.starts_with(name)) found.push_back(&info);
    }
    if (found.size() == 1) return *found.front();
    const bool ambiguous = !found.empty();
    std::string list;
    if (!ambiguous)
        for (const ReportInfo& info : reports) found.push_back(&info);
    for (const ReportInfo* info : found) list += (list.empty() ? "" : ", ") + std::string(info->name);
    if (ambiguous) throw UsageError{"report \"" + std::string(typed) + "\" may be " + list};
    throw UsageError{"no report \"" + std::string(typed) + "\"; the reports: " + list};
}
