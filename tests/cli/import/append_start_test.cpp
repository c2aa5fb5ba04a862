#include "cli/import/append_start.h"

#include <gtest/gtest.h>

#include "support/test_app.h"

namespace {
using namespace std::chrono;
using Outcome = AppendStart::Outcome;

ImportedDrawing Drawn(year_month_day date, std::string_view digits, DrawTime draw = {}, int line = 0) {
    ImportedDrawing drawing;
    drawing.date = date;
    drawing.draw = draw;
    drawing.line = line;
    for (size_t i = 0; i < 4; ++i) drawing.numbers.digits[i] = i < digits.size() ? digits[i] : noNumberMark;
    drawing.numbers.count = static_cast<std::uint8_t>(digits.size());
    return drawing;
}

Record RecordOf(const ImportedDrawing& d) { return GameRecordOf(d); }
}  // namespace

TEST(AppendStart, FindsWhereTheSourceContinuesTheFile) {
    const year_month_day d18 = 2026y / 12 / 18, d19 = 2026y / 12 / 19, d20 = 2026y / 12 / 20;
    const std::vector<ImportedDrawing> source = {Drawn(d18, "111"), Drawn(d19, "407"), Drawn(d19, "408"),
                                                 Drawn(d20, "555")};
    const struct {
        const char* name;
        std::vector<Record> file;
        Outcome outcome;
        size_t first;
    } cases[] = {
        {"empty file", {}, Outcome::agrees, 0},
        // The 18th may have had a second drawing 111 the file lacks: the source begins that day.
        {"overlap to the 18th",
         {Drawing("12/17/26", '0', '0', '0'), Drawing("12/18/26", '1', '1', '1')},
         Outcome::unclear,
         0},
        {"the first of the 19th",
         {Drawing("12/18/26", '1', '1', '1'), Drawing("12/19/26", '4', '0', '7')},
         Outcome::agrees,
         2},
        {"the 19th with other numbers",
         {Drawing("12/18/26", '1', '1', '1'), Drawing("12/19/26", '1', '2', '3')},
         Outcome::disagrees,
         0},
        {"the 19th's second drawing as its first",
         {Drawing("12/18/26", '1', '1', '1'), Drawing("12/19/26", '4', '0', '8')},
         Outcome::disagrees,
         0},
        {"more of the 19th than the source, which goes on",
         {Drawing("12/19/26", '4', '0', '7'), Drawing("12/19/26", '4', '0', '8'), Drawing("12/19/26", '4', '0', '9')},
         Outcome::disagrees,
         0},
        {"the whole source is newer", {Drawing("12/31/99", '9', '9', '9')}, Outcome::agrees, 0},
        {"the whole source is older", {Drawing("01/01/27", '9', '9', '9')}, Outcome::agrees, 4},
        {"a one-digit year is 2005", {Drawing("12/21/5", '9', '9', '9')}, Outcome::agrees, 0},
        {"no date in the last record", {Drawing("None", '9', '9', '9')}, Outcome::disagrees, 0},
    };
    for (const auto& c : cases) {
        AppendStart start = FindAppendStart(c.file, source, {}, "g.dmg");
        EXPECT_EQ(start.outcome, c.outcome) << c.name;
        if (c.outcome == Outcome::agrees) {
            EXPECT_EQ(start.first, c.first) << c.name;
        } else {
            EXPECT_FALSE(start.reason.empty()) << c.name;
        }
    }
    // A source with the days around the file's last day but none of that day's drawings.
    const std::vector<ImportedDrawing> skipping = {Drawn(d18, "111"), Drawn(d20, "555")};
    EXPECT_EQ(FindAppendStart({Drawing("12/19/26", '4', '0', '7')}, skipping, {}, "g.dmg").outcome, Outcome::disagrees);
}

