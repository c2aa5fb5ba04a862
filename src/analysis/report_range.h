// The record range of a report: asked for in its box, and shown on row 1 as the report shows
// and prints it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/position_history.h"

struct App;

// The widest range, "RECORDS 999999 TO 999999", starts here on row 1.
constexpr int widestRangeCol = 56;

// The records in the game file; throws the file's failures.
std::int32_t GameRecordCount(App& app, const std::string& gameFile);

// Asks for the first and last record in a box whose left edge is at column; nullopt when the
// user left with Esc.
std::optional<RecordRange> PromptRecordRange(App& app, const std::string& gameFile, int column);

// label, first, "TO", last in the plain number form: "RECORDS 1 TO 50 ", as the reports show
// and print their range.
std::string RangeText(std::int32_t first, std::int32_t last, std::string_view label = "RECORDS");

// The RangeText of range (label "RECORDS", or "GAMES" for the pairing) at row 1, column 60, in
// 15 on 1. A range too long for the rest of the row drops its last blank and moves left, so it
// never runs into row 2.
void ShowRange(App& app, RecordRange range, std::string_view label = "RECORDS");
// ShowRange, then the blinking "(WORKING) " at row 1, column 35.
void ShowRangeAndWorking(App& app, RecordRange range);
// The range as ShowRange writes it, but from col, and whatever stood behind it on the row is
// blanked (for reports whose range sits elsewhere on row 1).
void ShowRangeAt(App& app, RecordRange range, int col);
