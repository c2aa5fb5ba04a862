/*
 * Passes rows of column names through ReadHeader and then ChooseColumns, with no columns chosen by
 * the user. The outcome becomes one text to compare: the header's problem, the columns taken as
 * ColumnsText words them, or nothing.
 */
#include "cli/import/import_columns.h"

#include <gtest/gtest.h>

// The names downloads give their columns, and what each header is taken for.
TEST(ImportColumns, TakesColumnsByTheirNames) {
    // Draw # and Draw Number are not taken as draw names, and sums, bonus balls and prizes are not
    // taken as numbers. Two columns may together name the draw, as Draw + DrawTime do, but three
    // are a problem. Digit columns must stand in order: Digit2, Digit1, Digit3 is refused.
    const struct {
        std::vector<std::string_view> names;
        std::string taken;  // ColumnsText, or the problem, or "" when no column of drawings is named
    } cases[] = {
        {{"Date", "Draw", "DrawTime", "Digit1", "Digit2", "Digit3", "Winners", "TotalPayout"},
         "date Date, draw Draw + DrawTime, numbers Digit1-Digit3"},
        {{"Draw Date", "Draw Time", "Winning Numbers"}, "date Draw Date, draw Draw Time, numbers Winning Numbers"},
        {{"drawdate", "session", "result", "sum it up"}, "date drawdate, draw session, numbers result"},
        {{"Draw #", "Draw Number", "Date", "Time of Day", "Pick 3", "Fireball"},
         "date Date, draw Time of Day, numbers Pick 3"},
        {{"DATE", "N1", "N2", "N3", "N4", "BONUS BALL", "Multiplier"}, "date DATE, numbers N1-N4"},
        {{"Record", "Date", "A", "B", "C", "D"}, "date Date, numbers A-D"},
        {{"Date", "Day", "Numbers", "Jackpot", "Prize #"}, "date Date, numbers Numbers"},
        {{"Date", "Midday Time", "Midday"}, "date Date, numbers Midday"},
        {{"Date", "Daily 3"}, ""},
        {{"Date", "Ball 1", "Ball 2"}, "columns Ball 1-Ball 2: a drawing has one column for each of 3 or 4 numbers"},
        {{"Date", "Digit2", "Digit1", "Digit3"},
         "columns Digit2-Digit3: a drawing has one column for each of 3 or 4 numbers"},
        {{"Date", "Draw", "Time", "Session", "Numbers"}, "more than two columns of draw times: Draw, Time, Session"},
    };
    for (const auto& c : cases) {
        const HeaderColumns header = ReadHeader(c.names);
        const ChosenColumns chosen = ChooseColumns(header, c.names, {});
        std::string taken = header.problem;
        // A problem takes precedence over the columns. Daily 3 raises no problem and gives no
        // drawings, so its text stays empty.
        if (taken.empty() && !chosen.drawings.empty()) taken = ColumnsText(header, chosen, c.names);
        EXPECT_EQ(taken, c.taken) << c.names.front() << "," << c.names.back();
    }
}
