/*
 * Runs small history texts through ParseHistory and compares the drawings, shown as short record
 * strings, or the refused lines with their reasons. The drawings are expected oldest first,
 * whatever order the text had. That order matters to the last test, which gives FindAppendStart an
 * existing file's records and a dated list of drawings, and expects the index from which the list
 * continues the file.
 */
#include "cli/import_history.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace {
using namespace std::chrono;

// A record as "MM/DD/YY 407A": the date field and the four positions.
std::string Shown(const Record& record) {
    // A three-number record shows A in its fourth position, as in "12/19/26 407A".
    std::string text = record.Date() + " ";
    for (int p = 0; p < 4; ++p) text += record.Position(p);
    return text;
}

std::vector<std::string> Imported(std::string_view source) {
    std::vector<std::string> shown;
    // Naming a member of the returned history in the range keeps the whole history alive until the
    // loop ends.
    for (const ImportedDrawing& drawing : ParseHistory(source).drawings) shown.push_back(Shown(GameRecordOf(drawing)));
    return shown;
}

// No draw time is set, so drawings of one day differ only in their numbers.
ImportedDrawing Drawn(year_month_day date, std::string_view digits) {
    ImportedDrawing drawing;
    drawing.date = date;
    for (size_t i = 0; i < 4; ++i) drawing.digits[i] = i < digits.size() ? digits[i] : noNumberMark;
    drawing.numbers = static_cast<int>(digits.size());
    return drawing;
}
}  // namespace

// Expected records show the order as well as the values. Rows 555, 222, 111 listed newest first
// come back as 111, 222, 555, so the two of one day are turned round too. Where clocks are given
// they decide: 12:59 PM goes before 7:50 PM though listed after it. A 13 in the first place makes
// the whole file day first, so 05/12/2026 becomes 12/05/26.
TEST(ImportHistory, ReadsTheShapesPlayersFilesHave) {
    const struct {
        const char* name;
        std::string_view source;
        std::vector<std::string> records;
    } cases[] = {
        {"newest first with a header and draw times",
         "Draw Date,Draw Time,Winning Numbers\r\n12/19/2026,Evening,4-0-7\r\n12/19/2026,Midday,1-2-3\r\n"
         "12/18/2026,Evening,9-9-9\r\n",
         {"12/18/26 999A", "12/19/26 123A", "12/19/26 407A"}},
        {"ISO dates and one column per digit, bonus ball ignored",
         "Date,Ball 1,Ball 2,Ball 3,Ball 4,Bonus\n2026-12-18,1,2,3,4,17\n2026-12-19,5,6,7,8,02\n",
         {"12/18/26 1234", "12/19/26 5678"}},
        {"semicolons, day first with dots, a prize behind",
         "19.12.2026;4071;5000\n01.02.2027;0000;5000\n",
         {"12/19/26 4071", "02/01/27 0000"}},
        {"a pick-3 history in blanks with two-digit years, lines ending in CR",
         "12/31/99   4 0 7\r01/01/00 1 1 1\r   \r1/5/2001 2 2 2\r",
         {"12/31/99 407A", "01/01/00 111A", "01/05/01 222A"}},
        {"midday and evening of one day by clock, evening listed first",
         "12/19/2026\t7:50 PM\t\"4 0 7\"\n12/19/2026\t12:59 PM\t\"1,2,3\"\n",
         {"12/19/26 123A", "12/19/26 407A"}},
        {"newest first without times keeps the day's order",
         "12/20/2026,555\n12/19/2026,222\n12/19/2026,111\n",
         {"12/19/26 111A", "12/19/26 222A", "12/20/26 555A"}},
        {"a draw number before the date; the day first, as 13/12 shows",
         "\xEF\xBB\xBF"
         "No,Date,Numbers\n2,13/12/2026,\"4,0,7\"\n1,05/12/2026,\"1,2,3\"\n",
         {"12/05/26 123A", "12/13/26 407A"}},
        {"a time stamp in the date field and a draw-time field",
         "\"12/19/2026 12:00:00 AM\",E,407\n\"12/19/2026 12:00:00 AM\",M,123\n",
         {"12/19/26 123A", "12/19/26 407A"}},
    };
    for (const auto& c : cases) {
        ParsedHistory history = ParseHistory(c.source);
        // The message is evaluated only when the expectation fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(history.badLines.empty()) << c.name << ": " << history.badLines.front().reason;
        EXPECT_EQ(Imported(c.source), c.records) << c.name;
    }
}

TEST(ImportHistory, ListsEveryLineItCannotReadWithItsReason) {
    const struct {
        std::string_view source;
        std::vector<std::pair<int, std::string>> bad;  // line, reason
    } cases[] = {
        {"Date,Numbers\r\n02/30/2026,123\r\n02/28/2026,4O7\r\n02/27/2026,4,0\r\nno date here\r\n02/26/2026\r\n",
         {{2, "no such date"},
          {3, "\"4O7\" is not a drawing"},
          {4, "2 single digits in a row: a drawing has 3 or 4"},
          {5, "no date"},
          {6, "no drawing after the date"}}},
        // Mixed shapes: what most of the file is decides, the rest is refused.
        {"12/01/2026,1234\n12/02/2026,123\n12/03/2026,5678\n", {{2, "3 numbers where the rest of the file has 4"}}},
        {"13/01/2026,123\n14/01/2026,123\n01/15/2026,123\n",
         {{3, "month before day, where the rest of the file has the day first"}}},
        {"12/01/1965,123\n12/01/2026,123\n", {{1, "year 1965 does not fit a two-digit year (1970-2069)"}}},
        {"12/01/2026,1,2,3,4,5\n", {{1, "5 single digits in a row: a drawing has 3 or 4"}}},
        // A separator beside each tab stays in the fields the tabs make.
        {"Date\tTime\tNumbers\n06/06/2000 ;\tEvening ;\t9-2-4\n",
         {{2,
           "\"06/06/2000 ;\" is not a date: this line is split at its tabs, and the \";\" beside one stays in "
           "the field"}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, std::string>> bad;
        for (const BadLine& line : ParseHistory(c.source).badLines) bad.emplace_back(line.line, line.reason);
        // Whole lists are compared, so a line refused without cause fails the test just as a
        // missed one does.
        EXPECT_EQ(bad, c.bad) << c.source;
    }
    // A header with no rows below it gives no drawings.
    EXPECT_EQ(ParseHistory("Draw Date,Winning Numbers\n").drawings.size(), 0u);
}

TEST(ImportHistory, FindsWhereTheSourceContinuesTheFile) {
    const year_month_day d18 = 2026y / 12 / 18, d19 = 2026y / 12 / 19, d20 = 2026y / 12 / 20;
    // In date order, with two equal drawings on the 19th, so that matching numbers alone cannot
    // tell how many of them the file already holds.
    const std::vector<ImportedDrawing> source = {Drawn(d18, "111"), Drawn(d19, "407"), Drawn(d19, "407"),
                                                 Drawn(d20, "555")};
    // first is the index in source of the first drawing the file lacks. A file ending with one 407
    // of the 19th has passed index 0 and matched index 1, so first is 2; with both it is 3. A file
    // older than the source takes everything from 0, and a newer one gives 4, the size of the
    // source, which leaves nothing to append. Other numbers on the 19th, or a last record without
    // a date, mean no agreement.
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
        // Where the two do not agree, first is not compared, and the 0 in those cases is only a
        // filler; a reason is required instead.
        if (c.agrees)
            EXPECT_EQ(start.first, c.first) << c.name;
        else
            EXPECT_FALSE(start.reason.empty()) << c.name;
    }
}
