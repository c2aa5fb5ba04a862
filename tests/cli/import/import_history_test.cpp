/*
 * Checks how a text of past drawings is read into records that run from the oldest day to the
 * newest, and what is reported about the rest. The tests are mostly tables: each case gives a
 * source with options, and a loop parses it and compares the whole result. Lines that cannot be
 * read land in badLines, lines that contradict each other in conflicts, and a source that cannot
 * be read at all gives a refusal with no drawings. ParseHistory takes the text in one call, while
 * HistoryReader takes it in pieces through Read and gives the same result from Finish. Both Shown
 * helpers turn results into short strings, so a failed comparison can be read at once.
 */
#include "cli/import/import_history.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace {
// A record as "MM/DD/YY 407A": the date field and the four positions.
std::string Shown(const Record& record) {
    std::string text = record.Date() + " ";
    // The fourth position is printed for three-number drawings too, where it shows as A: 407
    // becomes "407A" and 4071 stays "4071". A three-number drawing can therefore not pass for a
    // four-number one.
    for (int p = 0; p < 4; ++p) text += record.Position(p);
    return text;
}

// Keeps the order of history.drawings, so comparing with an expected list checks the sorting as
// well as the numbers.
std::vector<std::string> Shown(const ParsedHistory& history) {
    std::vector<std::string> shown;
    for (const ImportedDrawing& drawing : history.drawings) shown.push_back(Shown(GameRecordOf(drawing)));
    return shown;
}

// The state lottery's own download: newest first, three a day, a draw name and a clock time.
const char* const threeADay =
    "Date,Draw,DrawTime,Digit1,Digit2,Digit3,Winners,TotalPayout\n"
    "8/1/25,Night,11:34pm,7,9,0,\"1,048\",\"$76,295 \"\n"
    "8/1/25,Evening,6:59pm,6,4,8,\"1,767\",\"$171,499 \"\n"
    "8/1/25,Midday,12:29pm,7,6,3,\"1,596\",\"$147,641 \"\n"
    "7/31/25,Night,11:34pm,1,2,3,\"1,048\",\"$76,295 \"\n"
    "7/31/25,Evening,6:59pm,4,4,4,\"1,767\",\"$171,499 \"\n";

// One row a date, a column of each drawing.
const char* const wide =
    "Draw Date,Midday Daily #,Midday Daily Sum,Evening Daily #,Evening Daily Sum,Midday Win 4 #,Evening Win 4 #\n"
    "08/01/2025,407,11,123,6,4071,\n"
    "07/31/2025,555,15,,,1234,9876\n";
}  // namespace

