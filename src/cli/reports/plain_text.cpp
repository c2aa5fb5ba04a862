#include "cli/reports/plain_text.h"

void WritePlainText(std::ostream& out, const ReportInfo& report, const ReportInput& input) {
    // Empty lines are held until a line with text shows they are not the padding before a
    // form feed or the end.
    int held = 0;
    bool written = false, pageEnded = false;
    report.printout(input, [&](std::string_view line) {
        if (line == "\f") {
            held = 0;
            pageEnded = written;
        } else if (line.empty()) {
            ++held;
        } else {
            for (int i = pageEnded && held == 0 ? -1 : 0; i < held; ++i) out << '\n';
            out << line << '\n';
            held = 0;
            written = true;
            pageEnded = false;
        }
    });
}
