// BETS [4] SIMULATE and [5] CHECK: every ticket of a bet file against random drawings or a
// range of the game history, with a running table per ticket and a summary.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bets/match_tables.h"
#include "records/record_range.h"

struct App;

// count drawings of four digits each, every digit equally likely; the same seed gives the same
// drawings.
DrawingList MakeRandomDrawings(std::int32_t count, std::uint64_t seed);
// Records first..last of the game file name, positions as stored ("A" stays "A").
DrawingList LoadGameDrawings(const std::filesystem::path& folder, std::string_view name, std::int32_t first,
                             std::int32_t last);
// A seed that differs from run to run, taken from app.wallClock at its full resolution.
std::uint64_t DrawingSeed(const App& app);

// simulation: a bet file against random drawings; history: a bet file against the drawings of a
// game file.
enum class CheckMode { simulation, history };

// The range panel at column c. Returns on Esc. gameFile is read in a history check only.
void CheckBets(App& app, CheckMode mode, const std::string& betFile, const std::string& gameFile, int c = 30);

// The counting part of a run (summary box to the end of the last ticket): tickets of betFile
// against the drawings. asked is the range the user chose, its size going into the result line:
// the tickets in a simulation, the game records in a history check, which takes every ticket.
void RunBetCheck(App& app, CheckMode mode, const std::string& betFile, const DrawingList& drawings, RecordRange asked);

// BETS [4] SIMULATE.
void SimulateBets(App& app, const std::string& betFile);
// BETS [5] CHECK: picks a game file and then a bet file, then checks.
void CheckBetHistory(App& app);
