/*
 * Defines the seven menus of the bar and the table that ties their items to commands. The
 * templates turn functions of differing signatures into the one Command form, fixing file kind,
 * mode or help topic at compile time so that a row needs just a plain function pointer.
 * DispatchTable joins the fixed rows with the analysis reports on its first call, and FindEntry
 * picks a row by its place within its menu. Row order therefore matters: the pull-down lists the
 * items in table order, and the number in an item's text plays no part in finding it.
 */
#include "shell/dispatch.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/report_list.h"

#include "bets/build_bets.h"
#include "bets/check_bets.h"
#include "bets/design_wheel.h"
#include "bets/merge_bets.h"
#include "files/command_shell.h"
#include "files/directory_listing.h"
#include "files/file_kind.h"
#include "files/file_picker.h"
#include "records/add_records.h"
#include "records/browse_records.h"
#include "records/search_records.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/help_viewer.h"

namespace {
// clang-format off
constexpr std::array<MenuInfo, 7> menus = {{
    {" GAMES ", 4, 'G', 5, " SELECT AND MANIPULATE GAME DATABASES.       ", FileKind::game,
     {.frameLeft = 4, .frameRight = 20, .bottom = 10, .plateWidth = 17, .itemCol = 6,
      .barLeft = 5, .barRight = 20, .clearBottom = 11}},
    {" BETS ", 13, 'B', 14, " SELECT AND MANIPULATE BET DATABASES.        ", FileKind::bet,
     {.frameLeft = 13, .frameRight = 29, .bottom = 13, .plateWidth = 17, .itemCol = 15,
      .barLeft = 14, .barRight = 29, .clearBottom = 14}},
    {" WHEELS ", 21, 'W', 22, " DESIGN AND USE BET WHEELING SYSTEMS.        ", FileKind::wheel,
     {.frameLeft = 21, .frameRight = 37, .bottom = 9, .plateWidth = 17, .itemCol = 23,
      .barLeft = 22, .barRight = 37, .clearBottom = 10}},
    {" UTILITIES ", 31, 'U', 32, " DIRECTORY DISPLAY AND ACCESS TO DOS.        ", std::nullopt,
     {.frameLeft = 31, .frameRight = 47, .bottom = 6, .plateWidth = 17, .itemCol = 33,
      .barLeft = 32, .barRight = 47, .clearBottom = 7}},
    {" ANALYSIS ", 44, 'A', 45, " STATISTICAL ANALYSIS OF GAME DATABASE.      ", FileKind::game,
     {.frameLeft = 44, .frameRight = 66, .bottom = 15, .plateWidth = 23, .itemCol = 46,
      .barLeft = 45, .barRight = 66, .clearBottom = 19}},
    {" QUIT ", 55, 'Q', 56, " EXIT PROGRAM, RETURN TO DOS COMMAND LEVEL.  ", std::nullopt,
     {.frameLeft = 55, .frameRight = 70, .bottom = 5, .plateWidth = 16, .itemCol = 57,
      .barLeft = 56, .barRight = 70, .clearBottom = 8}},
    {" HELP ", 72, 'H', 73, " SUMMARY INFORMATION ON EACH MAJOR FEATURE.  ", std::nullopt,
     {.frameLeft = 61, .frameRight = 77, .bottom = 9, .plateWidth = 17, .itemCol = 63,
      .barLeft = 62, .barRight = 77, .clearBottom = 10}},
}};
// clang-format on

template <FileKind kind, AddMode mode>
void Add(App& app, const std::string& file) {
    // Adding and creating share this one call; mode alone tells them apart.
    AddRecords(app, kind, mode, file);
}

// Serves all three kinds, as wheel files can be viewed and edited too.
template <FileKind kind>
void Browse(App& app, const std::string& file) {
    BrowseRecords(app, kind, file);
}

// The erase mode forgets an erased file itself; a selected one becomes the kind's file.
template <FileKind kind, PickMode mode>
void Pick(App& app, const std::string&) {
    // Without a picked name the assignment is skipped, so leaving the picker does not overwrite
    // the kind's current file with an empty one.
    const std::optional<std::string> picked = PickFile(app, kind, mode, KindInfo(kind).pattern);
    if (picked) KindFileName(app.state, kind) = *picked;
}

// Instantiated for game and bet files; both place the range panel and pattern box from column 50.
template <FileKind kind>
void Search(App& app, const std::string& file) {
    SearchRecords(app, kind, file, 50);
}

// A command that works on no file of the menu (or names its own).
template <auto command>
void WithoutFile(App& app, const std::string&) {
    // The file name is dropped here. Commands that already take app and file, such as SimulateBets
    // and BuildBets, stand in the table directly.
    command(app);
}

// A string literal cannot be a template argument, so each topic is a named array with static
// storage.
template <const char* topic>
void Help(App& app, const std::string&) {
    ShowHelp(app, topic);
}

// The rows of the listing are cleared in the colours it left.
void Directory(App& app, const std::string&) {
    ListDirectory(app);
    ClearArea(app.console, 1, 80, 3, 23);
}

// Short names for the rows below; being constexpr, they can serve as template arguments.
constexpr FileKind game = FileKind::game, bet = FileKind::bet, wheel = FileKind::wheel;
constexpr char gameHelp[] = "game", betsHelp[] = "bets", wheelsHelp[] = "wheels", utilityHelp[] = "utility",
               analyzeHelp[] = "analyze";

// Every row but the reports', which come from their list.
const DispatchEntry fixedRows[] = {
    {1, "[1] ADD", true, Add<game, AddMode::add>},
    {1, "[2] VIEW/EDIT", true, Browse<game>},
    {1, "[3] SEARCH", true, Search<game>},
    {1, "[4] CREATE", false, Add<game, AddMode::create>},
    {1, "[5] ERASE", false, Pick<game, PickMode::erase>},
    {1, "[6] SELECT", false, Pick<game, PickMode::select>},
    {2, "[1] ADD", true, Add<bet, AddMode::add>},
    {2, "[2] VIEW/EDIT", true, Browse<bet>},
    {2, "[3] SEARCH", true, Search<bet>},
    {2, "[4] SIMULATE", true, SimulateBets},
    {2, "[5] CHECK", false, WithoutFile<CheckBetHistory>},
    {2, "[6] CREATE", false, Add<bet, AddMode::create>},
    {2, "[7] MERGE", false, WithoutFile<MergeBetFiles>},
    {2, "[8] ERASE", false, Pick<bet, PickMode::erase>},
    {2, "[9] SELECT", false, Pick<bet, PickMode::select>},
    {3, "[1] VIEW/EDIT", true, Browse<wheel>},
    {3, "[2] BUILD BET", true, BuildBets},
    {3, "[3] DESIGN", false, WithoutFile<DesignNewWheel>},
    {3, "[4] ERASE", false, Pick<wheel, PickMode::erase>},
    {3, "[5] SELECT", false, Pick<wheel, PickMode::select>},
    {4, "[1] DIRECTORY", false, Directory},
    {4, "[2] DOS SHELL", false, WithoutFile<RunShell>},
    {6, "EXIT PROGRAM", false, nullptr},
    {7, "[1] GAMES", false, Help<gameHelp>},
    {7, "[2] BETS", false, Help<betsHelp>},
    {7, "[3] WHEELS", false, Help<wheelsHelp>},
    {7, "[4] UTILITIES", false, Help<utilityHelp>},
    {7, "[5] ANALYSIS", false, Help<analyzeHelp>},
};
}  // namespace

