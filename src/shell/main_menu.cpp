// The menu bar, its pull-downs, the dispatch of items and the trap around every command.
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/failure.h"
#include "console/keys.h"
#include "console/terminal.h"
#include "files/file_kind.h"
#include "files/file_picker.h"
#include "shell/dispatch.h"
#include "shell/program.h"
#include "shell/pull_down_menu.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
const std::string menuBarText = "  GAMES    BETS    WHEELS    UTILITIES    ANALYSIS   QUIT             HELP  ";

void DrawMenuBar(Console& console, bool withHotLetters) {
    console.SetColor(blackOnGrey);
    console.WriteLineAt(2, 3, menuBarText);
    if (!withHotLetters) return;
    console.SetColor(redOnGrey);
    for (const auto& menu : Menus()) console.WriteAt(2, menu.hotCol, std::string(1, menu.hotLetter));
    console.SetColor(blackOnGrey);
}

void HighlightMenu(Console& console, int menu) {
    console.SetColor(7, 0);
    console.WriteAt(2, MenuOf(menu).titleCol, MenuOf(menu).title);
}

void ShowMenuDescription(Console& console, int menu) {
    console.SetColor(7, 1);
    console.WriteLineAt(3, 3, MenuOf(menu).description);
}

using Table = std::span<const DispatchEntry>;

std::vector<std::string> ItemsOf(Table table, int menu) {
    std::vector<std::string> items;
    for (const auto& entry : table)
        if (entry.menu == menu) items.emplace_back(entry.text);
    return items;
}

int Neighbour(int menu, int step) { return (menu - 1 + step + 7) % 7 + 1; }

// The picker runs when no file of the kind is current, and the file picked becomes it; false
// when left.
bool EnsureFile(App& app, FileKind kind) {
    std::string& current = KindFileName(app.state, kind);
    if (!current.empty()) return true;
    const std::optional<std::string> picked = PickFile(app, kind, PickMode::select, KindInfo(kind).pattern);
    if (picked) current = *picked;
    return picked.has_value();
}

enum class Outcome { quit, restart, again };  // again: the same pull-down once more

// The frame of every pass: the title row, the bar with menu 1 highlighted and its description.
void DrawMainFrame(Console& console) {
    console.SetColor(whiteOnBlue);
    ClearArea(console, 2, 77, 3, 23);
    console.WriteAt(1, 3, std::string(76, ' '));
    console.WriteAt(1, 3, "Quorvane Daily   v1.0a     ");
    DrawMenuBar(console, true);
    HighlightMenu(console, 1);
    ShowMenuDescription(console, 1);
}

// The menu a bar key opens, or 0 for a key that opens none.
int MenuOpenedBy(const std::string& key, int menu) {
    if (key == keys::enter || key == keys::down) return menu;
    if (key == keys::esc) return quitMenu;
    for (int m = 1; m <= 7; ++m)
        if (keys::IsLetter(key, static_cast<char>(MenuOf(m).hotLetter - 'A' + 'a'))) return m;
    return 0;
}

// Bar mode: the menu whose pull-down opens, at once when one is to be reopened.
int ChooseMenu(App& app, int menu) {
    Console& console = app.console;
    console.SetColor(blackOnGrey);
    ShowStatus(app, "\x1B \x1A MOVE BAR           HIT \x19, \x11\xC4\xD9, OR LETTER");
    ShowMenuDescription(console, menu);
    if (app.state.reopenMenu != 0) {
        menu = std::exchange(app.state.reopenMenu, 0);
        DrawMenuBar(console, false);
        return menu;
    }
    for (;;) {
        const std::string key = console.WaitKey();
        if (const int opened = MenuOpenedBy(key, menu); opened != 0) {
            DrawMenuBar(console, false);
            return opened;
        }
        if (key == keys::left) menu = Neighbour(menu, -1);
        if (key == keys::right) menu = Neighbour(menu, +1);
        DrawMenuBar(console, true);
        HighlightMenu(console, menu);
        ShowMenuDescription(console, menu);
    }
}

// Before a pull-down opens: the description goes.
void PrepareMenu(Console& console) {
    console.SetColor(whiteOnBlue);
    console.WriteAt(3, 3, std::string(45, ' '));
    console.SetColor(blackOnGrey);
}

MenuChoice OpenPullDown(Console& console, Table table, int menu) {
    const PullDownGeometry& at = MenuOf(menu).pullDown;
    console.SetColor(blackOnGrey);
    FillShadowed(console, 3, at.bottom, at.frameLeft, at.plateWidth);
    console.SetColor(blackOnGrey);
    DrawFrame(console, at.frameLeft, at.frameRight, 3, at.bottom);
    HighlightMenu(console, menu);
    console.SetColor(blackOnGrey);
    return PullDownMenu(console, ItemsOf(table, menu), 4, at.itemCol, at.barLeft, at.barRight, 0, 7, 7, 0);
}