// The download of a mid-day window: the file holds Morning 111 and Midday 201; the source
// begins with Midday 201 and Evening 201.
TEST(AppendStart, ADownloadThatBeginsInTheFilesLastDay) {
    const year_month_day d1 = 2025y / 8 / 1, d2 = 2025y / 8 / 2;
    const std::vector<Record> file = {Drawing("08/01/25", '1', '1', '1'), Drawing("08/01/25", '2', '0', '1')};
    auto source = [&](DrawTime midday, DrawTime evening) {
        return std::vector<ImportedDrawing>{Drawn(d1, "201", midday, 2), Drawn(d1, "201", evening, 3),
                                            Drawn(d2, "456", midday, 4)};
    };
    // With draw names no draw but the morning's comes before the midday: the file holds it.
    const DrawTime midday{DrawName::midday}, evening{DrawName::evening};
    AppendStart start = FindAppendStart(file, source(midday, evening), {}, "g.dmg");
    EXPECT_EQ(start.outcome, Outcome::agrees);
    EXPECT_EQ(start.first, 1u);
    // Without, the source's first may be the file's second or a drawing after it.
    for (DrawTime clock : {DrawTime{}, DrawTime{DrawName::none, 750}}) {
        start = FindAppendStart(file, source(clock, {}), {}, "g.dmg");
        EXPECT_EQ(start.outcome, Outcome::unclear);
        EXPECT_EQ(start.lines, std::vector<int>{2});
        EXPECT_EQ(start.reason,
                  "cannot tell how many of these drawings of 08/01/2025 g.dmg holds (0 or 1): it ends with 111, 201");
    }
    // Two alike in the file may be the source's first or its first two, whatever the names.
    const std::vector<Record> twice = {Drawing("08/01/25", '2', '0', '1'), Drawing("08/01/25", '2', '0', '1')};
    start = FindAppendStart(twice, source(midday, evening), {}, "g.dmg");
    EXPECT_EQ(start.outcome, Outcome::unclear);
    EXPECT_EQ(start.lines, std::vector<int>{3});
    EXPECT_EQ(start.reason,
              "cannot tell how many of these drawings of 08/01/2025 g.dmg holds (1 or 2): it ends with 201, 201");
    // Starting at the evening, the source may also come after both.
    start = FindAppendStart(twice, source(evening, DrawTime{DrawName::night}), {}, "g.dmg");
    EXPECT_EQ(start.outcome, Outcome::unclear);
    EXPECT_EQ(start.lines, (std::vector<int>{2, 3}));
    // Only the midday and evening draws (--draw): the file's two are those, so it holds both.
    DaySlots twoDraws;
    twoDraws.draws = {DrawName::midday, DrawName::evening};
    start = FindAppendStart(file, source(midday, evening), twoDraws, "g.dmg");
    EXPECT_EQ(start.outcome, Outcome::disagrees);
}

