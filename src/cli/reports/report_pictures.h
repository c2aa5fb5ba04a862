// The reports that draw their numbers as a picture in plain SVG, titled with the file and the
// range.
#pragma once
#include <ostream>
#include <string>

#include "analysis/report_list.h"

// The names of the reports with a picture: "master-chart and skip-trace".
std::string PictureReports();
// A CommandError when the range holds more drawings than the report's picture shows.
void CheckPictureRange(const ReportInfo& report, RecordRange range, const std::string& gameName);
void WriteReportPicture(std::ostream& out, const ReportInfo& report, const ReportInput& input);