// The expected records run oldest first and, within a day, in the order of its draws, whatever the
// order of the lines. threeADay lists 8/1 as Night 790, Evening 648, Midday 763, and it comes out
// as 763, 648, 790 after the two drawings of 7/31.
TEST(ImportHistory, ReadsTheShapesPlayersFilesHave) {
    const struct {
        const char* name;
        std::string_view source;
        // The first list holds the chosen columns and the second the draw names to keep. Columns
        // match whatever their case and set the order within a day: {"draw 2", "Draw 1"} puts 123
        // before 407 on 08/01.
        ImportOptions options;
        std::vector<std::string> records;
        std::string columns;
        // Counts the lines dropped, not the groups: Evening 407 stands on three lines, so one is
        // kept and 2 are counted. The export case keeps both 01/01/00 407A rows with a count of 0,
        // since their lines differ in the Record column.
        int duplicates = 0;
        // Counts only cells of the chosen columns. With the two Daily # columns of the wide file,
        // the empty evening cell of 07/31 counts, but the empty Evening Win 4 # of 08/01 does not.
        int emptyCells = 0;
        // Lines read but left out by the draw filter. threeADay has five lines, "eve" matches the
        // two Evening ones, and 3 remain.
        int otherDraws = 0;
    } cases[] = {
        {"draw name and clock time, prizes quoted with thousands",
         threeADay,
         {},
         {"07/31/25 444A", "07/31/25 123A", "08/01/25 763A", "08/01/25 648A", "08/01/25 790A"},
         "date Date, draw Draw + DrawTime, numbers Digit1-Digit3"},
        {"draw names alone order the day, night after evening",
         "Draw Date,Draw,Winning Numbers\n12/19/2026,Night,333\n12/19/2026,Evening,222\n12/19/2026,Afternoon,111\n"
         "12/19/2026,Morning,000\n",
         {},
         {"12/19/26 000A", "12/19/26 111A", "12/19/26 222A", "12/19/26 333A"},
         "date Draw Date, draw Draw, numbers Winning Numbers"},
        {"clock times in a column of their own order the day",
         "DrawDate;Session;Time;Result\n2026-12-19;Eve;7:50 PM;5678\n2026-12-19;Mid;12:29 PM;1234\n",
         {},
         {"12/19/26 1234", "12/19/26 5678"},
         "date DrawDate, draw Session + Time, numbers Result"},
        {"a bonus ball, a draw number and a multiplier are no drawing",
         "Draw #,Date,Ball 1,Ball 2,Ball 3,Ball 4,Wild Ball,Multiplier\n7345,2026-12-18,1,2,3,4,7,2\n"
         "7346,2026-12-19,5,6,7,8,0,3\n",
         {},
         {"12/18/26 1234", "12/19/26 5678"},
         "date Date, numbers Ball 1-Ball 4"},
        {"a wide file whose names no rule knows, its columns chosen",
         "Date,Draw 1,Draw 2\n08/01/2025,407,123\n08/02/2025,555,666\n",
         {{"draw 2", "Draw 1"}, {}},
         {"08/01/25 123A", "08/01/25 407A", "08/02/25 666A", "08/02/25 555A"},
         "date Date, numbers Draw 2 then Draw 1",
         0},
        {"a column some rows leave empty is no wide file",
         "Date,Draw 1,Note\n08/01/2025,407,123\n08/02/2025,555,\n",
         {},
         {"08/01/25 407A", "08/02/25 555A"},
         "by the shape of each line (the header names no column of drawings)"},
        {"an export of this program, three numbers with D empty",
         "Record,Date,A,B,C,D\n1,12/31/99,0,1,2,\n2,01/01/00,4,0,7,\n3,01/01/00,4,0,7,\n",
         {},
         {"12/31/99 012A", "01/01/00 407A", "01/01/00 407A"},
         "date Date, numbers A-D"},
        {"a byte order mark, CR LF, a trailing tab and comma, blank lines and a row of commas",
         "\xEF\xBB\xBF"
         "Date,Numbers,\r\n12/19/2026,407,\t\r\n\r\n  \r\n12/20/2026,123, \r\n,,\r\n",
         {},
         {"12/19/26 407A", "12/20/26 123A"},
         "date Date, numbers Numbers"},
        {"no header: a draw name and a clock in fields of their own",
         "8/1/25 Night 11:34 PM 7 9 0\n8/1/25 Evening 6:59 PM 6 4 8\n",
         {},
         {"08/01/25 648A", "08/01/25 790A"},
         "by the shape of each line (no header)"},
        {"a header without names of a drawing leaves the lines to their shape",
         "Date,Daily 3\n12/19/2026,407\n12/18/2026,123\n",
         {},
         {"12/18/26 123A", "12/19/26 407A"},
         "by the shape of each line (the header names no column of drawings)"},
        {"a wide file, two columns in the order of the day, an empty cell no drawing",
         wide,
         {{"midday daily #", "Evening Daily #"}, {}},
         {"07/31/25 555A", "08/01/25 407A", "08/01/25 123A"},
         "date Draw Date, numbers Midday Daily # then Evening Daily #",
         0,
         1},
        {"one column of a wide file",
         wide,
         {{"Evening Win 4 #"}, {}},
         {"07/31/25 9876"},
         "date Draw Date, numbers Evening Win 4 #",
         0,
         1},
        {"the evening drawings alone",
         threeADay,
         {{}, {"eve"}},
         {"07/31/25 444A", "08/01/25 648A"},
         "date Date, draw Draw + DrawTime, numbers Digit1-Digit3",
         0,
         0,
         3},
        {"exact repeats dropped, the first line kept",
         "Date,Draw,Numbers\n12/20/2026,Midday,555\n12/19/2026,Evening,407\n12/19/2026,Evening,407\n"
         "12/19/2026,Midday,123\n12/19/2026,Evening,407\n",
         {},
         {"12/19/26 123A", "12/19/26 407A", "12/20/26 555A"},
         "date Date, draw Draw, numbers Numbers",
         2},
    };
    for (const auto& c : cases) {
        ParsedHistory history = ParseHistory(c.source, c.options);
        // Comparing with the empty string, rather than testing for it, makes a failure print the
        // refusal itself.
        EXPECT_EQ(history.refusal, "") << c.name;
        // Calling front() here is fine although the list should be empty: gtest evaluates the
        // streamed message only when the check fails, and then there is an element to show. The
        // same holds for the conflicts below.
        EXPECT_TRUE(history.badLines.empty()) << c.name << ": " << history.badLines.front().reason;
        EXPECT_TRUE(history.conflicts.empty()) << c.name << ": " << history.conflicts.front().reason;
        EXPECT_EQ(Shown(history), c.records) << c.name;
        // The text tells how the columns were understood. "Digit1-Digit3" is one drawing spread
        // over a run of columns, "then" separates columns that each hold a drawing, and "+" joins
        // a draw name with its clock time. Names appear as the header spells them, not as the
        // option did.
        EXPECT_EQ(history.columns, c.columns) << c.name;
        EXPECT_EQ(history.duplicates, c.duplicates) << c.name;
        EXPECT_EQ(history.emptyCells, c.emptyCells) << c.name;
        EXPECT_EQ(history.otherDraws, c.otherDraws) << c.name;
    }
}

