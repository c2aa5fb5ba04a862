// The state of a run and the App every command receives.
#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Console;

// The data folder named at build time, then the source tree's help/ (for a program run from
// its build tree): where the help viewer looks after the working folder.
std::vector<std::filesystem::path> InstalledHelpFolders();

struct ProgramState {
    std::string gameFileName;
    std::string betFileName;
    std::string wheelFileName;
    std::string statusText;  // what the status line shows; only the status routines set it
    int reopenMenu = 0;      // menu 1-7 whose pull-down reopens after a command
};

struct App {
    Console& console;
    ProgramState& state;
    std::filesystem::path folder;  // every file of the program lives here
    // Today's date for printouts, the time of day for seeds; tests fix it.
    std::function<std::chrono::system_clock::time_point()> wallClock = [] { return std::chrono::system_clock::now(); };
    // Where the help texts are found when the working folder has none; tests choose their own.
    std::vector<std::filesystem::path> helpFolders = InstalledHelpFolders();
};