// Windows of one true history, starting and ending anywhere in a day, against files that end
// anywhere in a day: what the answer is when there is one is exactly the drawings the file
// lacks; no window is ever answered otherwise.
TEST(AppendStart, EveryWindowOfAHistoryIsFoundExactlyOrRefused) {
    const year_month_day days[] = {2025y / 8 / 1, 2025y / 8 / 2, 2025y / 8 / 3};
    const char* const numbers[3][3] = {{"111", "201", "201"}, {"456", "789", "456"}, {"321", "321", "987"}};
    const DrawName names[] = {DrawName::morning, DrawName::midday, DrawName::evening};
    const std::int16_t clocks[] = {600, 750, 1190};
    // keptNames: names in the source and the file's own names kept beside it.
    enum Mode { namesAndClocks, namesOnly, clocksOnly, neither, columns, keptNames, modes };
    int exact[modes] = {}, refused[modes] = {};
    for (int mode = 0; mode < modes; ++mode) {
        std::vector<ImportedDrawing> history;
        for (int d = 0; d < 3; ++d)
            for (int n = 0; n < 3; ++n) {
                DrawTime draw;
                if (mode == namesAndClocks || mode == namesOnly || mode == keptNames) draw.name = names[n];
                if (mode == namesAndClocks || mode == clocksOnly) draw.clock = clocks[n];
                ImportedDrawing drawing = Drawn(days[d], numbers[d][n], draw, static_cast<int>(history.size()) + 2);
                if (mode == columns) drawing.column = static_cast<std::int16_t>(n);
                history.push_back(drawing);
            }
        const size_t total = history.size();
        for (size_t end = 1; end <= total; ++end) {
            std::vector<Record> file;
            for (size_t i = 0; i < end; ++i) file.push_back(RecordOf(history[i]));
            DaySlots slots;
            slots.columns = mode == columns ? 3 : 0;
            if (mode == keptNames)
                for (size_t i = (end - 1) / 3 * 3; i < end; ++i) slots.fileNames.push_back(history[i].draw.name);
            for (size_t from = 0; from <= end && from < total; ++from)
                for (size_t to = from + 1; to <= total; ++to) {
                    const std::vector<ImportedDrawing> source(history.begin() + static_cast<long>(from),
                                                              history.begin() + static_cast<long>(to));
                    const AppendStart start = FindAppendStart(file, source, slots, "g.dmg");
                    const std::string window = "mode " + std::to_string(mode) + ", file to " + std::to_string(end) +
                                               ", source " + std::to_string(from) + "-" + std::to_string(to);
                    if (start.outcome == Outcome::agrees) {
                        EXPECT_EQ(start.first, std::min(end - from, source.size())) << window;
                        ++exact[mode];
                    } else {
                        EXPECT_FALSE(start.reason.empty()) << window;
                        if (start.outcome == Outcome::unclear) {
                            EXPECT_FALSE(start.lines.empty()) << window;
                        }
                        ++refused[mode];
                    }
                    // A file and a source that both hold the file's last day from its first draw,
                    // as earlier days or the first draw's place show, always agree.
                    const size_t dayStart = (end - 1) / 3 * 3;
                    const bool placed =
                        mode == namesAndClocks || mode == namesOnly || mode == columns || mode == keptNames;
                    if (dayStart > 0 && (from < dayStart || (from == dayStart && placed))) {
                        EXPECT_EQ(start.outcome, Outcome::agrees) << window;
                    }
                }
        }
    }
    // The draw names and the columns tell more windows than the numbers alone.
    EXPECT_GT(exact[namesOnly], exact[neither]);
    EXPECT_GT(exact[columns], exact[neither]);
    EXPECT_EQ(exact[namesOnly], exact[namesAndClocks]);
    EXPECT_EQ(exact[clocksOnly], exact[neither]);
    // The names the file keeps tell more again: a source that begins with the file's last drawing.
    EXPECT_GT(exact[keptNames], exact[namesOnly]);
    EXPECT_GT(refused[neither], 0);
}

// A game of one drawing a day, downloaded without draw names: its whole days show how many a
// day holds, so a download that begins on the file's last day is told; a short history is not.
TEST(AppendStart, TheDaysOfTheHistoryTellHowManyDrawingsADayHolds) {
    std::vector<ImportedDrawing> history;
    for (unsigned day = 1; day <= 10; ++day)
        history.push_back(
            Drawn(2025y / 8 / day, std::string(3, static_cast<char>('0' + day % 3)), {}, static_cast<int>(day) + 1));
    auto fileTo = [&](size_t end) {
        std::vector<Record> file;
        for (size_t i = 0; i < end; ++i) file.push_back(RecordOf(history[i]));
        return file;
    };
    const std::vector<ImportedDrawing> lastFour(history.end() - 4, history.end());
    AppendStart start = FindAppendStart(fileTo(7), lastFour, {}, "g.dmg");
    EXPECT_EQ(start.outcome, Outcome::agrees);
    EXPECT_EQ(start.first, 1u);
    start = FindAppendStart(fileTo(2), {history.begin() + 1, history.begin() + 3}, {}, "g.dmg");
    EXPECT_EQ(start.outcome, Outcome::unclear);
    // A day that holds two breaks the count: the numbers alone decide again.
    std::vector<ImportedDrawing> uneven = lastFour;
    uneven.insert(uneven.begin() + 2, Drawn(2025y / 8 / 8, "888", {}, 20));
    EXPECT_EQ(FindAppendStart(fileTo(7), uneven, {}, "g.dmg").outcome, Outcome::unclear);
}
