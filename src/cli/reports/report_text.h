// A report as text: the lines its print key sends to the printer, for each choice of the input
// in turn, with LF line ends and without the form feeds.
#pragma once
#include <ostream>

#include "analysis/report_list.h"

void WriteReportText(std::ostream& out, const ReportInfo& report, const ReportInput& input);
