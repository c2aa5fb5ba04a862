// quorvane report NAME GAME.dmg [range] [choice] [--format text|csv|json|svg]: one of the
// reports over a range of a game file, on standard output.
#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// args after the word "report"; relative names are taken from folder. Returns 0 when done;
// throws UsageError and CommandError.
int RunReportCommand(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out);
