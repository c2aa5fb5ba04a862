// A report's numbers as a table for CSV and JSON: the values its compute function gives, one
// row per number (and position, target or mode), every column named.
#pragma once
#include "cli/reports/report_input.h"
#include "cli/reports/table_output.h"

Table ReportTable(ReportKind kind, const ReportInput& input);
