#include "files/file_kind.h"

#include "console/failure.h"
#include "ui/app.h"

namespace {
constexpr FileKindInfo kinds[] = {
    {"game", ".dmg", "*.dmg", "GAME FILES", "            SELECT GAME FILE", "             ERASE GAME FILE",
     "   CREATE NEW GAME FILE"},
    {"bet", ".dmb", "*.dmb", "BET FILES", "             SELECT BET FILE", "              ERASE BET FILE",
     "    CREATE NEW BET FILE"},
    {"wheel", ".dmw", "*.dmw", "WHEEL FILES", "           SELECT WHEEL FILE", "            ERASE WHEEL FILE",
     "       DESIGN NEW WHEEL"},
};
}  // namespace

const FileKindInfo& KindInfo(std::string_view kind) {
    for (const auto& info : kinds)
        if (info.kind == kind) return info;
    throw Failure{failures::illegalFunctionCall};
}

std::string& KindFileName(ProgramState& state, std::string_view kind) {
    const FileKindInfo& info = KindInfo(kind);
    if (info.kind == "bet") return state.betFileName;
    if (info.kind == "wheel") return state.wheelFileName;
    return state.gameFileName;
}
