/*
 * Writes one report over a range of a game file. RunReport reads and checks the arguments, finds
 * the range and its dates in the open file, loads the drawings as a history, fills in the choices
 * and then hands the same ReportInput to the writer of the format. With --draw, KeepDraws swaps
 * the file's record numbers for places among the chosen drawings, so steps that need record
 * numbers come before it and steps that count drawings after it. KeepDraws and SetRangeDates also
 * serve the dashboard.
 */
#include "cli/reports/report_command.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "cli/command_files.h"
#include "cli/record_range.h"
#include "cli/reports/command_help.h"
#include "cli/reports/output_format.h"
#include "cli/reports/plain_text.h"
#include "cli/reports/report_input.h"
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
    // svg is allowed for every report at first and refused on the next line, so that the error can
    // name the reports that do have a picture.
    const Format format = ReadFormat(args, {Format::text, Format::plain, Format::csv, Format::json, Format::svg});
    if (format == Format::svg && !report.picture.write) throw UsageError{"--format svg is for " + PictureReports()};
    return format;
}

// What the choice options ask for, read before any file is.
struct ChoiceRequest {
    // An empty field means the option was not given, and SetChoices then fills in its default.
    std::optional<int> target;
    std::optional<TraceMode> mode;
    std::optional<std::pair<std::int32_t, std::int32_t>> back;  // nearest, farthest
};

TraceMode ReadMode(const std::string& value) {
    const std::string mode = LowerCase(value);
    // The cast relies on the values 0 to 3 of TraceMode standing for a to d: "C" becomes 'c' - 'a'
    // = 2. Case does not matter, but the error quotes the value as it was typed.
    if (mode == "a" || mode == "b" || mode == "c" || mode == "d") return static_cast<TraceMode>(mode[0] - 'a');
    if (mode == "s" || mode == "summary") return TraceMode::summary;
    throw UsageError{"--mode takes a, b, c, d or s (summary), not \"" + value + "\""};
}

// "--back 3" or "--back 1-10": the distances of a source analysis.
std::pair<std::int32_t, std::int32_t> ReadBack(const std::string& value) {
    // "1-10" gives 1 and 10. Without a dash substr takes the whole value, so "3" gives 3 and 3.
    // The nearest distance is the lower bound of the farthest, which rules out "5-3".
    const size_t dash = value.find('-');
    const auto nearest = static_cast<std::int32_t>(WholeNumber("--back", value.substr(0, dash), 1, maxRecordCount));
    if (dash == std::string::npos) return {nearest, nearest};
    const auto farthest =
        static_cast<std::int32_t>(WholeNumber("--back", value.substr(dash + 1), nearest, maxRecordCount));
    return {nearest, farthest};
}

// Each choice option belongs to the reports whose printout covers one choice.
ChoiceRequest ReadChoices(const ReadArguments& args, const ReportInfo& report) {
    for (ReportChoice choice : {ReportChoice::target, ReportChoice::mode, ReportChoice::back}) {
        const std::string_view option = OptionOf(choice);
        // An option the report does not take is an error and is not ignored. After this loop at
        // most the report's own choice can be set, so the three reads below need no further check.
        if (!args.Has(option) || report.choice == choice) continue;
        throw UsageError{std::string(option) + " is for " + ReportsTaking(choice) + ", not " +
                         std::string(report.name)};
    }
    ChoiceRequest request;
    if (auto value = args.Value("--target")) request.target = static_cast<int>(WholeNumber("--target", *value, 0, 9));
    if (auto value = args.Value("--mode")) request.mode = ReadMode(*value);
    if (auto value = args.Value("--back")) request.back = ReadBack(*value);
    return request;
}

