/*
 * Makes one HTML page from a range of a game file. The arguments are read first, so wrong usage
 * ends the run before a file is opened; then the file gives the range, its dates and years and is
 * closed, and the drawings are loaded by path into a history. With --draw, KeepDraws replaces both
 * history and range by those of the chosen draws. The page is built whole in memory and written
 * last.
 */
#include "cli/reports/dashboard_command.h"

#include <array>
#include <optional>

#include "analysis/dashboard.h"
#include "analysis/skip_trace.h"
#include "cli/command_files.h"
#include "cli/record_range.h"
#include "cli/reports/command_help.h"
#include "cli/reports/report_command.h"
#include "cli/reports/report_pictures.h"
#include "cli/reports/table_output.h"
#include "disk/replace_file.h"

namespace {
constexpr auto options = JoinedOptions(std::array<OptionSpec, 4>{{
                                           {"output", 'o', "a file name", false, true},
                                           WithValue("target"),
                                           WithValue("number"),
                                           drawOption,
                                       }},
                                       rangeOptions);

// Without the option the result is empty, which leaves the choice of the number to the page.
std::optional<int> Digit(const ReadArguments& args, std::string_view option) {
    if (auto value = args.Value(option)) return static_cast<int>(WholeNumber(option, *value, 0, 9));
    return std::nullopt;
}

int RunDashboard(const ReadArguments& read, const std::filesystem::path& folder, std::ostream&, std::ostream& err) {
    const std::optional<std::string> output = read.Value("--output");
    if (!output) throw UsageError{"dashboard needs -o FILE.html"};
    if (output->empty()) throw UsageError{"-o needs a file name"};
    if (read.operands.empty()) throw UsageError{"dashboard needs GAME.dmg"};
    if (read.operands.size() > 1) throw UsageError{"dashboard takes one GAME.dmg"};
    const DashboardChoices choices = {Digit(read, "--target"), Digit(read, "--number")};
    const RangeRequest request = ReadRange(read);
    const DrawSelection draws = ReadDrawSelection(read);
    RefuseRecordFileName(*output, "a page");

    const std::string& gameName = read.operands[0];
    const NamedRecordFile game = FindRecordFile(folder, gameName, ".dmg");
    const DrawLabels labels = LabelsForDraws(game.folder / game.name, gameName, draws);
    auto keeps = [&](std::int32_t n) { return KeepsRecord(labels, draws, n); };
    ReportInput input;
    input.fileName = game.name;
    {
        RecordFile file = OpenRecordFile(game);
        // The range still counts records of the file here. The dates and years have to be taken
        // now, because KeepDraws later turns the range into places among the chosen drawings,
        // which are no record numbers.
        input.range = FindRange(request, file, gameName, err, labels, draws);
        SetRangeDates(input, file, labels, draws);
        input.years = DrawingYears(file, input.range, keeps);
        file.Close();
    }
    if (draws.All()) {
        input.history = LoadPositionHistory(game.folder, game.name, input.range.first, input.range.last);
    } else {
        // As report counts them: the range becomes the places of the draws' drawings.
        KeepDraws(input, skipTraceReport, game, labels, draws);
        // Only the caption's name changes; the history was loaded under game.name.
        input.fileName += " (" + DrawsText(draws) + ")";
    }
    // The page holds a hit map, which has its limit.
    CheckPictureRange(skipTraceReport, input.range, gameName);
    const std::string html = DashboardHtml(input.history, CaptionOf(input), input.years, choices);

    // Comes after everything that can refuse the range or fail to load, so such a failure leaves
    // an existing page as it was.
    WriteOutputFile(folder, *output, {0, 0, html});
    return 0;
}
}  // namespace

const Command dashboardCommand = {"dashboard", dashboardUsage, DashboardSummary, DashboardHelp, options, RunDashboard};
