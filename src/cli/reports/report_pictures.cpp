#include "cli/reports/report_pictures.h"

#include <vector>

#include "cli/command_errors.h"

std::string PictureReports() {
    std::vector<std::string_view> names;
    for (const ReportInfo& info : Reports())
        if (info.picture.write) names.push_back(info.name);
    std::string list;
    for (size_t i = 0; i < names.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
    return list;
}

void CheckPictureRange(const ReportInfo& report, RecordRange range, const std::string& gameName) {
    const std::int32_t most = report.picture.mostDrawings;
    if (most == 0 || range.size() <= most) return;
    throw CommandError{gameName + ": " + std::string(report.picture.about) + " shows at most " + std::to_string(most) +
                       " drawings; choose a shorter range (--recent " + std::to_string(most) + ")"};
}

void WriteReportPicture(std::ostream& out, const ReportInfo& report, const ReportInput& input) {
    report.picture.write(out, input);
}
