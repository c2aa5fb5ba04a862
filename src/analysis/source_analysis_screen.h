// The screens of the source analysis: the prompt box, the detailed listing and the summary.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct App;
struct ReportInfo;

// One screen of the summary: rows first..first + count - 1 of both tables, and whether the
// closing line is on it. A last page full to row 23 leaves the closing line to a page of its own.
struct SummaryPage {
    std::int32_t first = 0;
    std::int32_t count = 0;
    bool closing = false;
};
std::vector<SummaryPage> SummaryPages(std::int32_t distanceCount);

// ANALYSIS [=] SOURCE ANALYSIS, on the game file.
void SourceAnalysisReport(App& app, const std::string& gameFile);
extern const ReportInfo sourceAnalysisReport;
