/*
 * Fills an ImportedDrawings with known rows and compares what it gives back with plainly built
 * ImportedDrawing values. Rows go through fixed steps: Add takes the date as written, FoldDate
 * settles which number is the month, and after that the rows are read, encoded or sorted. The
 * first two tests repeat their work after Widen has put extra rows in front, so both forms must
 * give the same answers. The last test goes through HistoryReader and ParseHistory, which must
 * find the same repeats whether the text comes character by character or whole.
 */
#include "cli/import/imported_drawings.h"

#include "cli/import/import_history.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using namespace std::chrono;

// The numbers keep their written order: Slash(5, 6, 2026) is May 6 or June 5 until FoldDate is
// told which.
WrittenDate Slash(int first, int second, int year) {
    return {WrittenDate::Form::slash, static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second),
            static_cast<std::int16_t>(year)};
}

DrawnNumbers Numbers(std::string_view digits) {
    DrawnNumbers numbers;
    // Positions without a digit get noNumberMark, so "123" has it in the fourth, while count stays
    // 3.
    for (size_t i = 0; i < 4; ++i) numbers.digits[i] = i < digits.size() ? digits[i] : noNumberMark;
    numbers.count = static_cast<std::uint8_t>(digits.size());
    return numbers;
}

bool Same(const ImportedDrawing& a, const ImportedDrawing& b) {
    return a.date == b.date && a.draw == b.draw && a.column == b.column && a.numbers.digits == b.numbers.digits &&
           a.numbers.count == b.numbers.count && a.line == b.line;
}

// Enough draw times, or a line far enough down, to need the wider form.
void Widen(ImportedDrawings& drawings, bool byLine) {
    if (byLine) {
        // One past (1 << 24) - 1, the highest line among the cases of the first test.
        drawings.Add(Slash(1, 1, 2000), {}, 0, Numbers("123"), 1 << 24);
        return;
    }
    // 300 different clocks are more than the 256 values one byte can tell apart.
    for (std::int16_t clock = 0; clock < 300; ++clock)
        drawings.Add(Slash(1, 1, 2000), {DrawName::none, clock}, 0, Numbers("123"), 1);
}
}  // namespace

TEST(ImportedDrawings, KeepsEveryPartInEitherFormAndFoldsTheDates) {
    const struct {
        WrittenDate date;
        DrawTime draw;
        std::int16_t column;
        const char* numbers;
        int line;
        year_month_day monthFirst, dayFirst;  // the date in a file of each order; !ok() refused
    } cases[] = {
        {Slash(5, 6, 2026), {}, 0, "407", 2, 2026y / 5 / 6, 2026y / 6 / 5},
        {Slash(6, 6, 1970), {DrawName::night, 23 * 60 + 34}, 3, "0000", 3, 1970y / 6 / 6, 1970y / 6 / 6},
        {Slash(13, 5, 2069), {DrawName::midday}, 1, "999", 4, year_month_day{}, 2069y / 5 / 13},
        {Slash(5, 13, 2001), {DrawName::none, 0}, 7, "9999", 5, 2001y / 5 / 13, year_month_day{}},
        {{WrittenDate::Form::iso, 2, 29, 2024},
         {DrawName::evening, 19 * 60},
         0,
         "012",
         (1 << 24) - 1,
         2024y / 2 / 29,
         2024y / 2 / 29},
        {{WrittenDate::Form::dot, 31, 12, 1999}, {}, 0, "5555", 6, 1999y / 12 / 31, 1999y / 12 / 31},
    };
    for (bool widen : {false, true})
        for (bool dayFirst : {false, true}) {
            ImportedDrawings drawings;
            // The inner loop's flag also picks the way of widening, so both ways get a turn.
            if (widen) Widen(drawings, dayFirst);
            // Widen leaves 1 or 300 rows in front, so case k is found at from + k.
            const size_t from = drawings.size();
            for (const auto& c : cases) drawings.Add(c.date, c.draw, c.column, Numbers(c.numbers), c.line);
            for (size_t k = 0; k < std::size(cases); ++k) {
                const auto& c = cases[k];
                const size_t i = from + k;
                const year_month_day want = dayFirst ? c.dayFirst : c.monthFirst;
                // 13/5/2069 has no month 13 when the month comes first, so FoldDate must return
                // false. Such a row has no date to compare, and the rest of the loop body is
                // skipped for it.
                ASSERT_EQ(drawings.FoldDate(i, dayFirst), want.ok()) << k;
                if (!want.ok()) continue;
                ImportedDrawing expected;
                expected.date = want;
                expected.draw = c.draw;
                expected.column = c.column;
                expected.numbers = Numbers(c.numbers);
                expected.line = c.line;
                EXPECT_TRUE(Same(drawings[i], expected)) << k << (widen ? " wide" : "");
                std::string bytes;
                // The half-open range i to i + 1 is a single row, whose bytes must equal those of
                // the record encoded from the expected drawing.
                drawings.AppendRecords(bytes, i, i + 1);
                const RecordBytes record = EncodeRecord(GameRecordOf(expected));
                EXPECT_EQ(bytes, std::string(record.begin(), record.end())) << k;
            }
        }
}

