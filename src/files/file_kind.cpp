/*
 * Looks up what belongs to a kind of file: its fixed texts from a constant table, and its current
 * file name as a reference into the program state, through which callers also set it.
 */
#include "files/file_kind.h"

#include "ui/app.h"

namespace {
// In the order of FileKind.
constexpr std::array<FileKindInfo, 3> kinds = {{
    {"game", ".dmg", "*.dmg", "GAME FILES", "            SELECT GAME FILE", "             ERASE GAME FILE",
     "   CREATE NEW GAME FILE"},
    {"bet", ".dmb", "*.dmb", "BET FILES", "             SELECT BET FILE", "              ERASE BET FILE",
     "    CREATE NEW BET FILE"},
    {"wheel", ".dmw", "*.dmw", "WHEEL FILES", "           SELECT WHEEL FILE", "            ERASE WHEEL FILE",
     "       DESIGN NEW WHEEL"},
}};
}  // namespace

// The enum value is the index, unchecked, so the table and FileKind must change together.
const FileKindInfo& KindInfo(FileKind kind) { return kinds[static_cast<size_t>(kind)]; }

std::string& KindFileName(ProgramState& state, FileKind kind) {
    switch (kind) {
        case FileKind::bet: return state.betFileName;
        case FileKind::wheel: return state.wheelFileName;
        case FileKind::game: break;
    }
    return state.gameFileName;
}
