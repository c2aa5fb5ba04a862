// The three kinds of data file and what goes with each.
#pragma once
#include <array>
#include <string>
#include <string_view>

struct ProgramState;

enum class FileKind { game, bet, wheel };
constexpr std::array<FileKind, 3> fileKinds = {FileKind::game, FileKind::bet, FileKind::wheel};

struct FileKindInfo {
    std::string_view name;         // "game", "bet" or "wheel"
    std::string_view extension;    // ".dmg"
    std::string_view pattern;      // "*.dmg"
    std::string_view listName;     // "GAME FILES"
    std::string_view selectTitle;  // the picker's titles, 28 characters each
    std::string_view eraseTitle;
    std::string_view createTitle;  // at (1, 55) in create mode
};

const FileKindInfo& KindInfo(FileKind kind);
// gameFileName, betFileName or wheelFileName.
std::string& KindFileName(ProgramState& state, FileKind kind);
