// A report's numbers as a table for CSV and JSON: the values its compute function gives, one
// row per number (and position, target or mode), every column named, behind the fields that
// name the report, the file and the range.
#pragma once
#include "analysis/report_list.h"
#include "cli/reports/table_output.h"

Table ReportTable(const ReportInfo& report, const ReportInput& input);
