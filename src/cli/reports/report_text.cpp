#include "cli/reports/report_text.h"

#include "cli/output_buffer.h"

void WriteReportText(std::ostream& out, const ReportInfo& report, const ReportInput& input) {
    OutputBuffer buffer(out);
    report.printout(input, [&](std::string_view line) {
        // A page break on paper, nothing on a screen or in a file.
        if (line != "\f") buffer << line << '\n';
    });
}
