// The three kinds of data file ("game", "bet", "wheel") and what goes with each.
#pragma once
#include <string>
#include <string_view>

struct ProgramState;

struct FileKindInfo {
    std::string_view kind;         // "game", "bet" or "wheel"
    std::string_view extension;    // ".dmg"
    std::string_view pattern;      // "*.dmg"
    std::string_view listName;     // "GAME FILES"
    std::string_view selectTitle;  // the picker's titles, 28 characters each
    std::string_view eraseTitle;
    std::string_view createTitle;  // at (1, 55) in create mode
};

// Throws failure 5 for a kind that is not one of the three.
const FileKindInfo& KindInfo(std::string_view kind);
// gameFileName, betFileName or wheelFileName.
std::string& KindFileName(ProgramState& state, std::string_view kind);
