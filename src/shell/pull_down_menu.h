// A vertical list of items in a frame the caller has drawn, with a highlight bar.
#pragma once
#include <string>
#include <vector>

class Console;

// What the user did in a pull-down: chose an item, or left it one of five ways.
struct MenuChoice {
    enum class Kind { item, esc, left, right, utils, home };  // utils is F10
    Kind kind = Kind::esc;
    int item = 0;  // 1 to 11 for an item, else 0

    bool operator==(const MenuChoice&) const = default;
};

// The bar covers columns barLeft to barRight - 1. Item 1 is highlighted at the start.
MenuChoice PullDownMenu(Console& console, const std::vector<std::string>& items, int topRow, int itemCol, int barLeft,
                        int barRight, int normalFg, int normalBg, int selectedFg, int selectedBg);
