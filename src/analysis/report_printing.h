// A report's printout, sent to the printer in large pieces with the printing marker on row 1.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "analysis/printout.h"

class Console;
struct App;

// Sends the lines make sends to the printer, each with its line end, in pieces of about 64 KiB
// as they come, so a long printout is never held whole.
void SendToPrinter(Console& console, const std::function<void(const PrintLine& out)>& make);
// SendToPrinter with the blinking "** PRINTING **" at row 1, column 35 from before the first
// line is made until the last is sent; then those 15 columns are blanked again in 15 on 1.
void PrintReport(App& app, const std::function<void(const PrintLine& out)>& make);
// PrintReport of lines already made.
void PrintReportLines(App& app, const std::vector<std::string>& lines);
