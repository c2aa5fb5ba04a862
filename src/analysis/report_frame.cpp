/*
 * Runs a report in rounds: the prompt gives a range, the load fills a history that lives for that
 * round, and the view keeps control until it returns to the prompt. Nothing here catches a failure
 * of the load, so it ends the loop.
 */
#include "analysis/report_frame.h"

#include <algorithm>
#include <optional>

#include "analysis/report_range.h"
#include "console/console.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

void ReportLoop(App& app, const std::string& gameFile, const ReportSteps& report) {
    for (;;) {
        DrawReportTitle(app, gameFile, report.title, report.nameColumn);
        if (!report.rangeLabel.empty()) app.console.WriteAt(1, 60, report.rangeLabel);
        const std::optional<RecordRange> range = PromptRecordRange(app, gameFile, 50);
        if (!range) return;
        app.console.SetColor(whiteOnBlue);
        ClearArea(app.console, 49, 30, 3, 23);
        if (!report.workingMessage.empty()) ShowStatus(app, report.workingMessage);
        if (report.opening)
            report.opening(app, *range);
        else
            ShowRangeAndWorking(app, *range);
        // The console shows the working marker while the file is read.
        app.console.Present();
        // With recordsBefore 1, a range from 50 loads from 49 and a range from 1 still from 1. The
        // view gets the range as asked for, so it must not take the history's first record for the
        // range's.
        const std::int32_t first = std::max<std::int32_t>(1, range->first - report.recordsBefore);
        PositionHistory history = LoadPositionHistory(app.folder, gameFile, first, range->last);
        report.view(app, gameFile, history, *range);
    }
}
