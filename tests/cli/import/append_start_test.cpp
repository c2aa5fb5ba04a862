#include "cli/import/append_start.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace {
using namespace std::chrono;

ImportedDrawing Drawn(year_month_day date, std::string_view digits) {
    ImportedDrawing drawing;
    drawing.date = date;
    for (size_t i = 0; i < 4; ++i) drawing.numbers.digits[i] = i < digits.size() ? digits[i] : noNumberMark;
    drawing.numbers.count = static_cast<int>(digits.size());
    return drawing;
}
}  // namespace

TEST(AppendStart, FindsWhereTheSourceContinuesTheFile) {
    const year_month_day d18 = 2026y / 12 / 18, d19 = 2026y / 12 / 19, d20 = 2026y / 12 / 20;
    const std::vector<ImportedDrawing> source = {Drawn(d18, "111"), Drawn(d19, "407"), Drawn(d19, "407"),
                                                 Drawn(d20, "555")};
    const struct {
        const char* name;
        std::vector<Record> file;
        bool agrees;
        size_t first;
    } cases[] = {
        {"empty file", {}, true, 0},
        {"overlap to the 18th", {Drawing("12/17/26", '0', '0', '0'), Drawing("12/18/26", '1', '1', '1')}, true, 1},
        {"one of two equal drawings of the 19th", {Drawing("12/19/26", '4', '0', '7')}, true, 2},
        {"both equal drawings of the 19th",
         {Drawing("12/19/26", '4', '0', '7'), Drawing("12/19/26", '4', '0', '7')},
         true,
         3},
        {"the 19th with other numbers", {Drawing("12/19/26", '1', '2', '3')}, false, 0},
        {"the whole source is newer", {Drawing("12/31/99", '9', '9', '9')}, true, 0},
        {"the whole source is older", {Drawing("01/01/27", '9', '9', '9')}, true, 4},
        {"a one-digit year is 2005", {Drawing("12/21/5", '9', '9', '9')}, true, 0},
        {"no date in the last record", {Drawing("None", '9', '9', '9')}, false, 0},
    };
    for (const auto& c : cases) {
        AppendStart start = FindAppendStart(c.file, source);
        EXPECT_EQ(start.agrees, c.agrees) << c.name;
        if (c.agrees)
            EXPECT_EQ(start.first, c.first) << c.name;
        else
            EXPECT_FALSE(start.reason.empty()) << c.name;
    }
}
