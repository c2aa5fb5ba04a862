// A report as text: the lines its print key sends to the printer, for each choice of the input
// in turn, with LF line ends and without the form feeds.
#pragma once
#include <ostream>

#include "cli/reports/report_input.h"

void WriteReportText(std::ostream& out, ReportKind kind, const ReportInput& input);
