/*
 * Checks the pull-down menu by feeding it scripted keys and comparing both the choice it returns
 * and the cells it paints. Choose runs the menu inside a TestApp and turns a run that did not
 * finish into nullopt, so one table can list answers and waits side by side. The drawing tests
 * read cells back from the same TestApp once the run is over.
 */
#include <gtest/gtest.h>

#include <optional>

#include "console/keys.h"
#include "shell/pull_down_menu.h"
#include "support/test_app.h"

// Failures name the choice: "item 3", "left".
void PrintTo(const MenuChoice& choice, std::ostream* os) {
    // Indexed by the numeric value of the kind, so the order has to follow the enumerators of
    // MenuChoice::Kind.
    static const char* const names[] = {"item", "esc", "left", "right", "utils", "home"};
    *os << names[static_cast<int>(choice.kind)];
    if (choice.kind == MenuChoice::Kind::item) *os << " " << choice.item;
}

namespace {
std::vector<std::string> Items(int count) {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) {
        // Each item has a key of one character: 1 to 9 are their own digit, item 10 takes 0 and
        // item 11 takes =. Items(11) therefore ends with "[0] ITEM10" and "[=] ITEM11".
        char key = i == 10 ? '0' : i == 11 ? '=' : static_cast<char>('0' + i);
        items.push_back(std::string("[") + key + "] ITEM" + std::to_string(i));
    }
    return items;
}

// The menu as the loop opens GAMES: items from row 4 at column 6, bar over columns 5-19;
// nullopt while it still waits for a key.
std::optional<MenuChoice> Choose(TestApp& t, int count) {
    MenuChoice result;
    // result is assigned only when PullDownMenu returns, so done has to be checked before it
    // counts as a choice.
    bool done = t.Run([&](App& app) { result = PullDownMenu(app.console, Items(count), 4, 6, 5, 20, 0, 7, 7, 0); });
    if (!done) return std::nullopt;
    return result;
}

using Kind = MenuChoice::Kind;
MenuChoice Item(int item) { return {Kind::item, item}; }
const std::optional<MenuChoice> waiting;
}  // namespace

TEST(PullDownMenu, Results) {
    const struct {
        int count;
        const char* keys;
        std::optional<MenuChoice> result;
    } cases[] = {
        {6, "{Enter}", Item(1)},
        {6, "{Down}{Down}{Enter}", Item(3)},
        {6, "{Up}{Enter}", Item(6)},        // Up on item 1 wraps to the last
        {6, "{Up}{Down}{Enter}", Item(1)},  // Down on the last wraps to item 1
        {6, "3", Item(3)},
        {6, "7", waiting},  // no such item: ignored, no beep
        {6, "0=Ax", waiting},
        {6, "{Esc}", MenuChoice{Kind::esc}},
        {6, "{Left}", MenuChoice{Kind::left}},
        {6, "{Right}", MenuChoice{Kind::right}},
        {6, "{F10}", MenuChoice{Kind::utils}},
        {6, "{Home}", MenuChoice{Kind::home}},
        {6, "{PgDn}{Ins}2", Item(2)},  // other extended keys match nothing
        {11, "0", Item(10)},
        {11, "=", Item(11)},
        {11, "A", Item(11)},
        {11, "a", waiting},
        {1, "{Down}{Up}{Down}{Enter}", Item(1)},
        {1, "1", Item(1)},
        {1, "2", waiting},
    };
    for (const auto& c : cases) {
        TestApp t(c.keys);
        EXPECT_EQ(Choose(t, c.count), c.result) << c.count << " items, keys " << c.keys;
        EXPECT_TRUE(t.terminal.tones.empty()) << c.keys;
    }
}

TEST(PullDownMenu, DrawsItemsWithRedKeysAndTheHighlightBar) {
    // No key ends the menu here, so the screen is read while it still waits, after the bar has
    // moved one item down.
    TestApp t("{Down}");
    Choose(t, 6);
    EXPECT_EQ(t.Text(4, 6, 7), "[1] ITE");
    // A Cell lists character, foreground and background. The text starts at column 6 with the
    // bracket, which puts the key in column 7.
    EXPECT_EQ(t.At(4, 7), (Cell{'1', 4, 7})) << "the key of an item is red";
    EXPECT_EQ(t.At(4, 5), (Cell{' ', 7, 7}));
    EXPECT_EQ(t.At(4, 6), (Cell{'[', 0, 7}));
    EXPECT_EQ(t.At(5, 5), (Cell{' ', 0, 0})) << "bar on item 2";
    EXPECT_EQ(t.At(5, 7), (Cell{'2', 7, 0})) << "the key is not red in the highlighted item";
    EXPECT_EQ(t.At(5, 19), (Cell{' ', 0, 0}));
    EXPECT_EQ(t.At(5, 20).bg, 0) << "untouched";
}

TEST(PullDownMenu, TypedChoiceStaysHighlightedAndLeavesTheOldItem) {
    TestApp t("3");
    EXPECT_EQ(Choose(t, 6), Item(3));
    // Items start in row 4, so item 3 is in row 6.
    EXPECT_EQ(t.At(6, 7), (Cell{'3', 7, 0}));
    EXPECT_EQ(t.At(6, 19).bg, 0);
    EXPECT_EQ(t.At(4, 7), (Cell{'1', 4, 7}));
    EXPECT_EQ(t.At(4, 5).bg, 7);
}
