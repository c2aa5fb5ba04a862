/*
 * Joins the lines a printout function hands over with CR LF and passes them to the console's
 * printer in blocks. PrintReportLines wraps ready lines as such a function for PrintReport.
 */
#include "analysis/report_printing.h"

#include "console/console.h"
#include "ui/app.h"
#include "ui/frames.h"

void SendToPrinter(Console& console, const std::function<void(const PrintLine& out)>& make) {
    // Sent in large pieces, not a line at a time: a long printout has tens of thousands of lines.
    constexpr size_t piece = 1 << 16;
    std::string bytes;
    // A piece goes out only after a whole line; the spare 256 bytes take a last line of up to 255
    // characters without growing.
    bytes.reserve(piece + 256);
    make([&](std::string_view line) {
        bytes += line;
        bytes += "\r\n";
        if (bytes.size() >= piece) {
            console.PrinterWrite(bytes);
            bytes.clear();
        }
    });
    if (!bytes.empty()) console.PrinterWrite(bytes);
}

void PrintReport(App& app, const std::function<void(const PrintLine& out)>& make) {
    Console& console = app.console;
    ShowWorking(console, printingMarker);
    console.Present();
    SendToPrinter(console, make);
    ClearMarker(console);
}

void PrintReportLines(App& app, const std::vector<std::string>& lines) {
    PrintReport(app, [&](const PrintLine& out) {
        for (const std::string& line : lines) out(line);
    });
}