// The span views a constant array that lasts as long as the program, so callers may keep it.
std::span<const MenuInfo> Menus() { return menus; }

// Menu numbers start at 1 and the array at 0: menu 5 is menus[4]. The index is not checked, so
// menu must be 1 to 7.
const MenuInfo& MenuOf(int menu) { return menus[static_cast<size_t>(menu - 1)]; }

std::span<const DispatchEntry> DispatchTable() {
    // Built once, on the first call, and kept for the rest of the run, so the returned span and
    // pointers from FindEntry into it stay valid.
    static const std::vector<DispatchEntry> table = [] {
        std::vector<DispatchEntry> rows;
        // Menus 1 to 4 go in before the reports and 6 and 7 after them. A fixed row for the
        // analysis menu would be dropped by both loops.
        for (const DispatchEntry& row : fixedRows)
            if (row.menu < analysisMenu) rows.push_back(row);
        // A report without a screen gets no row, and the reports after it move up one item. The
        // row keeps a view of menuText, so those characters must last as long as the table.
        for (const ReportInfo& report : Reports())
            if (report.screen) rows.push_back({analysisMenu, report.menuText, true, report.screen});
        for (const DispatchEntry& row : fixedRows)
            if (row.menu > analysisMenu) rows.push_back(row);
        return rows;
    }();
    return table;
}

// Counts the rows of the menu until the wanted one: menu 2, item 3 passes ADD and VIEW/EDIT and
// stops at SEARCH. Rows of other menus do not raise seen, because the menu test comes first.
const DispatchEntry* FindEntry(std::span<const DispatchEntry> table, int menu, int item) {
    int seen = 0;
    for (const auto& entry : table)
        if (entry.menu == menu && ++seen == item) return &entry;
    // Reached for an item below 1 or beyond the menu's last row; Serve answers the null with a
    // beep.
    return nullptr;
}