TEST(ImportedDrawings, SortsAsAStableSortOfTheOrderRead) {
    // Many alike in date, column and time of day, whose order only the reading gives.
    const DrawTime draws[] = {{}, {DrawName::midday}, {DrawName::none, 12 * 60}, {DrawName::evening, 18 * 60}};
    for (bool widen : {false, true})
        for (bool reverse : {false, true}) {
            ImportedDrawings drawings;
            if (widen) Widen(drawings, reverse);
            std::uint64_t seed = 7;
            for (int n = 0; n < 400; ++n) {
                // Unsigned arithmetic wraps, and the fixed seed gives the same rows on every run.
                // The shift by 33 leaves 31 bits, so pick is never negative and its remainders are
                // usable as indexes.
                seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
                const auto pick = static_cast<int>(seed >> 33);
                // A pick of 17 gives month 3, draws[1], column 1 and numbers 117. Only 24
                // combinations of date, draw and column exist for 400 rows, so ties are certain,
                // and the unique line number shows whether a tie changed places.
                drawings.Add(Slash(1 + pick % 3, 1, 2020), draws[pick / 3 % 4],
                             static_cast<std::int16_t>(pick / 12 % 2), Numbers(std::to_string(100 + pick % 900)),
                             10 + n);
            }
            for (size_t i = 0; i < drawings.size(); ++i) drawings.FoldDate(i, false);
            // Reversing comes before the copy below, so tied rows are expected in the reversed
            // order.
            if (reverse) drawings.Reverse();
            // The copy must be taken before Sort, which reorders drawings in place.
            std::vector<ImportedDrawing> expected(drawings.begin(), drawings.end());
            std::stable_sort(expected.begin(), expected.end(), [](const ImportedDrawing& a, const ImportedDrawing& b) {
                if (a.date != b.date) return a.date < b.date;
                if (a.column != b.column) return a.column < b.column;
                return a.draw.OrderMinutes() < b.draw.OrderMinutes();
            });
            // Makes sure that Sort has something to do.
            EXPECT_FALSE(drawings.Sorted());
            drawings.Sort();
            EXPECT_TRUE(drawings.Sorted());
            ASSERT_EQ(drawings.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_TRUE(Same(drawings[i], expected[i]))
                    << i << (widen ? " wide" : "") << (reverse ? " reversed" : "");
        }
}

TEST(ImportedDrawings, RepeatsAreToldWhetherTheSourceCanBeReadAgainOrNot) {
    // A repeated line, two drawings alike on other lines, and the same numbers on another day.
    const std::string text =
        "Date,Numbers,Winners\n12/19/2026,407,1\n12/19/2026,123,2\n12/19/2026,407,1\n12/19/2026,123,3\n"
        "12/20/2026,407,1\n12/19/2026,555,1\n";
    HistoryReader once;  // standard input: every such line keyed as it is read
    // The view points at the loop's own c, so it is good only during this call.
    for (char c : text) once.Read(std::string_view(&c, 1));
    const ParsedHistory read = once.Finish(), again = ParseHistory(text);
    for (const ParsedHistory* history : {&read, &again}) {
        ASSERT_EQ(history->conflicts.size(), 1u);
        EXPECT_EQ(history->conflicts[0].lines, (std::vector<int>{2, 4}));
        EXPECT_EQ(history->drawings.size(), 4u);  // 123 twice, 555 and the 20th's 407
    }
}
