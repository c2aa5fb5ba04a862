// A vertical list of items in a frame the caller has drawn, with a highlight bar.
#pragma once
#include <string>
#include <vector>

class Console;

// Returns "1".."11" for a chosen item, the Esc character, "left", "right", "utils" (F10) or
// "home". The bar covers columns barLeft to barRight - 1. Item 1 is highlighted at the start.
std::string PullDownMenu(Console& console, const std::vector<std::string>& items, int topRow, int itemCol, int barLeft,
                         int barRight, int normalFg, int normalBg, int selectedFg, int selectedBg);