// Without a header the position and form of the fields decide, and some questions need the whole
// file. 13/12/2026 can only have the day first, so 05/12/2026 in the same file is read as December
// 5 and sorts before it.
TEST(ImportHistory, ReadsTheShapesOfLinesWithoutAHeader) {
    const struct {
        const char* name;
        std::string_view source;
        // Where no line has a draw time, the direction of the file orders the day. With 12/20
        // above 12/19 the file runs newest first, so 222 above 111 on 12/19 comes out as 111, 222.
        std::vector<std::string> records;
    } cases[] = {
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
         "2,13/12/2026,\"4,0,7\"\n1,05/12/2026,\"1,2,3\"\n",
         {"12/05/26 123A", "12/13/26 407A"}},
        {"a midnight stamp in the date field is no draw time; a draw-time field is",
         "\"12/19/2026 12:00:00 AM\",E,407\n\"12/19/2026 12:00:00 AM\",M,123\n\"12/20/2026 12:00:00 AM\",555\n",
         {"12/19/26 123A", "12/19/26 407A", "12/20/26 555A"}},
        {"the clock in an ISO date field",
         "2026-12-19T19:50,407\n2026-12-19T12:59,123\n",
         {"12/19/26 123A", "12/19/26 407A"}},
    };
    for (const auto& c : cases) {
        ParsedHistory history = ParseHistory(c.source);
        EXPECT_TRUE(history.badLines.empty()) << c.name << ": " << history.badLines.front().reason;
        EXPECT_TRUE(history.conflicts.empty()) << c.name << ": " << history.conflicts.front().reason;
        // This comparison would also show a refusal, because a refused source gives no drawings
        // and each case here expects some.
        EXPECT_EQ(Shown(history), c.records) << c.name;
    }
}

