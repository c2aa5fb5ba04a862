// quorvane check BETS.dmb GAME.dmg [range] [--wins-only | --summary] [--format text|csv|json]:
// the drawings of the range each ticket won, straight or box, then the history check's summary.
#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// args after the word "check"; relative names are taken from folder. Returns 0 when done;
// throws UsageError and CommandError.
int RunCheckCommand(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out);
