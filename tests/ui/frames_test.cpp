/*
 * Checks what is left on screen when file names, table columns and title rows get too little
 * space. Name cutting is tested by return value alone. The two drawing tests start a fresh TestApp
 * for each case, fill the target row with x and read cells back afterwards, so a surviving x marks
 * a cell the drawing code left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/test_app.h"
#include "ui/frames.h"

// The mark takes up one of the cells: at width 8 the nine characters of games.dmg become seven
// plus \xAF.
TEST(Frames, ALongFileNameIsCutWithAMark) {
    const struct {
        const char* name;
        int width;
        const char* shown;
    } cases[] = {
        {"games.dmg", 12, "GAMES.DMG"},          {"games.dmg", 9, "GAMES.DMG"}, {"games.dmg", 8, "GAMES.D\xAF"},
        {"a-much-longer-name.dmg", 3, "A-\xAF"}, {"x.dmg", 1, "\xAF"},          {"x.dmg", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FitFileName(c.name, c.width), c.shown) << c.name << " in " << c.width;
}

// A field whose column is already taken moves to one blank past the previous text: %1234567 ends
// in column 18, so %5678 starts at 20 instead of 17. With lastCol 24, %123456789 ends in 20, the
// next field starts at 22 and loses its last character, and the third is dropped.
TEST(Frames, ColumnsOfARowPushOverflowRightAndStopAtTheLastColumn) {
    const struct {
        std::vector<std::pair<int, std::string>> fields;
        int lastCol;
        const char* shown;  // columns 11 to 30 afterwards
    } cases[] = {
        {{{11, "  12"}, {17, "   3"}}, 30, "  12xx   3xxxxxxxxxx"},    // what lies between stays
        {{{11, "%12345"}, {17, "   3"}}, 30, "%12345   3xxxxxxxxxx"},  // fills its place exactly
        {{{11, "%1234567"}, {17, "%5678"}}, 30, "%1234567 %5678xxxxxx"},
        {{{11, "%123456789"}, {17, "  12"}, {23, "  99"}}, 24, "%123456789   1xxxxxx"},
        {{{11, "%1234567890123"}, {17, "  12"}}, 20, "%123456789xxxxxxxxxx"},
    };
    for (const auto& c : cases) {
        TestApp app;
        app.console.SetColor(yellowOnBlue);
        app.console.WriteAt(3, 1, std::string(80, 'x'));
        ColumnWriter out(app.console, 3, c.lastCol);
        for (const auto& [col, text] : c.fields) out.Put(col, text);
        EXPECT_EQ(app.Text(3, 11, 20), c.shown) << c.fields[0].second;
        EXPECT_EQ(app.Text(4, 1, 5), "     ") << "nothing wraps";
    }
}

// Unless nameCol is set, the name directly follows the label, which starts in column 3: "FILE: "
// has six characters, so the name starts at 9, and nameLastCol 14 leaves it six cells.
TEST(Frames, TitleRowBlanksWritesTheLabelAndFitsTheName) {
    const struct {
        TitleRow title;
        int nameCol;
        const char* name;   // as shown from nameCol
        const char* edges;  // columns 1-2 and 79-80 afterwards
    } cases[] = {
        {{.label = "FILE: ", .name = "games.dmg", .nameLastCol = 14}, 9, "GAMES\xAF ", "xxxx"},
        {{.label = "BET FILE: ", .name = "b.dmb"}, 13, "B.DMB ", "xxxx"},
        {{.label = "REPORT ", .name = "g.dmg", .nameCol = 20, .wide = true}, 20, "G.DMG ", "    "},
        {{.label = "MERGE BET FILES", .wide = true}, 18, "  ", "    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title.label));
        TestApp app;
        // Differs from the 15 on 1 expected below, so those checks can't pass on leftover colours.
        app.console.SetColor(blackOnGrey);
        app.console.WriteAt(1, 1, std::string(80, 'x'));
        DrawTitleRow(app.console, c.title);
        EXPECT_EQ(app.Text(1, 1, 2) + app.Text(1, 79, 2), c.edges);
        EXPECT_EQ(app.Text(1, 3, static_cast<int>(c.title.label.size())), c.title.label);
        const std::string name = c.name;
        EXPECT_EQ(app.Text(1, c.nameCol, static_cast<int>(name.size())), name);
        EXPECT_EQ(app.Text(1, c.nameCol + static_cast<int>(name.size()), 20), std::string(20, ' '));
        EXPECT_EQ(app.At(1, 3).fg, 15);
        EXPECT_EQ(app.At(1, 3).bg, 1);
        EXPECT_EQ(app.At(1, c.nameCol).fg, c.title.name.empty() ? 15 : 14);
        EXPECT_EQ(app.console.Foreground(), 15);
        EXPECT_EQ(app.console.Background(), 1);
    }
}