TEST(ImportHistory, ListsEveryLineItCannotReadWithItsReason) {
    const struct {
        std::string_view source;
        // Lines count from 1 and the header counts as one, so the first line of data under a
        // header is 2. The pairs stand in the order of the file.
        std::vector<std::pair<int, std::string>> bad;  // line, reason
        // Left empty, it leaves the choice of columns to the parser. It has a default so that
        // cases without it can end after their bad lines.
        std::vector<std::string> columns = {};         // --column
    } cases[] = {
        {"Date,Numbers\r\n02/30/2026,123\r\n02/28/2026,4O7\r\n02/27/2026,4,0\r\nno date here\r\n02/26/2026\r\n",
         {{2, "no such date"},
          {3, "\"4O7\" is not a drawing"},
          {4, "3 fields where the header names 2"},
          {5, "\"no date here\" is not a date"},
          {6, "no drawing in column Numbers"}}},
        {"Date,Draw,DrawTime,Digit1,Digit2,Digit3\n8/1/25,Matinee,,1,2,3\n8/1/25,Night,Evening,1,2,3\n"
         "8/1/25,,,1,2,3\n8/1/25,Night,11:34pm,1,x,3\n,Night,11:34pm,1,2,3\n",
         {{2, "\"Matinee\" is not a draw time"},
          {3, "two draw times, \"Night\" and \"Evening\""},
          {4, "no draw time in column Draw or DrawTime"},
          {5, "\"1\", \"x\", \"3\" in Digit1-Digit3 are not one digit each"},
          {6, "no date in column Date"}}},
        {"12/19/2026,407\nno date here\n12/18/2026\n12/17/2026,4,0\n12/16/2026,12x\n",
         {{2, "no date"},
          {3, "no drawing after the date"},
          {4, "2 single digits in a row: a drawing has 3 or 4"},
          {5, "\"12x\" is not a drawing"}}},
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
        {"06/07/2000;9-2-5\n06/06/2000,;9-2-4\n",
         {{2,
           "\"06/06/2000,\" is not a date: this line is split at its semicolons, and the \",\" beside one "
           "stays in the field"}}},
        // A line of a wide file is its drawings or a bad line, never half of it.
        {"Date,Midday #,Evening #\n12/01/2026,123,4567\n12/02/2026,456,789\n12/03/2026,111,222\n",
         {{2, "4 numbers where the rest of the file has 3"}},
         {"Midday #", "Evening #"}},
    };
    for (const auto& c : cases) {
        ParsedHistory history = ParseHistory(c.source, {c.columns, {}});
        std::vector<std::pair<int, std::string>> bad;
        // Only line and reason are taken over, as pairs that gtest can compare and print. The text
        // kept with a bad line is checked in KeepsTheFirstBadLinesWithTheirText.
        for (const BadLine& line : history.badLines) bad.emplace_back(line.line, line.reason);
        EXPECT_EQ(bad, c.bad) << c.source;
        // The list below belongs to the one case that names columns; a further case with columns
        // would be held against it as well. In that case 123 of 12/01 could be read, but it shares
        // its row with 4567 and goes with it, leaving the two drawings each of 12/02 and 12/03.
        if (!c.columns.empty()) {
            EXPECT_EQ(Shown(history),
                      (std::vector<std::string>{"12/02/26 456A", "12/02/26 789A", "12/03/26 111A", "12/03/26 222A"}));
        }
    }
    // A header with nothing under it gives an empty history.
    EXPECT_EQ(ParseHistory("Draw Date,Winning Numbers\n").drawings.size(), 0u);
}

// Two readings of one draw, or days the source leaves open, are refused with every line involved.
TEST(ImportHistory, RefusesDrawingsThatContradictEachOther) {
    // A conflict takes out the lines it names and leaves other draws alone, even of the same day:
    // Evening 407 against Evening 123 removes both, while Midday 555 stays. Neither side is
    // preferred, as nothing in the source tells which is right.
    const struct {
        const char* name;
        std::string_view source;
        std::vector<std::pair<std::vector<int>, std::string>> conflicts;
        // What remains after the conflicts. In a wide file the unit is the column, not the row:
        // the two rows agree on Midday 407, which is kept once, and only Evening 123 and 124 drop
        // out. Night at 12:05am is last by name but first by clock, so that day keeps nothing.
        std::vector<std::string> kept;
        std::vector<std::string> columns = {};  // --column
    } cases[] = {
        {"two numbers for one draw",
         "Date,Draw,Numbers\n12/19/2026,Evening,407\n12/19/2026,Midday,555\n12/19/2026,Evening,123\n",
         {{{2, 4}, "different drawings for one draw of 12/19/2026: Evening 407, Evening 123"}},
         {"12/19/26 555A"}},
        {"one draw name at two clock times",
         "Date,Draw,Time,Numbers\n12/19/2026,Evening,6:59pm,407\n12/19/2026,Evening,7:01pm,407\n",
         {{{2, 3}, "different drawings for one draw of 12/19/2026: Evening 6:59pm 407, Evening 7:01pm 407"}},
         {}},
        {"the same line twice where no draw time tells a repeat from two drawings alike",
         "12/19/2026,407\n12/18/2026,111\n12/19/2026,407\n",
         {{{1, 3}, "the same line twice on 12/19/2026 and no draw time to tell a repeat from two drawings alike"}},
         {"12/18/26 111A"}},
        {"a day with and without draw times",
         "12/19/2026,Evening,407\n12/19/2026,123\n",
         {{{1, 2}, "drawings of 12/19/2026 with and without a draw time"}},
         {}},
        {"names and clocks that give the day two orders",
         "Date,Draw,DrawTime,Numbers\n8/1/25,Night,12:05am,790\n8/1/25,Midday,12:29pm,763\n",
         {{{2, 3}, "draw names and clock times give 08/01/2025 two orders: Night 12:05am 790, Midday 12:29pm 763"}},
         {}},
        {"a wide row twice, one column told otherwise",
         "Date,Midday,Evening\n12/19/2026,407,123\n12/19/2026,407,124\n",
         {{{2, 3}, "different drawings for one draw of 12/19/2026 in Evening: 123, 124"}},
         {"12/19/26 407A"},
         {"Midday", "Evening"}},
    };
    for (const auto& c : cases) {
        ParsedHistory history = ParseHistory(c.source, {c.columns, {}});
        std::vector<std::pair<std::vector<int>, std::string>> conflicts;
        for (const Conflict& conflict : history.conflicts) conflicts.emplace_back(conflict.lines, conflict.reason);
        EXPECT_EQ(conflicts, c.conflicts) << c.name;
        EXPECT_EQ(Shown(history), c.kept) << c.name;
        // Contradicting lines can each be read by themselves, so they are reported as conflicts
        // only and not a second time as bad lines.
        EXPECT_TRUE(history.badLines.empty()) << c.name;
    }
}

