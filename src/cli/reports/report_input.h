// The reports of the command line, by name.
#pragma once
#include <string>
#include <string_view>

#include "analysis/report_list.h"

// The report named typed or by a prefix of no other report's name, in any case; a UsageError
// that lists the reports otherwise.
const ReportInfo& FindReport(std::string_view typed);

// The option that picks the one choice a printout covers ("--target"), or "" for none.
std::string_view OptionOf(ReportChoice choice);
// The names of the reports that take the choice: "pairs, triples, shadowing".
std::string ReportsTaking(ReportChoice choice);