// The choices of the report, the one asked for or all of them in turn; the source analysis scan.
void SetChoices(ReportInput& input, const ReportInfo& report, const ChoiceRequest& request, std::int32_t recordCount,
                const std::string& gameName) {
    if (report.choice == ReportChoice::target) {
        if (request.target)
            input.targets = {*request.target};
        else
            input.targets.assign(std::begin(allTargets), std::end(allTargets));
    } else if (report.choice == ReportChoice::mode) {
        // An empty request never equals positionD, so only an explicit d is refused; when all
        // modes are run in turn, a three-number game just goes without D.
        if (request.mode == TraceMode::positionD && input.threeNumbers)
            throw CommandError{gameName + ": a three-number game has no position D"};
        if (request.mode)
            input.modes = {*request.mode};
        else
            for (TraceMode mode : {TraceMode::positionA, TraceMode::positionB, TraceMode::positionC,
                                   TraceMode::positionD, TraceMode::summary})
                if (mode != TraceMode::positionD || !input.threeNumbers) input.modes.push_back(mode);
    } else if (report.choice == ReportChoice::back) {
        // Without --back: the ten nearest drawings, as far as the file allows. As on the screen,
        // the farthest source is at most the file's records less the nearest distance.
        const auto [nearest, farthest] = request.back.value_or(
            std::pair<std::int32_t, std::int32_t>{1, std::min<std::int32_t>(10, recordCount - 1)});
        // With 5 records, 2 back is possible (5 - 2 = 3) but 3 back is not (5 - 3 = 2, less than
        // 3). A file of one record is stopped here too: its default would be 1 to 0, and 1 - 1 = 0
        // is less than 1.
        if (recordCount - nearest < nearest)
            throw CommandError{gameName + ": " + std::to_string(recordCount) +
                               (recordCount == 1 ? " record is" : " records are") + " too few for a source " +
                               std::to_string(nearest) + " back"};
        // With 12 records and --back 3-10 the farthest allowed is 12 - 3 = 9, so 10 is refused.
        // The default cannot fail here, as it is held to recordCount - 1.
        if (farthest > recordCount - nearest)
            throw CommandError{gameName + ": --back reaches past the file: with " + std::to_string(recordCount) +
                               " records the farthest is " + std::to_string(recordCount - nearest)};
        // Copies the range as it stands, so with --draw this has to run after KeepDraws has
        // renumbered it.
        input.scan = {nearest, farthest, input.range.first, input.range.last};
    }
}

}  // namespace

// With --draw the report reads the drawings of those draws as a game file of their own would
// hold them: input.range and the history count those drawings, from 1. The range of records
// found in the file becomes the places of its drawings among them.
void KeepDraws(ReportInput& input, const ReportInfo& report, const NamedRecordFile& game, const DrawLabels& labels,
               const DrawSelection& draws) {
    // An example followed through below: records 5 to 10, where the draws keep the even numbers,
    // and a report that reads one drawing before its range.
    const RecordRange records = input.range;
    std::int32_t before = 0, inRange = 0;
    // Counts from record 1, not from the range, because a place depends on all kept drawings
    // before it. In the example 2 and 4 lie before the range and 6, 8 and 10 in it, so the new
    // range is 3 to 5.
    for (std::int32_t n = 1; n <= records.last; ++n)
        if (KeepsRecord(labels, draws, n)) ++(n < records.first ? before : inRange);
    const RecordRange drawn{before + 1, before + inRange};
    // The drawings before the range that the report reads too, from record from on.
    const std::int32_t wanted = std::min(before, report.recordsBefore);
    // Steps back until enough kept drawings are found: from 5 to 4 in the example. It cannot run
    // past record 1, since wanted is at most the number of kept drawings counted before the range.
    std::int32_t from = records.first, taken = 0;
    while (taken < wanted)
        if (KeepsRecord(labels, draws, --from)) ++taken;
    PositionHistory all = LoadPositionHistory(game.folder, game.name, from, records.last);
    std::int32_t kept = 0;
    // Moves the kept drawings together in place: 4, 6, 8 and 10, at indexes 0, 2, 4 and 6, go to 0
    // to 3. The target index is never ahead of the source, so no value is overwritten before it is
    // read.
    for (std::int32_t n = from; n <= records.last; ++n) {
        if (!KeepsRecord(labels, draws, n)) continue;
        for (auto& values : all.positions) values[static_cast<size_t>(kept)] = values[static_cast<size_t>(n - from)];
        ++kept;
    }
    for (auto& values : all.positions) values.resize(static_cast<size_t>(kept));
    // The place of the first drawing held, 3 - 1 = 2 in the example, so that a lookup by place
    // finds the right entry.
    all.firstRecord = drawn.first - taken;
    input.history = std::move(all);
    input.range = drawn;
}