// A refusal concerns the source or the options as a whole, before any single line is judged.
// Column names must match in full apart from case: "Midday" does not find "Midday Daily #", while
// "MIDDAY DAILY #" is the same column given a second time.
TEST(ImportHistory, RefusesTheSourceWhenItCannotBeReadAsAsked) {
    const struct {
        const char* name;
        std::string_view source;
        ImportOptions options;
        std::string refusal;
        // The columns a user could choose, in the order and spelling of the header. Sum columns
        // are left out: 11 and 15 are no drawings, whereas 6-6-6 in Draw 2 is one. Empty where
        // naming another column would not settle the matter, as with two columns of dates.
        std::vector<std::string> choices;
    } cases[] = {
        {"several columns of drawings",
         wide,
         {},
         "4 columns hold drawings; choose with --column NAME (repeatable, in the order of the day)",
         {"Midday Daily #", "Evening Daily #", "Midday Win 4 #", "Evening Win 4 #"}},
        {"a wide file whose names no rule knows",
         "Date,Draw 1,Draw 2,Sum\n08/01/2025,407,123,11\n08/02/2025,555,6-6-6,15\n",
         {},
         "2 columns hold drawings; choose with --column NAME (repeatable, in the order of the day)",
         {"Draw 1", "Draw 2"}},
        {"a wide file without a column of dates",
         "Day;Mid;Eve\n08/01/2025;407;123\n",
         {},
         "2 columns hold drawings and the header names no column of dates, which --column needs",
         {"Mid", "Eve"}},
        {"a --column that names no column",
         wide,
         {{"Midday"}, {}},
         "--column \"Midday\" names no column; the columns of drawings are",
         {"Midday Daily #", "Evening Daily #", "Midday Win 4 #", "Evening Win 4 #"}},
        {"a --column of the date",
         wide,
         {{"draw date"}, {}},
         "--column \"draw date\" is the column of the date, not of drawings",
         {"Midday Daily #", "Evening Daily #", "Midday Win 4 #", "Evening Win 4 #"}},
        {"a --column twice",
         wide,
         {{"Midday Daily #", "MIDDAY DAILY #"}, {}},
         "--column \"MIDDAY DAILY #\" is given twice",
         {"Midday Daily #", "Evening Daily #", "Midday Win 4 #", "Evening Win 4 #"}},
        {"several --column where a column holds draw times",
         "Date,Draw,Pick 3,Pick 4\n12/19/2026,Midday,123,1234\n",
         {{"Pick 3", "Pick 4"}, {}},
         "several --column with a column of draw times: a line would be drawings of one time",
         {"Pick 3", "Pick 4"}},
        {"a --column without a header",
         "12/19/2026,407\n",
         {{"Numbers"}, {}},
         "--column needs a header that names the columns",
         {}},
        {"--draw in a file without draw names",
         wide,
         {{"Midday Daily #"}, {"midday"}},
         "--draw needs draw names (midday, evening) in the lines; in a file of one column a drawing, --column "
         "chooses the drawings",
         {}},
        {"--draw of no draw name",
         threeADay,
         {{}, {"matinee"}},
         "--draw \"matinee\" is not a draw name (morning, midday, afternoon, evening, night)",
         {}},
        {"two columns of dates",
         "Date,Numbers,Date Drawn\n12/19/2026,407,12/19/2026\n",
         {},
         "the header names more than one column of dates: Date, Date Drawn",
         {}},
        {"five one-digit columns",
         "Date,N1,N2,N3,N4,N5\n12/19/2026,1,2,3,4,5\n",
         {},
         "the header names columns N1-N5: a drawing has one column for each of 3 or 4 numbers",
         {}},
    };
    for (const auto& c : cases) {
        ParsedHistory history = ParseHistory(c.source, c.options);
        EXPECT_EQ(history.refusal, c.refusal) << c.name;
        EXPECT_EQ(history.choices, c.choices) << c.name;
        // Nothing may be half read: a refusal comes without drawings and without a list of bad
        // lines.
        EXPECT_TRUE(history.drawings.empty() && history.badLines.empty()) << c.name;
    }
}

