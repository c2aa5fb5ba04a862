#include "cli/reports/report_command.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "cli/command_files.h"
#include "cli/reports/command_help.h"
#include "cli/reports/output_format.h"
#include "cli/reports/report_pictures.h"
#include "cli/reports/report_tables.h"
#include "cli/reports/report_text.h"
#include "cli/reports/table_output.h"
#include "console/failure.h"
#include "console/text.h"

namespace {
constexpr auto options = JoinedOptions(std::array<OptionSpec, 5>{{
                                           formatOption,
                                           WithValue("target"),
                                           WithValue("mode"),
                                           WithValue("back"),
                                           drawOption,
                                       }},
                                       rangeOptions);

// The numbers 1, 2, ..., 9, 0, as the reports walk them.
constexpr int allTargets[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

Format ReadReportFormat(const ReadArguments& args, const ReportInfo& report) {
    const Format format = ReadFormat(args, {Format::text, Format::csv, Format::json, Format::svg});
    if (format == Format::svg && report.kind != ReportKind::masterChart && report.kind != ReportKind::skipTrace)
        throw UsageError{"--format svg is for master-chart and skip-trace"};
    return format;
}

// What the choice options ask for, read before any file is.
struct ChoiceRequest {
    std::optional<int> target;
    std::optional<TraceMode> mode;
    std::optional<std::pair<std::int32_t, std::int32_t>> back;  // nearest, farthest
};

TraceMode ReadMode(const std::string& value) {
    const std::string mode = LowerCase(value);
    if (mode == "a" || mode == "b" || mode == "c" || mode == "d") return static_cast<TraceMode>(mode[0] - 'a');
    if (mode == "s" || mode == "summary") return TraceMode::summary;
    throw UsageError{"--mode takes a, b, c, d or s (summary), not \"" + value + "\""};
}

// "--back 3" or "--back 1-10": the distances of a source analysis.
std::pair<std::int32_t, std::int32_t> ReadBack(const std::string& value) {
    const size_t dash = value.find('-');
    const auto nearest = static_cast<std::int32_t>(WholeNumber("--back", value.substr(0, dash), 1, maxRecordCount));
    if (dash == std::string::npos) return {nearest, nearest};
    const auto farthest =
        static_cast<std::int32_t>(WholeNumber("--back", value.substr(dash + 1), nearest, maxRecordCount));
    return {nearest, farthest};
}

// Each choice option belongs to the reports whose printout covers one choice.
ChoiceRequest ReadChoices(const ReadArguments& args, const ReportInfo& report) {
    for (std::string_view option : {"--target", "--mode", "--back"}) {
        if (!args.Has(option) || report.choiceOption == option) continue;
        std::string owners;
        for (const ReportInfo& info : Reports())
            if (info.choiceOption == option) owners += (owners.empty() ? "" : ", ") + std::string(info.name);
        throw UsageError{std::string(option) + " is for " + owners + ", not " + std::string(report.name)};
    }
    ChoiceRequest request;
    if (auto value = args.Value("--target")) request.target = static_cast<int>(WholeNumber("--target", *value, 0, 9));
    if (auto value = args.Value("--mode")) request.mode = ReadMode(*value);
    if (auto value = args.Value("--back")) request.back = ReadBack(*value);
    return request;
}

// Only the drawings the draws keep, in order; history held records from..: the places of
// range's first and last drawing among them.
RecordRange KeepDrawings(PositionHistory& history, std::int32_t from, const RecordRange& range,
                         const DrawLabels& labels, const DrawSelection& draws) {
    RecordRange drawn{0, 0};
    std::int32_t kept = 0;
    for (std::int32_t n = from; n <= range.last; ++n) {
        if (!KeepsRecord(labels, draws, n)) continue;
        for (auto& values : history.positions)
            values[static_cast<size_t>(kept)] = values[static_cast<size_t>(n - from)];
        ++kept;
        if (n >= range.first && drawn.first == 0) drawn.first = kept;
    }
    for (auto& values : history.positions) values.resize(static_cast<size_t>(kept));
    history.firstRecord = 1;
    drawn.last = kept;
    return drawn;
}

// The choices of the report, the one asked for or all of them in turn; the source analysis scan.
void SetChoices(ReportInput& input, const ReportInfo& report, const ChoiceRequest& request, std::int32_t recordCount,
                const std::string& gameName) {
    if (report.choiceOption == "--target") {
        if (request.target)
            input.targets = {*request.target};
        else
            input.targets.assign(std::begin(allTargets), std::end(allTargets));
    } else if (report.kind == ReportKind::skipTrace) {
        if (request.mode == TraceMode::positionD && input.threeNumbers)
            throw CommandError{gameName + ": a three-number game has no position D"};
        if (request.mode)
            input.modes = {*request.mode};
        else
            for (TraceMode mode : {TraceMode::positionA, TraceMode::positionB, TraceMode::positionC,
                                   TraceMode::positionD, TraceMode::summary})
                if (mode != TraceMode::positionD || !input.threeNumbers) input.modes.push_back(mode);
    } else if (report.kind == ReportKind::sourceAnalysis) {
        // Without --back: the ten nearest drawings, as far as the file allows. As on the screen,
        // the farthest source is at most the file's records less the nearest distance.
        const auto [nearest, farthest] = request.back.value_or(
            std::pair<std::int32_t, std::int32_t>{1, std::min<std::int32_t>(10, recordCount - 1)});
        if (recordCount - nearest < nearest)
            throw CommandError{gameName + ": " + std::to_string(recordCount) +
                               (recordCount == 1 ? " record is" : " records are") + " too few for a source " +
                               std::to_string(nearest) + " back"};
        if (farthest > recordCount - nearest)
            throw CommandError{gameName + ": --back reaches past the file: with " + std::to_string(recordCount) +
                               " records the farthest is " + std::to_string(recordCount - nearest)};
        input.scan = {nearest, farthest, input.drawn.first, input.drawn.last};
    }
}

int RunReport(const ReadArguments& read, const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    if (read.operands.empty()) throw UsageError{"report needs NAME and GAME.dmg"};
    const ReportInfo& report = FindReport(read.operands[0]);
    if (read.operands.size() < 2) throw UsageError{"report needs GAME.dmg after the name of the report"};
    if (read.operands.size() > 2) throw UsageError{"report takes NAME and GAME.dmg only"};
    const Format format = ReadReportFormat(read, report);
    const ChoiceRequest choices = ReadChoices(read, report);
    const RangeRequest request = ReadRange(read);
    const DrawSelection draws = ReadDrawSelection(read);

    const std::string& gameName = read.operands[1];
    const NamedRecordFile game = FindRecordFile(folder, gameName, ".dmg");
    const DrawLabels labels = LabelsForDraws(game.folder / game.name, gameName, draws);
    ReportInput input;
    input.fileName = game.name;
    input.draws = DrawsText(draws);
    std::int32_t recordCount = 0;
    {
        RecordFile file = OpenRecordFile(game);
        recordCount = file.recordCount();
        input.range = FindRange(request, file, gameName, err, labels, draws);
        input.firstDate = FileText(file.ReadRecord(input.range.first).Date());
        input.lastDate = FileText(file.ReadRecord(input.range.last).Date());
        file.Close();
    }
    const std::int32_t first = input.range.first;
    // As the screens load it: the shadowing's BEFORE neighbour of its first drawing, and every
    // source of the source analysis.
    std::int32_t from = first;
    if (report.kind == ReportKind::shadowing) from = std::max(1, first - 1);
    if (report.kind == ReportKind::sourceAnalysis) from = 1;
    // With --draw the neighbour and the sources are drawings of those draws too.
    if (!draws.All() && report.kind == ReportKind::shadowing) {
        from = first - 1;
        while (from >= 1 && !KeepsRecord(labels, draws, from)) --from;
        from = std::max(from, 1);
    }
    input.history = LoadPositionHistory(game.folder, game.name, from, input.range.last);
    input.drawn = input.range;
    if (!draws.All()) {
        input.drawn = KeepDrawings(input.history, from, input.range, labels, draws);
        if (report.kind == ReportKind::sourceAnalysis) recordCount = input.drawn.last;
    }
    if (format == Format::svg && report.kind == ReportKind::skipTrace &&
        input.drawn.last - input.drawn.first + 1 > hitMapMostDrawings)
        throw CommandError{gameName + ": a hit map shows at most " + std::to_string(hitMapMostDrawings) +
                           " drawings; choose a shorter range (--recent " + std::to_string(hitMapMostDrawings) + ")"};
    input.threeNumbers = input.history.At(3, input.drawn.first) == noNumber;
    SetChoices(input, report, choices, recordCount, gameName);

    if (report.kind == ReportKind::quads) {
        const auto& d = input.history.positions[3];
        if (std::find(d.begin(), d.end(), noNumber) != d.end())
            throw CommandError{gameName + ": no quads possible in a three-number game"};
    }

    switch (format) {
        case Format::text: WriteReportText(out, report.kind, input); break;
        case Format::csv:
        case Format::json: WriteTable(out, ReportTable(report.kind, input), FormOf(format)); break;
        case Format::svg:
            if (report.kind == ReportKind::masterChart)
                WriteMasterChartSvg(out, input);
            else
                WriteSkipTraceSvg(out, input);
            break;
    }
    return 0;
}
}  // namespace

const Command reportCommand = {"report", reportUsage, reportSummary, ReportHelp, options, RunReport};
