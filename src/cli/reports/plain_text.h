// A report's printout for mail and pipes: its lines without the empty ones that only fill a
// page to its end and without the form feeds; one empty line stands between two pages.
#pragma once
#include <ostream>

#include "analysis/report_list.h"

void WritePlainText(std::ostream& out, const ReportInfo& report, const ReportInput& input);