// A file read in pieces, cut anywhere, reads as it does whole.
TEST(ImportHistory, ReadsTheSameWhateverPiecesTheFileComesIn) {
    // The two sources bring different risks for a cut: threeADay has commas inside quotes, as in
    // "1,048", and wide has empty cells and a line that ends in a comma. As string_views they
    // offer size() and substr() and compare by content.
    for (std::string_view source : {std::string_view(threeADay), std::string_view(wide)}) {
        // The wide file needs its columns named. Without them it is refused for its four columns
        // of drawings, and the comparisons below would only match empty lists.
        const ImportOptions options =
            source == wide ? ImportOptions{{"Midday Daily #", "Evening Daily #"}, {}} : ImportOptions{};
        const ParsedHistory whole = ParseHistory(source, options);
        // Size 1 cuts between any two characters, so inside names, numbers, quotes and line ends.
        // At 64 a piece can hold a whole line of data and the start of the next.
        for (size_t size : {1, 2, 7, 64}) {
            // A reader carries what it has seen from one Read to the next, so each size starts
            // with a new one.
            HistoryReader reader(options);
            // substr shortens the last piece to what is left, so the source length need not be a
            // multiple of size.
            for (size_t at = 0; at < source.size(); at += size) reader.Read(source.substr(at, size));
            // Must follow the last Read: the order of the days and the shape of most lines are
            // known only once the whole source has been seen.
            const ParsedHistory pieces = reader.Finish();
            EXPECT_EQ(Shown(pieces), Shown(whole)) << size;
            EXPECT_EQ(pieces.columns, whole.columns) << size;
            EXPECT_EQ(pieces.emptyCells, whole.emptyCells) << size;
        }
    }
}

// Only the first bad lines are kept to be listed, with their text, even those that only the
// end of the file shows to be bad; all are counted.
TEST(ImportHistory, KeepsTheFirstBadLinesWithTheirText) {
    std::string source = "Date,Numbers\n";
    for (int day = 1; day <= 28; ++day) {
        // Days 3, 6 and so on to 27 get three numbers, nine in all, against nineteen with four,
        // which makes the nine the bad ones. Each date has only one drawing that can be read, so
        // equal numbers cause no conflict.
        source += "12/" + std::to_string(day) + "/2026," + (day % 3 == 0 ? "123" : "1234") + "\n";
        if (day == 20) source += "12/20/2026,x\n";
    }
    const ParsedHistory history = ParseHistory(source);
    EXPECT_EQ(history.badLineCount, 10);  // nine of three numbers, one of no drawing
    // An ASSERT, because front(), back() and the index 6 below are undefined on a list that is too
    // short.
    ASSERT_EQ(history.badLines.size(), listedLines);
    EXPECT_EQ(history.badLines.front().line, 4);
    EXPECT_EQ(history.badLines.front().text, "12/3/2026,123");
    EXPECT_EQ(history.badLines.front().reason, "3 numbers where the rest of the file has 4");
    EXPECT_EQ(history.badLines[6].line, 22);
    EXPECT_EQ(history.badLines[6].reason, "\"x\" is not a drawing");
    EXPECT_EQ(history.badLines.back().line, 29);
    EXPECT_EQ(history.badLines.back().text, "12/27/2026,123");
    // 28 days less the nine with three numbers; the "x" line was an extra one and takes nothing
    // away.
    EXPECT_EQ(history.drawings.size(), 19u);
}
