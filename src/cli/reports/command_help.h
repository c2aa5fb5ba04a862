// The help texts of report, check, simulate and dashboard: their usage and paragraphs in quorvane --help,
// the notes on FORMAT and RANGE they share there, and the --help of each.
#pragma once
#include <string>
#include <string_view>

// Each after "quorvane ", as a Command holds it.
extern const std::string_view reportUsage, checkUsage, simulateUsage, dashboardUsage;
// Their paragraphs of quorvane --help.
std::string ReportSummary();
std::string CheckSummary();
std::string SimulateSummary();
std::string DashboardSummary();
// RANGE and its options, for a command's --help.
std::string RangeHelp();
// Paragraphs for quorvane --help, after the commands' own.
std::string ReportNotes();

// quorvane report --help: the reports and their options.
std::string ReportHelp();
std::string CheckHelp();
std::string SimulateHelp();
std::string DashboardHelp();
