// The README's nightly cron line, run as it stands on a file of three drawings a day: every
// drawing the night's import added is checked, the 11:34pm one included, and each only once.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/cli_fixture.h"

namespace {
std::string SourceFile(const char* name) {
    std::ifstream in(std::string(QUORVANE_SOURCE_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line of text that holds the recipe: a cron line that imports and checks.
std::string RecipeIn(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("quorvane import") != std::string::npos && line.find("quorvane check") != std::string::npos &&
            !line.empty() && line[0] >= '0' && line[0] <= '9')
            return line;
    return "";
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A day's download, newest first: the drawings of day and of the day before.
std::string Download(int day) {
    std::string text = "Date,Draw,DrawTime,Digit1,Digit2,Digit3,Winners\n";
    for (int d = day; d >= std::max(1, day - 1); --d) {
        const std::string date = "8/" + std::to_string(d) + "/25,";
        const std::string n = std::to_string(d % 10);
        text += date + "Night,11:34pm,3," + n + ",3,12\n" + date + "Evening,6:59pm,2," + n + ",2,40\n" + date +
                "Midday,12:29pm,1," + n + ",1,\"1,002\"\n";
    }
    return text;
}
}  // namespace

TEST(NightlyRecipe, ChecksEveryDrawingOfTheDayJustEnded) {
    const std::string recipe = RecipeIn(SourceFile("README.md"));
    ASSERT_FALSE(recipe.empty());
    // The man page gives the same line.
    std::string man = RecipeIn(SourceFile("man/quorvane.1"));
    for (size_t at; (at = man.find("\\-")) != std::string::npos;) man.replace(at, 2, "-");
    EXPECT_EQ(man, recipe);

    // "30 0 * * * cd ~/lottery && quorvane import ... >/dev/null && quorvane check ... | grep -E 'straight|box'"
    const std::vector<std::string> cron = Words(recipe.substr(0, recipe.find(" cd ")));
    ASSERT_EQ(cron.size(), 5u);
    ASSERT_EQ(cron[2] + cron[3] + cron[4], "***");
    const int minute = std::stoi(cron[0]), hour = std::stoi(cron[1]);
    const size_t importAt = recipe.find("quorvane import"), checkAt = recipe.find("quorvane check");
    const size_t grepAt = recipe.find("| grep -E 'straight|box'");
    ASSERT_NE(grepAt, std::string::npos);
    std::vector<std::string> importArgs = Words(recipe.substr(importAt, recipe.find(">/dev/null") - importAt));
    std::vector<std::string> checkArgs = Words(recipe.substr(checkAt, grepAt - checkAt));
    importArgs.erase(importArgs.begin());
    checkArgs.erase(checkArgs.begin());

    TestApp app;
    app.WriteFile("today.csv", Download(3));
    ASSERT_EQ(Cli(app, {"import", "today.csv", "pick3.dmg"}).status, 0);
    // A ticket for each drawing of each day: 1 d 1 at midday, 2 d 2 in the evening, 3 d 3 at night.
    std::string tickets;
    for (int d = 1; d <= 6; ++d)
        for (int k = 1; k <= 3; ++k) tickets += std::to_string(k) + std::to_string(d) + std::to_string(k) + "\n";
    app.WriteFile("tickets.txt", tickets);
    ASSERT_EQ(Cli(app, {"import", "tickets.txt", "mine.dmb"}).status, 0);

    for (int day = 4; day <= 6; ++day) {
        SCOPED_TRACE("the night of 8/" + std::to_string(day));
        // cron's first run after the day's last drawing, at 11:34pm.
        const bool sameDay = hour * 60 + minute > 23 * 60 + 34;
        const auto now = LocalTime(2025, 8, sameDay ? day : day + 1, hour, minute);
        app.WriteFile("today.csv", Download(day));
        const CliRun imported = Cli(app, importArgs, now);
        ASSERT_EQ(imported.status, 0) << imported.err;
        const CliRun checked = Cli(app, checkArgs, now);
        ASSERT_EQ(checked.status, 0) << checked.err;
        std::vector<std::string> wins;  // what grep lets through
        std::istringstream lines(checked.out);
        for (std::string line; std::getline(lines, line);)
            if (line.find("straight") != std::string::npos || line.find("box") != std::string::npos)
                wins.push_back(line);
        const std::string d = std::to_string(day), date = "08/0" + d + "/25  ";
        auto six = [](int n) { return std::string(n < 10 ? "00000" : "0000") + std::to_string(n); };
        const int ticket = (day - 1) * 3 + 1;  // the day's midday ticket
        const int record = (day - 2) * 3 + 1;  // and drawing: the file starts on 8/2
        EXPECT_EQ(
            wins,
            (std::vector<std::string>{
                six(ticket) + "  1 " + d + " 1    straight    " + six(record) + "  " + date + "Midday 12:29pm",
                six(ticket + 1) + "  2 " + d + " 2    straight    " + six(record + 1) + "  " + date + "Evening 6:59pm",
                six(ticket + 2) + "  3 " + d + " 3    straight    " + six(record + 2) + "  " + date + "Night 11:34pm",
            }))
            << checked.out;
    }
}
