/*
 * Gives the same counts in two shapes: padded text columns, and named values that WriteSummaryRow
 * sets behind the caller's own columns. The number of Match columns follows the size of byMatches.
 */
#include "cli/reports/match_summary.h"

namespace {
// A text as wide as the column or wider gets one blank in front, so two counts never run together:
// at width 12, "345" gets nine blanks and a count of 12 digits becomes 13 characters.
std::string Right(const std::string& text, size_t width) {
    return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}
}  // namespace

void WriteSummaryText(std::ostream& out, const std::string& resultLine, const SummaryCounts& summary) {
    out << resultLine << '\n';
    std::string headings, counts;
    for (size_t m = 0; m < summary.byMatches.size(); ++m) {
        headings += Right("Match " + std::to_string(m), 12);
        counts += Right(std::to_string(summary.byMatches[m]), 12);
    }
    out << headings << Right("Total", 12) << '\n' << counts << Right(std::to_string(summary.Total()), 12) << '\n';
}

std::vector<std::pair<std::string, TableValue>> SummaryValues(const SummaryCounts& summary) {
    std::vector<std::pair<std::string, TableValue>> values;
    for (size_t m = 0; m < summary.byMatches.size(); ++m)
        values.emplace_back("match_" + std::to_string(m), summary.byMatches[m]);
    values.emplace_back("total", summary.Total());
    return values;
}

void WriteSummaryRow(TableStream& table, std::vector<std::pair<std::string, TableValue>> lead,
                     const SummaryCounts& summary) {
    for (auto& value : SummaryValues(summary)) lead.push_back(std::move(value));
    std::vector<std::string> columns;
    std::vector<TableValue> row;
    // Splits names and values in one pass, so each value stays under its own column.
    for (auto& [name, value] : lead) {
        columns.push_back(name);
        row.push_back(value);
    }
    table.Columns(std::move(columns));
    table.Row(row);
}
