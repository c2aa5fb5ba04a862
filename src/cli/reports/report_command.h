// quorvane report NAME GAME.dmg [range] [choice] [--format text|plain|csv|json|svg]: one of the
// reports over a range of a game file, on standard output.
#pragma once
#include "analysis/report_list.h"
#include "cli/command.h"
#include "cli/command_files.h"
#include "cli/draw_selection.h"

extern const Command reportCommand;

// With --draw a report reads the drawings of those draws as a game file of their own would hold
// them: input.range and the history count those drawings, from 1.
void KeepDraws(ReportInput& input, const ReportInfo& report, const NamedRecordFile& game, const DrawLabels& labels,
               const DrawSelection& draws);

// The dates of the first and last drawing of input.range that draws keep, from file.
void SetRangeDates(ReportInput& input, RecordFile& file, const DrawLabels& labels, const DrawSelection& draws);
