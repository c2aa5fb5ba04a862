// quorvane dashboard: the page of a range written to its file, as the builder makes it from
// the records' own dates, and the runs it refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "analysis/dashboard.h"
#include "cli/cli_fixture.h"
#include "support/mini_xml.h"

namespace {
// The files of the folder, the work files of a replacement among them.
std::vector<std::string> FilesIn(const TestApp& app) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(app.folder.path))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST(DashboardCommand, WritesThePageOfTheRangeToItsFile) {
    TestApp app;
    UseGame(app, SixtyDrawings());
    app.WriteFile("page.html", "an old page");
    const CliRun run = Cli(app, {"dashboard", "game.dmg", "--first", "21", "--last", "50", "-o", "page.html",
                                 "--target", "3", "--number", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(FilesIn(app), (std::vector<std::string>{"game.dmg", "page.html"}));

    // Record 31 has no date: its year is unknown on the axis.
    std::vector<int> years(30, 2024);
    years[10] = 0;
    const PictureCaption caption{"game.dmg", 21, 50, "01/21/24", "02/19/24"};
    const std::string page = app.ReadFile("page.html");
    EXPECT_EQ(page, DashboardHtml(LoadPositionHistory(app.folder.path, "game.dmg", 21, 50), caption, years,
                                  DashboardChoices{3, 0}));
    const XmlElement html = XmlReader::Read(page);
    EXPECT_EQ(html.FindAll("title").at(0)->text, "DASHBOARD: GAME.DMG, RECORDS 21 TO 50 (01/21/24 TO 02/19/24)");
    EXPECT_EQ(html.FindAll("section").size(), 6u);
    EXPECT_EQ(html.FindAll("g", "data-target", "3").size(), 1u);
}

// --draw keeps one draw's drawings of a combined file, counted as report counts them.
TEST(DashboardCommand, DrawKeepsTheDrawingsOfThatDraw) {
    TestApp app;
    app.WriteFile("days.csv", threeADay);
    ASSERT_EQ(Cli(app, {"import", "days.csv", "pick.dmg"}).status, 0);
    const CliRun run = Cli(app, {"dashboard", "pick.dmg", "--draw", "night", "-o", "night.html"});
    ASSERT_EQ(run.status, 0) << run.err;
    const XmlElement html = XmlReader::Read(app.ReadFile("night.html"));
    EXPECT_EQ(html.FindAll("title").at(0)->text, "DASHBOARD: PICK.DMG (NIGHT), RECORDS 1 TO 2 (07/31/25 TO 08/01/25)");
    // The two night drawings, 1 2 3 and 7 9 0: one hit each of 1 and 7 in A.
    std::vector<std::string> hitsOfA;
    for (const XmlElement* bar : html.FindAll("g", "data-position", "A").at(0)->FindAll("rect", "class", "bar"))
        hitsOfA.push_back(bar->attributes.at("data-hits"));
    EXPECT_EQ(hitsOfA, (std::vector<std::string>{"1", "0", "0", "0", "0", "0", "1", "0", "0", "0"}));
}

TEST(DashboardCommand, Refusals) {
    TestApp app;
    UseGame(app, SixtyDrawings());
    app.WriteRecords("long.dmg", std::vector<Record>(10'001, Drawing("01/01/24", '1', '2', '3', '4')));
    const CliCase cases[] = {
        {{"dashboard", "game.dmg"}, 2, "", "quorvane: dashboard needs -o FILE.html\n"},
        {{"dashboard", "-o", "page.html"}, 2, "", "quorvane: dashboard needs GAME.dmg\n"},
        {{"dashboard", "game.dmg", "long.dmg", "-o", "page.html"}, 2, "", "dashboard takes one GAME.dmg"},
        {{"dashboard", "game.dmg", "-o", "page.html", "--target", "10"}, 2, "", "--target takes a whole number"},
        {{"dashboard", "game.dmg", "-o", "page.html", "--format", "svg"}, 2, "", "--format belongs to report"},
        {{"dashboard", "game.dmg", "-o", "page.html", "--last", "61"}, 1, "", "game.dmg"},
        {{"dashboard", "game.dmg", "-o", "Other.DMG"}, 1, "", "Other.DMG: will not write a page over a game"},
        {{"dashboard", "long.dmg", "-o", "page.html"},
         1,
         "",
         "quorvane: long.dmg: a hit map shows at most 10000 drawings; choose a shorter range (--recent 10000)\n"},
    };
    ExpectCliCases(app, cases);
    EXPECT_EQ(FilesIn(app), (std::vector<std::string>{"game.dmg", "long.dmg"}));
    EXPECT_EQ(Cli(app, {"dashboard", "long.dmg", "--recent", "10000", "-o", "page.html"}).status, 0);
}
