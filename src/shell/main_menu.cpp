// The menu bar, its pull-downs, the dispatch of items and the trap around every command.
#include <exception>
#include <new>
#include <string>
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
    console.SetColor(0, 7);
    console.WriteLineAt(2, 3, menuBarText);
    if (!withHotLetters) return;
    console.SetColor(4, 7);
    for (const auto& menu : Menus()) console.WriteAt(2, menu.hotCol, std::string(1, menu.hotLetter));
    console.SetColor(0, 7);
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

// The picker runs when the item needs a file and none of the kind is current; false when left.
bool EnsureFile(App& app, std::string_view kind) {
    if (!app.state.currentFileName.empty()) return true;
    return PickFile(app, kind, PickMode::select, KindInfo(kind).pattern).has_value();
}

enum class Outcome { quit, restart };

// One pass from the frame (step 2) until QUIT or a command has run.
Outcome MenuPass(App& app, Table table, int& menu) {
    Console& console = app.console;
    ProgramState& state = app.state;

    console.SetColor(15, 1);
    ClearArea(console, 2, 77, 3, 23);
    console.WriteAt(1, 3, std::string(76, ' '));
    console.WriteAt(1, 3, "Quorvane Daily   v1.0a     ");
    DrawMenuBar(console, true);
    HighlightMenu(console, 1);
    menu = 1;
    ShowMenuDescription(console, 1);

    for (;;) {
        // Bar mode.
        console.SetColor(0, 7);
        ShowStatus(app, "\x1B \x1A MOVE BAR           HIT \x19, \x11\xC4\xD9, OR LETTER");
        ShowMenuDescription(console, menu);
        if (state.reopenMenu != 0) {
            menu = state.reopenMenu;
            state.reopenMenu = 0;
            DrawMenuBar(console, false);
        } else {
            for (;;) {
                std::string key = console.WaitKey();
                int chosen = 0;
                if (key == keys::enter || key == keys::down)
                    chosen = menu;
                else if (key == keys::esc)
                    chosen = quitMenu;
                else
                    for (int m = 1; m <= 7; ++m)
                        if (keys::IsLetter(key, static_cast<char>(MenuOf(m).hotLetter - 'A' + 'a'))) chosen = m;
                if (chosen != 0) {
                    menu = chosen;
                    DrawMenuBar(console, false);
                    break;
                }
                if (key == keys::left) menu = Neighbour(menu, -1);
                if (key == keys::right) menu = Neighbour(menu, +1);
                DrawMenuBar(console, true);
                HighlightMenu(console, menu);
                ShowMenuDescription(console, menu);
            }
        }

        // Pull-down mode.
        console.SetColor(0, 7);
        constexpr std::string_view keyLine =
            "\x1B \x1A\x18\x19 MOVE BARS      HIT \x11\xC4\xD9 OR NUMBER      [ESC] = EXIT";
        ShowStatus(app, keyLine);
        MarkStatusKeys(app, keyLine, {"ESC"}, 4, 7);

        bool backToBar = false;
        while (!backToBar) {
            console.SetColor(15, 1);
            console.WriteAt(3, 3, std::string(45, ' '));
            console.SetColor(0, 7);
            const MenuInfo& info = MenuOf(menu);
            if (!info.fileKind.empty()) {
                state.currentFileName = KindFileName(state, info.fileKind);
                if (!info.extension.empty()) state.currentExtension = info.extension;
            }
            std::vector<std::string> items = ItemsOf(table, menu);
            for (;;) {
                console.SetColor(0, 7);
                FillShadowed(console, 3, info.bottom, info.left, info.fillWidth);
                console.SetColor(0, 7);
                DrawFrame(console, info.left, info.right, 3, info.bottom);
                HighlightMenu(console, menu);
                console.SetColor(0, 7);
                std::string result =
                    PullDownMenu(console, items, 4, info.itemCol, info.barLeft, info.barRight, 0, 7, 7, 0);
                if (result == "left" || result == "right") {
                    console.SetColor(15, 1);
                    ClearArea(console, 3, 76, 3, info.clearBottom);
                    menu = Neighbour(menu, result == "left" ? -1 : +1);
                    DrawMenuBar(console, false);
                    HighlightMenu(console, menu);
                    break;  // to step 6 with the neighbour
                }
                if (result == keys::esc) {
                    console.SetColor(15, 1);
                    ClearArea(console, 3, 75, 3, 22);
                    DrawMenuBar(console, true);
                    HighlightMenu(console, menu);
                    backToBar = true;
                    break;
                }
                bool isItem = result != "utils" && result != "home";
                if (isItem && menu != quitMenu) state.reopenMenu = menu;
                // The analysis menu asks for its game file before it looks at the item.
                bool picked = false;
                if (menu == analysisMenu && state.currentFileName.empty()) {
                    if (!EnsureFile(app, info.fileKind)) return Outcome::restart;
                    picked = true;
                }
                const DispatchEntry* entry = isItem ? FindEntry(table, menu, std::stoi(result)) : nullptr;
                if (entry && menu == quitMenu) return Outcome::quit;
                if (!entry || !entry->command) {
                    Beep(console);
                    // The picker has covered the screen: the frame is drawn again around the pull-down.
                    state.reopenMenu = picked ? menu : 0;
                    if (picked) return Outcome::restart;
                    continue;
                }
                if (entry->needsFile && menu != analysisMenu && !EnsureFile(app, info.fileKind))
                    return Outcome::restart;
                entry->command(app);
                return Outcome::restart;
            }
        }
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
        int menu = 1;
        int number = 0;
        try {
            for (;;)
                if (MenuPass(app, table, menu) == Outcome::quit) return;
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
