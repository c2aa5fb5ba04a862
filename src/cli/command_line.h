// The command line beside the full-screen program: import, export, report, check and simulate
// from one table of commands, --help and --version. It never touches the terminal.
#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// args without the program's name; relative paths are taken from folder. Returns the exit
// status: 0 done, 1 failed (one line "quorvane: ..." on err), 2 wrong usage (usage on err).
// now gives the moment the dates of --since and --until count from (today, yesterday).
int RunCommandLine(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out,
                   std::ostream& err,
                   const std::function<std::chrono::system_clock::time_point()>& now = std::chrono::system_clock::now);

// The same over the process's arguments, standard output and error, and the current folder.
int RunCommandLine(int argc, char** argv);
