// The help texts of report, check and simulate: the lines they add to the program's usage and
// --help, and the --help of each.
#pragma once
#include <string>
#include <string_view>

extern const std::string_view scriptUsage;  // usage lines, each "       quorvane ..."
// Paragraphs for quorvane --help.
std::string ScriptDetails();

// quorvane report --help: the reports and their options.
std::string ReportHelp();
std::string_view CheckHelp();
std::string_view SimulateHelp();
