// The summary of a history check or a simulation on the command line: Match 0 to Match 4
// (the pairs of a ticket and a drawing by the positions they share) and Total, the pairs with
// at least one.
#pragma once
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bets/match_tables.h"
#include "cli/reports/table_output.h"

// The result line, then the headings and counts in columns of 12.
void WriteSummaryText(std::ostream& out, const std::string& resultLine, const SummaryCounts& summary);

// match_0 .. match_4 and total, named.
std::vector<std::pair<std::string, TableValue>> SummaryValues(const SummaryCounts& summary);

// lead and the summary as the columns of a table with one row.
void WriteSummaryRow(TableStream& table, std::vector<std::pair<std::string, TableValue>> lead,
                     const SummaryCounts& summary);
