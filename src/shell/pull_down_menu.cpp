/*
 * Draws a list of items and runs its highlight bar until a key chooses an item or leaves the list.
 * Each round paints the highlight, waits for one key, and then returns, moves the bar or ignores
 * the key. Enter and the shortcut keys are rewritten as item numbers, so they share one range
 * check and one final redraw with the digits. The caller draws the frame beforehand and acts on
 * the returned choice.
 */
#include "shell/pull_down_menu.h"

#include "console/console.h"
#include "console/keys.h"
#include "console/number_format.h"

namespace {
// Holds references to the caller's console and items, so it must not outlive the PullDownMenu call
// that makes it.
struct Menu {
    Console& console;
    const std::vector<std::string>& items;
    int topRow, itemCol, barLeft, barRight, normalFg, normalBg, selectedFg, selectedBg;

    int count() const { return static_cast<int>(items.size()); }
    int RowOf(int item) const { return topRow + item - 1; }
    const std::string& Item(int item) const { return items[static_cast<size_t>(item - 1)]; }

    void DrawList() {
        console.SetColor(normalFg, normalBg);
        for (int i = 1; i <= count(); ++i) {
            console.WriteLineAt(RowOf(i), itemCol, Item(i));
            // Guards substr, which throws on an empty item. In "[1] ADD" the character picked out
            // is the 1.
            if (Item(i).size() > 1) {
                console.SetColor(4);
                console.WriteAt(RowOf(i), itemCol + 1, Item(i).substr(1, 1));
                console.SetColor(normalFg);
            }
        }
    }

    // Paints blanks over the item's text, so the text has to be written again afterwards. With
    // barLeft 5 and barRight 20 it covers 15 columns, 5 to 19, and leaves a frame in column 20
    // intact.
    void DrawBar(int item) {
        console.SetColor(selectedBg, selectedBg);
        console.WriteAt(RowOf(item), barLeft, std::string(static_cast<size_t>(barRight - barLeft), ' '));
    }

    void DrawHighlight(int item) {
        DrawBar(item);
        console.SetColor(selectedFg, selectedBg);
        console.WriteAt(RowOf(item), itemCol, Item(item));
    }

    // Rewrites the whole item in the normal colours, which also takes the colour off its key
    // character; the callers run DrawList next to bring that back.
    void RemoveHighlight(int item) {
        console.SetColor(normalBg, normalBg);
        console.WriteAt(RowOf(item), barLeft, std::string(static_cast<size_t>(barRight - barLeft), ' '));
        console.SetColor(normalFg, normalBg);
        console.WriteAt(RowOf(item), itemCol, Item(item));
    }
};
}  // namespace

// The list must not be empty, since item 1 is read for the highlight before any key is.
MenuChoice PullDownMenu(Console& console, const std::vector<std::string>& items, int topRow, int itemCol, int barLeft,
                        int barRight, int normalFg, int normalBg, int selectedFg, int selectedBg) {
    using Kind = MenuChoice::Kind;
    Menu menu{console, items, topRow, itemCol, barLeft, barRight, normalFg, normalBg, selectedFg, selectedBg};
    menu.DrawList();
    int current = 1;
    for (;;) {
        menu.DrawHighlight(current);
        std::string key = console.WaitKey();
        if (key == keys::left) return {Kind::left};
        if (key == keys::right) return {Kind::right};
        if (key == keys::f10) return {Kind::utils};
        if (key == keys::home) return {Kind::home};
        if (key == keys::down) {
            int left = current;
            // The bar wraps: in a list of six, Down on item 6 goes to 1 and Up on item 1 goes to
            // 6.
            current = current == menu.count() ? 1 : current + 1;
            menu.RemoveHighlight(left);
            menu.DrawList();
            continue;
        }
        if (key == keys::up) {
            int left = current;
            current = current == 1 ? menu.count() : current - 1;
            menu.RemoveHighlight(left);
            menu.DrawList();
            continue;
        }
        // Enter on item 3 becomes "3" and from here on is treated as if that digit had been typed.
        if (key == keys::enter) key = std::to_string(current);
        if (key == keys::esc) return {Kind::esc};
        if (key == "0") key = "10";
        if (key == "=" || key == "A") key = "11";
        // An extended key reads as 0 here and is ignored like any other key that names no item.
        double chosen = keys::IsExtended(key) ? 0 : ReadNumber(key);
        // Shortcuts are tested against the real length too: 0 becomes 10 and is ignored in a list
        // of six.
        if (chosen < 1 || chosen > menu.count()) continue;
        int item = static_cast<int>(chosen);
        menu.RemoveHighlight(current);
        menu.DrawBar(item);
        // This rewrites every item in the normal colours, the chosen one included, so that one is
        // written once more below in the selected colours.
        menu.DrawList();
        console.SetColor(selectedFg, selectedBg);
        console.WriteAt(menu.RowOf(item), itemCol, menu.Item(item));
        return {Kind::item, item};
    }
}
