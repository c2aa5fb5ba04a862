#include "cli/reports/report_text.h"

void WriteReportText(std::ostream& out, const ReportInfo& report, const ReportInput& input) {
    report.printout(input, [&](std::string_view line) {
        // A page break on paper, nothing on a screen or in a file.
        if (line != "\f") out << line << '\n';
    });
}
