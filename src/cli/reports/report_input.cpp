/*
 * Turns a typed name into one entry of the Reports() list, and gives the option and report names
 * that messages can quote. An exact name wins over a prefix, and a failed lookup lists the
 * candidates in its UsageError.
 */
#include "cli/reports/report_input.h"

#include "cli/command_errors.h"
#include "console/text.h"

const ReportInfo& FindReport(std::string_view typed) {
    const std::string name = LowerCase(typed);
    std::vector<const ReportInfo*> found;
    for (const ReportInfo& info : Reports()) {
        if (info.name == name) return info;
        // An empty name is a prefix of everything, so it is kept out here and ends as an unknown
        // report, not an ambiguous one.
        if (!name.empty() && info.name.starts_with(name)) found.push_back(&info);
    }
    if (found.size() == 1) return *found.front();
    // Settled before the refill below, after which found holds every report.
    const bool ambiguous = !found.empty();
    std::string list;
    if (!ambiguous)
        for (const ReportInfo& info : Reports()) found.push_back(&info);
    for (const ReportInfo* info : found) list += (list.empty() ? "" : ", ") + std::string(info->name);
    if (ambiguous) throw UsageError{"report \"" + std::string(typed) + "\" may be " + list};
    throw UsageError{"no report \"" + std::string(typed) + "\"; the reports: " + list};
}

std::string_view OptionOf(ReportChoice choice) {
    switch (choice) {
        case ReportChoice::target: return "--target";
        case ReportChoice::mode: return "--mode";
        case ReportChoice::back: return "--back";
        case ReportChoice::none: break;
    }
    return "";
}

std::string ReportsTaking(ReportChoice choice) {
    std::string names;
    for (const ReportInfo& info : Reports())
        if (info.choice == choice) names += (names.empty() ? "" : ", ") + std::string(info.name);
    return names;
}
