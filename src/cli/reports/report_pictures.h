// The reports that draw their numbers as a picture in plain SVG, titled with the file and the
// range.
#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/report_list.h"
#include "records/record_file.h"

// The names of the reports with a picture: "master-chart and skip-trace".
std::string PictureReports();
// A CommandError when the range holds more drawings than the report's picture shows.
void CheckPictureRange(const ReportInfo& report, RecordRange range, const std::string& gameName);
// The year of each drawing of the range that keep takes, 0 where its date cannot be read: for a
// date axis.
std::vector<int> DrawingYears(RecordFile& file, RecordRange range, const std::function<bool(std::int32_t)>& keep);
void WriteReportPicture(std::ostream& out, const ReportInfo& report, const ReportInput& input);
