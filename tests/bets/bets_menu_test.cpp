// The wheel and bet commands as the menus reach them.
#include <gtest/gtest.h>

#include "shell/dispatch.h"
#include "support/test_app.h"

// Each script is typed at the main menu and must end on the screen whose title stands at the given
// place. The three "b5" rows follow one command step by step: game picker, bet picker, then the
// check itself.
TEST(BetsMenu, ItemsReachTheirCommands) {
    const struct {
        const char* keys;
        int row, col;
        const char* text;
    } cases[] = {
        {"w3", 1, 55, "       DESIGN NEW WHEEL"},
        {"w2", 1, 49, "           SELECT WHEEL FILE"},  // no wheel is current yet
        {"w2{Enter}", 1, 55, " CREATE BETS WITH WHEEL"},
        {"b4{Enter}", 1, 49, "          DRAWING SIMULATION"},
        {"b5", 1, 49, "            SELECT GAME FILE"},
        {"b5{Enter}", 1, 49, "             SELECT BET FILE"},
        {"b5{Enter}{Enter}", 1, 49, "               HISTORY CHECK"},
        {"b7", 1, 3, "MERGE BET FILES"},
    };
    // One file of each kind exists in every case, so Enter in a picker has a single choice. Run
    // returns false because the keys end inside the command.
    for (const auto& c : cases) {
        TestApp app(c.keys);
        app.WriteRecords("w.dmw", {Drawing("111z", '1', '1', '1')});
        app.WriteRecords("g.dmg", {Drawing("01/01/24", '1', '2', '3')});
        app.WriteRecords("b.dmb", {Drawing("", '1', '2', '3')});
        EXPECT_FALSE(app.Run([](App& a) { MainMenuLoop(a, DispatchTable()); })) << c.keys;
        EXPECT_EQ(app.Text(c.row, c.col, static_cast<int>(std::string_view(c.text).size())), c.text) << c.keys;
    }
}
