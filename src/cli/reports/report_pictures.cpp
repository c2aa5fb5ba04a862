/*
 * Serves the reports whose entry has a picture.write: it names them, bounds the range, gathers
 * years and leaves the drawing itself to that function.
 */
#include "cli/reports/report_pictures.h"

#include <vector>

#include "cli/command_errors.h"
#include "cli/import/drawing_dates.h"

std::string PictureReports() {
    std::vector<std::string_view> names;
    for (const ReportInfo& info : Reports())
        if (info.picture.write) names.push_back(info.name);
    std::string list;
    // Two names give "a and b", three give "a, b and c".
    for (size_t i = 0; i < names.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
    return list;
}

void CheckPictureRange(const ReportInfo& report, RecordRange range, const std::string& gameName) {
    const std::int32_t most = report.picture.mostDrawings;
    // A limit of 0 means the picture takes a range of any length.
    if (most == 0 || range.size() <= most) return;
    throw CommandError{gameName + ": " + std::string(report.picture.about) + " shows at most " + std::to_string(most) +
                       " drawings; choose a shorter range (--recent " + std::to_string(most) + ")"};
}

std::vector<int> DrawingYears(RecordFile& file, RecordRange range, const std::function<bool(std::int32_t)>& keep) {
    std::vector<int> years;
    years.reserve(static_cast<size_t>(range.size()));
    file.ForEachRecord(range.first, range.last, [&](std::int32_t n, const Record& record) {
        if (!keep(n)) return;
        const auto date = StoredDrawingDate(record);
        // An unreadable date still takes a place, so the years stay in step with the drawings
        // kept.
        years.push_back(date ? static_cast<int>(date->year()) : 0);
    });
    return years;
}

// Only for a report whose picture.write is set, the test PictureReports makes.
void WriteReportPicture(std::ostream& out, const ReportInfo& report, const ReportInput& input) {
    report.picture.write(out, input);
}