// An item, F10 or Home in menu: the command of a listed item runs, after the picker where it
// needs a file; anything else beeps.
Outcome Serve(App& app, Table table, int menu, MenuChoice choice) {
    ProgramState& state = app.state;
    const MenuInfo& info = MenuOf(menu);
    const bool isItem = choice.kind == MenuChoice::Kind::item;
    if (isItem && menu != quitMenu) state.reopenMenu = menu;
    // The analysis menu asks for its game file before it looks at the item.
    bool picked = false;
    if (menu == analysisMenu && state.gameFileName.empty()) {
        if (!EnsureFile(app, *info.fileKind)) return Outcome::restart;
        picked = true;
    }
    const DispatchEntry* entry = isItem ? FindEntry(table, menu, choice.item) : nullptr;
    if (entry && menu == quitMenu) return Outcome::quit;
    if (!entry || !entry->command) {
        Beep(app.console);
        // The picker has covered the screen: the frame is drawn again around the pull-down.
        state.reopenMenu = picked ? menu : 0;
        return picked ? Outcome::restart : Outcome::again;
    }
    if (entry->needsFile && menu != analysisMenu && !EnsureFile(app, *info.fileKind)) return Outcome::restart;
    // A copy: the command may change the kind's file (create, merge, erase).
    const std::string file = info.fileKind ? KindFileName(state, *info.fileKind) : std::string();
    entry->command(app, file);
    return Outcome::restart;
}

// Pull-down mode from menu, moving to the neighbours as Left and Right ask, until an item has
// been served (quit or restart) or Esc gives the bar back (nullopt).
std::optional<Outcome> PullDownMode(App& app, Table table, int& menu) {
    Console& console = app.console;
    console.SetColor(blackOnGrey);
    constexpr std::string_view keyLine =
        "\x1B \x1A\x18\x19 MOVE BARS      HIT \x11\xC4\xD9 OR NUMBER      [ESC] = EXIT";
    ShowStatus(app, keyLine);
    MarkStatusKeys(app, keyLine, {"ESC"}, 4, 7);
    PrepareMenu(console);
    for (;;) {
        const MenuChoice choice = OpenPullDown(console, table, menu);
        switch (choice.kind) {
            case MenuChoice::Kind::left:
            case MenuChoice::Kind::right:
                console.SetColor(whiteOnBlue);
                ClearArea(console, 3, 76, 3, MenuOf(menu).pullDown.clearBottom);
                menu = Neighbour(menu, choice.kind == MenuChoice::Kind::left ? -1 : +1);
                DrawMenuBar(console, false);
                HighlightMenu(console, menu);
                PrepareMenu(console);
                break;
            case MenuChoice::Kind::esc:
                console.SetColor(whiteOnBlue);
                ClearArea(console, 3, 75, 3, 22);
                DrawMenuBar(console, true);
                HighlightMenu(console, menu);
                return std::nullopt;
            default:
                if (const Outcome outcome = Serve(app, table, menu, choice); outcome != Outcome::again) return outcome;
        }
    }
}

// One pass from the frame until QUIT or a command has run.
Outcome MenuPass(App& app, Table table) {
    DrawMainFrame(app.console);
    for (int menu = 1;;) {
        menu = ChooseMenu(app, menu);
        if (const std::optional<Outcome> outcome = PullDownMode(app, table, menu)) return *outcome;
    }
}
}  // namespace

void MainMenuLoop(App& app) { MainMenuLoop(app, DispatchTable()); }

void MainMenuLoop(App& app, Table table) {
    for (;;) {
        // Step 1, also after a trapped failure: the bet and wheel files are forgotten.
        app.state.reopenMenu = 0;
        app.state.betFileName.clear();
        app.state.wheelFileName.clear();
        int number = 0;
        try {
            for (;;)
                if (MenuPass(app, table) == Outcome::quit) return;
        } catch (const Failure& failure) {
            number = failure.number;
        } catch (const TerminalGone&) {
            // Nothing can be shown or read any more: not a failure to report.
            throw;
        } catch (const std::bad_alloc&) {
            number = failures::outOfMemory;
        } catch (const std::exception&) {
            // A platform error that escaped its mapping is still reported, never a crash.
            number = failures::internalError;
        }
        ReportError(app, number);
    }
}
