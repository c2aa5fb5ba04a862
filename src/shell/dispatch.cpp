#include "shell/dispatch.h"

#include <array>

#include "ui/app.h"

namespace {
constexpr std::array<MenuInfo, 7> menus = {{
    {" GAMES ", 4, 'G', 5, " SELECT AND MANIPULATE GAME DATABASES.       ", "game", ".dmg", 4, 20, 10, 17, 6, 5, 20, 11},
    {" BETS ", 13, 'B', 14, " SELECT AND MANIPULATE BET DATABASES.        ", "bet", ".dmb", 13, 29, 13, 17, 15, 14, 29, 14},
    {" WHEELS ", 21, 'W', 22, " DESIGN AND USE BET WHEELING SYSTEMS.        ", "wheel", ".dmw", 21, 37, 9, 17, 23, 22, 37, 10},
    {" UTILITIES ", 31, 'U', 32, " DIRECTORY DISPLAY AND ACCESS TO DOS.        ", "", "", 31, 47, 6, 17, 33, 32, 47, 7},
    {" ANALYSIS ", 44, 'A', 45, " STATISTICAL ANALYSIS OF GAME DATABASE.      ", "game", "", 44, 66, 15, 23, 46, 45, 66, 19},
    {" QUIT ", 55, 'Q', 56, " EXIT PROGRAM, RETURN TO DOS COMMAND LEVEL.  ", "", "", 55, 70, 5, 16, 57, 56, 70, 8},
    {" HELP ", 72, 'H', 73, " SUMMARY INFORMATION ON EACH MAJOR FEATURE.  ", "", "", 61, 77, 9, 17, 63, 62, 77, 10},
}};

const DispatchEntry table[] = {
    {1, "[1] ADD", true, nullptr},
    {1, "[2] VIEW/EDIT", true, nullptr},
    {1, "[3] SEARCH", true, nullptr},
    {1, "[4] CREATE", false, nullptr},
    {1, "[5] ERASE", false, nullptr},
    {1, "[6] SELECT", false, nullptr},
    {2, "[1] ADD", true, nullptr},
    {2, "[2] VIEW/EDIT", true, nullptr},
    {2, "[3] SEARCH", true, nullptr},
    {2, "[4] SIMULATE", true, nullptr},
    {2, "[5] CHECK", false, nullptr},
    {2, "[6] CREATE", false, nullptr},
    {2, "[7] MERGE", false, nullptr},
    {2, "[8] ERASE", false, nullptr},
    {2, "[9] SELECT", false, nullptr},
    {3, "[1] VIEW/EDIT", true, nullptr},
    {3, "[2] BUILD BET", true, nullptr},
    {3, "[3] DESIGN", false, nullptr},
    {3, "[4] ERASE", false, nullptr},
    {3, "[5] SELECT", false, nullptr},
    {4, "[1] DIRECTORY", false, nullptr},
    {4, "[2] DOS SHELL", false, nullptr},
    {5, "[1] MASTER CHART", true, nullptr},
    {5, "[2] PAIRS", true, nullptr},
    {5, "[3] TRIPLES", true, nullptr},
    {5, "[4] QUADS", true, nullptr},
    {5, "[5] BREAKDOWN", true, nullptr},
    {5, "[6] RANKING", true, nullptr},
    {5, "[7] SKIP TRACE", true, nullptr},
    {5, "[8] HOT RANGE", true, nullptr},
    {5, "[9] CONSECUTIVES", true, nullptr},
    {5, "[0] SHADOWING", true, nullptr},
    {5, "[=] SOURCE ANALYSIS", true, nullptr},
    {6, "EXIT PROGRAM", false, nullptr},
    {7, "[1] GAMES", false, nullptr},
    {7, "[2] BETS", false, nullptr},
    {7, "[3] WHEELS", false, nullptr},
    {7, "[4] UTILITIES", false, nullptr},
    {7, "[5] ANALYSIS", false, nullptr},
};
}  // namespace

std::span<const MenuInfo> Menus() { return menus; }

const MenuInfo& MenuOf(int menu) { return menus[static_cast<size_t>(menu - 1)]; }

std::span<const DispatchEntry> DispatchTable() { return table; }

const DispatchEntry* FindEntry(std::span<const DispatchEntry> table, int menu, int item) {
    int seen = 0;
    for (const auto& entry : table)
        if (entry.menu == menu && ++seen == item) return &entry;
    return nullptr;
}
