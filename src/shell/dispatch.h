// The menus of the bar and the one table that maps each item to the command serving it.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_kind.h"

struct App;

// Where a pull-down is drawn: its frame over columns frameLeft to frameRight and rows 3 to
// bottom, on a plate plateWidth wide; the items from itemCol with the highlight bar over columns
// barLeft to barRight - 1; rows 3 to clearBottom are cleared when the bar moves to a neighbour.
struct PullDownGeometry {
    int frameLeft, frameRight, bottom, plateWidth, itemCol, barLeft, barRight, clearBottom;
};

struct MenuInfo {
    std::string_view title;  // as highlighted on the bar
    int titleCol;
    char hotLetter;
    int hotCol;
    std::string_view description;      // row 3
    std::optional<FileKind> fileKind;  // none for menus that work on no file
    PullDownGeometry pullDown;
};

constexpr int quitMenu = 6;
constexpr int analysisMenu = 5;

// Menus 1-7 in bar order.
std::span<const MenuInfo> Menus();
const MenuInfo& MenuOf(int menu);

// file: the menu's current file of its kind (after the picker where the item needs one), "" in
// a menu that works on no file.
using Command = void (*)(App& app, const std::string& file);

struct DispatchEntry {
    int menu;
    std::string_view text;  // "[1] ADD"
    bool needsFile;         // the picker runs first when no file of the kind is current
    Command command;        // nullptr until the item is served: it beeps
};

std::span<const DispatchEntry> DispatchTable();
// The entry of item (1-based) of a menu, or nullptr.
const DispatchEntry* FindEntry(std::span<const DispatchEntry> table, int menu, int item);

// The menu loop over a table of its own (tests put commands of their own in it).
void MainMenuLoop(App& app, std::span<const DispatchEntry> table);
