/*
 * Lets the report build its own table, then puts the fields that identify the run ahead of those
 * already there.
 */
#include "cli/reports/report_tables.h"

Table ReportTable(const ReportInfo& report, const ReportInput& input) {
    Table table = report.table(input);
    // Both ends of the range count: records 11 to 20 are 10 drawings.
    std::vector<std::pair<std::string, TableValue>> fields = {
        {"report", TextValue(report.name)},
        {"file", NameText(input.fileName)},
        {"first_record", WholeValue(input.range.first)},
        {"last_record", WholeValue(input.range.last)},
        {"drawings", WholeValue(input.range.last - input.range.first + 1)},
    };
    table.fields.insert(table.fields.begin(), fields.begin(), fields.end());
    return table;
}