// Takes the dates of the first and last kept drawing, which may lie inside the range. The range
// has to hold at least one kept record, or the loops would walk out of it, and it has to count
// records of the file, so this runs before KeepDraws.
void SetRangeDates(ReportInput& input, RecordFile& file, const DrawLabels& labels, const DrawSelection& draws) {
    std::int32_t firstKept = input.range.first, lastKept = input.range.last;
    while (!KeepsRecord(labels, draws, firstKept)) ++firstKept;
    while (!KeepsRecord(labels, draws, lastKept)) --lastKept;
    input.firstDate = FileText(file.ReadRecord(firstKept).Date());
    input.lastDate = FileText(file.ReadRecord(lastKept).Date());
}

namespace {
int RunReport(const ReadArguments& read, const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    if (read.operands.empty()) throw UsageError{"report needs NAME and GAME.dmg"};
    // Looked up before the operands are counted, so an unknown report name is reported even when
    // the game file is missing as well.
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
    std::int32_t recordCount = 0;
    {
        RecordFile file = OpenRecordFile(game);
        recordCount = file.recordCount();
        input.range = FindRange(request, file, gameName, err, labels, draws);
        SetRangeDates(input, file, labels, draws);
        // Only the picture gets the years, and they need the open file and its record numbers,
        // hence their place in this block.
        if (format == Format::svg)
            input.years =
                DrawingYears(file, input.range, [&](std::int32_t n) { return KeepsRecord(labels, draws, n); });
        file.Close();
    }
    if (draws.All()) {
        // As the screen loads it.
        const std::int32_t from = std::max(1, input.range.first - report.recordsBefore);
        // Reads the extra drawings the report wants before its range, as far as there are any:
        // with a range from record 3 and 10 wanted before it, max(1, -7) starts at record 1.
        input.history = LoadPositionHistory(game.folder, game.name, from, input.range.last);
    } else {
        KeepDraws(input, report, game, labels, draws);
        // The limits of --back count drawings the report can see, so the count is taken again over
        // the chosen draws; each kept record adds 1.
        recordCount = 0;
        for (std::int32_t n = 1; n <= labels.recordCount(); ++n) recordCount += KeepsRecord(labels, draws, n);
        // The headings say whose drawings they count; the tables have a field of their own.
        if (format == Format::text || format == Format::plain || format == Format::svg)
            input.fileName += " (" + DrawsText(draws) + ")";
    }
    // Read after KeepDraws, because the history is looked up by place once draws are chosen.
    const std::int32_t first = input.range.first;
    if (format == Format::svg) CheckPictureRange(report, input.range, gameName);
    // The first drawing of the range decides: no number in the fourth position means a
    // three-number game. SetChoices relies on this to leave out or refuse position D.
    input.threeNumbers = input.history.At(3, first) == noNumber;
    SetChoices(input, report, choices, recordCount, gameName);

    if (!report.threeNumberRefusal.empty()) {
        // Looks through the whole fourth position as loaded, the drawings before the range
        // included; a single one without a number is enough to refuse the report.
        const auto& d = input.history.positions[3];
        if (std::find(d.begin(), d.end(), noNumber) != d.end())
            throw CommandError{gameName + ": " + std::string(report.threeNumberRefusal)};
    }

    // The checks above have all passed before anything goes to out, so a refusal does not leave
    // half a report behind.
    switch (format) {
        case Format::text: WriteReportText(out, report, input); break;
        case Format::plain: WritePlainText(out, report, input); break;
        case Format::csv:
        case Format::json: {
            Table table = ReportTable(report, input);
            // Goes in as the third field, which requires the table to have at least two already.
            if (!draws.All()) table.fields.insert(table.fields.begin() + 2, {"draws", TextValue(DrawsText(draws))});
            WriteTable(out, table, FormOf(format));
            break;
        }
        case Format::svg: WriteReportPicture(out, report, input); break;
    }
    return 0;
}
}  // namespace

const Command reportCommand = {"report", reportUsage, ReportSummary, ReportHelp, options, RunReport};
