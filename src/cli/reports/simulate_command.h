// quorvane simulate BETS.dmb --draws N [--seed S] [--format text|csv|json]: every ticket
// against N random drawings, and the simulation's summary.
#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// args after the word "simulate"; relative names are taken from folder. Returns 0 when done;
// throws UsageError and CommandError.
int RunSimulateCommand(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out);
