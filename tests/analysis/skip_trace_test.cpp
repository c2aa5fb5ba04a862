#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "analysis/skip_trace.h"
#include "analysis/skip_trace_reference.h"
#include "console/failure.h"
#include "drawing_sets.h"
#include "support/test_app.h"

using drawings::Lines;
using drawings::LoadedHistory;
using drawings::UseGame;

namespace {
// texts with the number 1 in position A at the given offsets and 5 elsewhere in A.
std::vector<std::string> OnesAt(size_t count, std::initializer_list<size_t> offsets) {
    std::vector<std::string> texts(count, "5222");
    for (size_t at : offsets) texts[at] = "1222";
    return texts;
}

const std::string separator(80, '\xC4');

// Numbers (by index) with the given hits, as the page layout sees them.
std::array<NumberTrace, numberCount> HitCounts(std::initializer_list<std::int64_t> hits) {
    std::array<NumberTrace, numberCount> numbers{};
    size_t n = 0;
    for (std::int64_t count : hits) numbers[n++].hits = count;
    return numbers;
}

// A summary trace whose numbers (by index) are hit in the given numbers of records, at most
// four of them: each in a run from the first record in a position of its own, so every skip is 0.
struct RunsTrace {
    explicit RunsTrace(const std::vector<size_t>& lengths) : history(Runs(lengths)) {}
    RunsTrace(const RunsTrace&) = delete;
    static PositionHistory Runs(const std::vector<size_t>& lengths) {
        PositionHistory history;
        const size_t size = *std::max_element(lengths.begin(), lengths.end());
        for (auto& values : history.positions) values.assign(size, noNumber);
        size_t position = 0, n = 1;
        for (size_t length : lengths) {
            if (length > 0)
                std::fill_n(history.positions.at(position++).begin(), length, static_cast<PositionValue>(n % 10));
            ++n;
        }
        return history;
    }
    PositionHistory history;
    SkipTrace trace{history, TraceMode::summary};
};

// All skips of the number.
std::vector<std::int32_t> AllSkips(const SkipTrace& trace, int numberIndex) {
    return trace.Skips(numberIndex, 0, trace.numbers[static_cast<size_t>(numberIndex - 1)].hits);
}
}  // namespace

TEST(SkipTrace, SkipsLastAndAverage) {
    // Skips 3, 0 and 5, then 2 drawings without a hit.
    const auto spaced = OnesAt(13, {3, 4, 10});
    const auto every = std::vector<std::string>(6, "1234");
    const auto lastOnly = OnesAt(10, {9});
    const struct {
        const char* name;
        std::vector<std::string> drawings;
        TraceMode mode;
        int number;
        std::vector<std::int32_t> skips;
        std::int32_t last;
        float average;
    } cases[] = {
        {"skips 3, 0, 5 and 2 since", spaced, TraceMode::positionA, 1, {3, 0, 5}, 2, 4.0f},
        {"hit in every drawing", every, TraceMode::positionA, 1, {0, 0, 0, 0, 0, 0}, 0, 1.0f},
        {"hit only in the last drawing", lastOnly, TraceMode::positionA, 1, {9}, 0, 9.0f},
        {"never hit", spaced, TraceMode::positionA, 9, {}, 0, 0},
        {"past 16 bits", OnesAt(40002, {0, 40000}), TraceMode::positionA, 1, {0, 39999}, 1, 39999.0f},
        {"0 is index 10", {"0000", "1111", "1110"}, TraceMode::positionD, 10, {0, 1}, 0, 1.0f},
        {"summary: 4 4 1 2 is one hit", {"4412", "5555", "3334"}, TraceMode::summary, 4, {0, 1}, 0, 1.0f},
        {"summary: any position",
         {"1555", "5155", "5515", "5551", "5555"},
         TraceMode::summary,
         1,
         {0, 0, 0, 0},
         1,
         1.0f},
        {"three-number summary", {"123", "456", "789"}, TraceMode::summary, 7, {2}, 0, 2.0f},
        {"damaged bytes read as 0", {"x555", "5555", "-555"}, TraceMode::positionA, 10, {0, 1}, 0, 1.0f},
    };
    for (const auto& c : cases) {
        const PositionHistory history = LoadedHistory(c.drawings);
        const SkipTrace trace = ComputeSkipTrace(history, c.mode);
        const NumberTrace& got = trace.numbers[static_cast<size_t>(c.number - 1)];
        EXPECT_EQ(AllSkips(trace, c.number), c.skips) << c.name;
        EXPECT_EQ(got.hits, static_cast<std::int64_t>(c.skips.size())) << c.name;
        EXPECT_EQ(got.Hit(), !c.skips.empty()) << c.name;
        if (!got.Hit()) continue;
        EXPECT_EQ(got.last, c.last) << c.name;
        EXPECT_FLOAT_EQ(got.average, c.average) << c.name;
    }
}

TEST(SkipTrace, RangeStartsAtItsFirstRecord) {
    // From record 4 the hits at records 4, 5 and 11 give skips 0, 0 and 5.
    const PositionHistory history = LoadedHistory(OnesAt(13, {3, 4, 10}), 4);
    const SkipTrace trace = ComputeSkipTrace(history, TraceMode::positionA);
    const NumberTrace& one = trace.numbers[0];
    EXPECT_EQ(AllSkips(trace, 1), (std::vector<std::int32_t>{0, 0, 5}));
    EXPECT_EQ(one.last, 2);
    EXPECT_FLOAT_EQ(one.average, 5.0f);
}

TEST(SkipTrace, OnePassAgreesWithTheWalkPerNumber) {
    std::mt19937 random(7);
    const std::string stored = "0123456789A0123456789x";  // now and then a three-number mark or a damaged byte
    for (int round = 0; round < 40; ++round) {
        // Now and then a range of several blocks of records, read from a block inside.
        std::vector<std::string> texts(round % 8 == 0 ? 9000 + random() % 300 : 1 + random() % 400);
        const size_t spread = 2 + random() % (stored.size() - 2);  // few values: many repeats
        for (auto& t : texts)
            for (int p = 0; p < 4; ++p) t += stored[random() % spread];
        const auto first = static_cast<std::int32_t>(1 + random() % texts.size());
        const PositionHistory history = LoadedHistory(texts, first);
        for (int m = 0; m <= static_cast<int>(TraceMode::summary); ++m) {
            const auto mode = static_cast<TraceMode>(m);
            const SkipTrace fast = ComputeSkipTrace(history, mode);
            const auto slow = ReferenceSkipTrace(history, mode);
            for (size_t n = 0; n < numberCount; ++n) {
                const auto& want = slow[n].skips;
                const int index = static_cast<int>(n) + 1;
                EXPECT_EQ(AllSkips(fast, index), want) << round << " " << m << " " << n;
                if (want.size() > 2) {  // from a hit inside
                    EXPECT_EQ(
                        fast.Skips(index, 2, 3),
                        std::vector<std::int32_t>(want.begin() + 2, want.begin() + std::min<size_t>(5, want.size())))
                        << round << " " << m << " " << n;
                    const size_t deep = want.size() * 3 / 4;
                    EXPECT_EQ(fast.Skips(index, static_cast<std::int64_t>(deep), 70),
                              std::vector<std::int32_t>(
                                  want.begin() + static_cast<std::ptrdiff_t>(deep),
                                  want.begin() + static_cast<std::ptrdiff_t>(std::min(deep + 70, want.size()))))
                        << round << " " << m << " " << n;
                }
                EXPECT_EQ(fast.numbers[n].last, slow[n].last) << round << " " << m << " " << n;
                EXPECT_EQ(fast.numbers[n].average, slow[n].average) << round << " " << m << " " << n;
            }
        }
    }
}

TEST(SkipTrace, PagesBreakBeforeRowTwentyThree) {
    using Place = TracePlace;
    // Ten short numbers fill rows 3 to 22 and end the trace.
    TracePage whole = LayoutTracePage(HitCounts({13, 1, 0, 5, 0, 0, 0, 0, 0, 2}), {});
    EXPECT_TRUE(whole.endsTrace);
    ASSERT_EQ(whole.lines.size(), 20u);
    EXPECT_EQ(whole.lines.front().screenRow, 3);
    EXPECT_EQ(whole.lines.back().screenRow, 22);
    EXPECT_EQ(whole.lines.back().place, (Place{10, 1}));

    // 130 skips (ten rows) and 104 (eight): the separator under 2 on row 22, then 3 starts on
    // row 23 unchecked; its separator waits for the next page.
    const auto deep = HitCounts({130, 104, 4, 4, 4, 4, 4, 4, 4, 4});
    TracePage first = LayoutTracePage(deep, {});
    EXPECT_FALSE(first.endsTrace);
    EXPECT_EQ(first.lines.back().screenRow, 23);
    EXPECT_EQ(first.lines.back().place, (Place{3, 0}));
    EXPECT_EQ(first.next, (Place{3, 1}));
    TracePage second = LayoutTracePage(deep, first.next);
    EXPECT_EQ(second.lines.front().screenRow, 3);
    EXPECT_TRUE(second.endsTrace);
    EXPECT_EQ(second.lines.back().screenRow, 3 + 14);  // 3's separator and seven numbers of two rows

    // Walking page by page visits every row once, in order.
    const auto longOne = HitCounts({300, 0, 1000, 13, 14, 0, 0, 27, 0, 1});
    std::vector<Place> seen;
    Place place;
    for (int pages = 0; pages < 1000; ++pages) {
        TracePage page = LayoutTracePage(longOne, place);
        for (const auto& line : page.lines) {
            EXPECT_TRUE(line.screenRow <= 22 || (line.screenRow == 23 && line.place.row == 0));
            seen.push_back(line.place);
        }
        if (page.endsTrace) break;
        place = page.next;
    }
    std::vector<Place> expected;
    for (int n = 1; n <= numberCount; ++n)
        for (std::int64_t row = 0; row <= RowsOf(longOne[static_cast<size_t>(n - 1)]); ++row)
            expected.push_back({n, row});
    EXPECT_EQ(seen, expected);
}

TEST(SkipTraceScreen, ChoosingScreen) {
    TestApp app("{Enter}{Enter}");
    UseGame(app, OnesAt(13, {3, 4, 10}));
    EXPECT_FALSE(app.Run(SkipTraceReport, "game.dmg"));
    EXPECT_EQ(app.Text(1, 1, 56), "  SKIP TRACE: GAME.DMG" + std::string(34, ' '));
    EXPECT_EQ(app.Text(1, 57, 24), "RECORDS 1 TO 13 " + std::string(8, ' '));
    EXPECT_EQ(app.At(1, 15).fg, 14);
    std::string header = "  NMBR |                    S  K  I  P  S                     | LAST | AVG";
    header.resize(76, ' ');
    EXPECT_EQ(app.Text(2, 3, 76), header);
    EXPECT_EQ(app.Text(2, 65, 1), "|");
    EXPECT_EQ(app.At(2, 3).bg, 7);
    EXPECT_EQ(app.Text(21, 3, 1), "\xC9");
    EXPECT_EQ(app.Text(23, 78, 1), "\xBC");
    EXPECT_EQ(app.Text(22, 5, 40), "Select position to view from line below.");
    EXPECT_EQ(app.At(22, 5).fg, 14);
    for (int col : {23, 28, 33, 38, 43}) EXPECT_EQ(app.At(24, col).fg, 4) << col;
    EXPECT_EQ(app.Text(24, 54, 3), "ESC");
    EXPECT_EQ(app.At(24, 54).fg, 4);
}

TEST(SkipTraceScreen, TraceRows) {
    // 1: skips 3, 0 and 5; 5: fourteen hits in a row from offset 13; 2 never drawn in A.
    std::vector<std::string> texts(13, "8222");
    for (size_t at : {3, 4, 10}) texts[at] = "1222";
    for (int i = 0; i < 14; ++i) texts.push_back("5222");
    texts.push_back("7222");
    TestApp app("{Enter}{Enter}a");
    UseGame(app, texts);
    EXPECT_FALSE(app.Run(SkipTraceReport, "game.dmg"));
    EXPECT_EQ(app.Text(1, 15, 10), "POSITION A");
    EXPECT_EQ(app.Text(23, 1, 80), std::string(80, ' '));  // the box is gone; 0's separator waits
    EXPECT_EQ(app.At(24, 18).fg, 4);
    EXPECT_EQ(app.Text(24, 18, 4), "PGDN");

    EXPECT_EQ(app.Text(3, 1, 25), "      1  |    3   0   5  ");
    EXPECT_EQ(app.Text(3, 64, 17), " |   17 |  4.0   ");
    EXPECT_EQ(app.At(3, 6).fg, 14);
    EXPECT_EQ(app.At(3, 15).fg, 15);
    EXPECT_EQ(app.At(3, 65).fg, 14);
    EXPECT_EQ(app.Row(4), separator);
    EXPECT_EQ(app.Text(5, 1, 31), "      2  |  (NO HITS RECORDED) ");
    EXPECT_EQ(app.Text(5, 64, 17), " |      |        ");
    // Fourteen hits of 5 wrap onto a second row that starts with a bar.
    EXPECT_EQ(app.Text(11, 6, 14), " 5  |   13   0");
    EXPECT_EQ(app.Text(11, 60, 13), "   0 |      |");
    EXPECT_EQ(app.Text(12, 1, 17), "         |    0  ");
    EXPECT_EQ(app.Text(12, 64, 17), " |    1 | 13.0   ");
    EXPECT_EQ(app.Row(13), separator);
}

TEST(SkipTraceScreen, KeysAtTheChoiceAndInThePause) {
    const struct {
        const char* keys;
        long beeps;
        const char* row1At15;  // 10 characters
    } cases[] = {
        {"x{Left}", 2, "GAME.DMG  "}, {"b", 0, "POSITION B"},
        {"S", 0, "SUMMARY   "},       {"ax{Left}", 0, "POSITION A"},  // ignored in the pause
        {"a{Esc}", 0, "GAME.DMG  "},  {"a{Esc}c", 0, "POSITION C"},
    };
    for (const auto& c : cases) {
        TestApp app(std::string("{Enter}{Enter}") + c.keys);
        UseGame(app, OnesAt(13, {3, 4, 10}));
        EXPECT_FALSE(app.Run(SkipTraceReport, "game.dmg")) << c.keys;
        EXPECT_EQ(app.terminal.Beeps(), c.beeps) << c.keys;
        EXPECT_EQ(app.Text(1, 15, 10), c.row1At15) << c.keys;
    }
    // Esc at the choice goes back to the range prompt, Esc there leaves.
    TestApp app("{Enter}{Enter}a{Esc}{Esc}{Esc}");
    UseGame(app, OnesAt(13, {3}));
    EXPECT_TRUE(app.Run(SkipTraceReport, "game.dmg"));
    EXPECT_NE(Status(app).find("Enter Lowest To Include."), std::string::npos) << "left at the range prompt";
}

TEST(SkipTraceScreen, ThreeNumberGameRefusesD) {
    TestApp app("{Enter}{Enter}ds");
    UseGame(app, {"123", "456", "789"});
    EXPECT_FALSE(app.Run(SkipTraceReport, "game.dmg"));
    EXPECT_EQ(app.terminal.Beeps(), 1);
    EXPECT_EQ(app.Text(1, 15, 10), "SUMMARY   ");
    EXPECT_EQ(app.Text(3, 6, 2), " 1");
    EXPECT_EQ(app.Text(3, 12, 4), "   0");
}

TEST(SkipTraceScreen, PgDnGoesOnWhereThePageStopped) {
    // 1 in every one of 300 drawings: 24 rows of skips for 1, twenty of them on the first page.
    TestApp app("{Enter}{Enter}a{PgDn}");
    UseGame(app, std::vector<std::string>(300, "1222"));
    EXPECT_FALSE(app.Run(SkipTraceReport, "game.dmg"));
    EXPECT_EQ(app.Text(3, 1, 15), "         |    0");
    EXPECT_EQ(app.Text(6, 65, 16), "|    0 |  1.0   ");
    EXPECT_EQ(app.Row(7), separator);
    EXPECT_EQ(app.Text(8, 6, 2), " 2");

    TestApp first("{Enter}{Enter}a");
    UseGame(first, std::vector<std::string>(300, "1222"));
    EXPECT_FALSE(first.Run(SkipTraceReport, "game.dmg"));
    EXPECT_EQ(first.Text(22, 65, 8), "|      |");
    EXPECT_EQ(first.Text(23, 1, 80), std::string(80, ' '));

    // PgDn at the end of the trace (on the third page) starts it again from 1.
    TestApp again("{Enter}{Enter}a{PgDn}{PgDn}{PgDn}");
    UseGame(again, std::vector<std::string>(300, "1222"));
    EXPECT_FALSE(again.Run(SkipTraceReport, "game.dmg"));
    EXPECT_EQ(again.Text(3, 6, 6), " 1  | ");
    EXPECT_EQ(again.Text(24, 18, 4), "PGDN");
}

TEST(SkipTraceScreen, WideValuesStayOnTheirRow) {
    // 1 at the first and the 10,002nd drawing, then 1,200 without: a skip of 10,000, LAST 1200
    // and AVG 10000.0, cut at column 80.
    auto texts = OnesAt(11202, {0, 10001});
    TestApp app("{Enter}{Enter}a");
    UseGame(app, texts, "averyveryverylongname.dmg");
    EXPECT_FALSE(app.Run(SkipTraceReport, "averyveryverylongname.dmg"));
    EXPECT_EQ(app.Text(3, 12, 10), "   0%10000");
    EXPECT_EQ(app.Text(3, 65, 16), "|  %1200 |%10000");
    EXPECT_EQ(app.Text(4, 1, 1), "\xC4");
    // The mode covers the whole name, not only its first ten characters.
    EXPECT_EQ(app.Text(1, 15, 30), "POSITION A" + std::string(20, ' '));
}

TEST(SkipTracePrint, PrintsEveryNumberAndComesBackToOne) {
    TestApp app("{Enter}{Enter}a{PgDn}p");
    UseGame(app, {"1000", "2000", "1000", "3000", "3000"});
    EXPECT_FALSE(app.Run(SkipTraceReport, "game.dmg"));
    const auto lines = Lines(app.printer.output);
    const std::string rule = " " + std::string(79, '-');
    std::vector<std::string> expected = {
        " SKIP TRACE: GAME.DMG: POSITION A   RECORDS 1 TO 5   (Draws Between Hits)",
        " " + std::string(79, '='),
        "  1:   0   1",
        "        (2 DRAWS SINCE LAST HIT     AVG =   1.0)",
        rule,
        "  2:   1",
        "        (3 DRAWS SINCE LAST HIT     AVG =   1.0)",
        rule,
        "  3:   3   0",
        "        (0 DRAWS SINCE LAST HIT     AVG =   3.0)",
    };
    for (const char* label : {"  4:", "  5:", "  6:", "  7:", "  8:", "  9:", "  0:"}) {
        expected.push_back(rule);
        expected.push_back(std::string(label) + "   (NO HITS RECORDED)");
        expected.emplace_back();
    }
    expected.insert(expected.end(), {"", "", "\f"});
    EXPECT_EQ(lines, expected);

    EXPECT_EQ(app.Text(1, 35, 15), std::string(15, ' '));
    EXPECT_EQ(app.Text(3, 6, 12), " 1  |    0  ");
    EXPECT_EQ(app.Text(24, 18, 4), "PGDN");
}

TEST(SkipTracePrint, PagesHoldSixtySixLinesAtMost) {
    // A line of the printout holds 17 skips. The cases: a number's trace ending on line 66
    // exactly (two header lines, 63 lines of skips, its summary); one ending on line 58, so the
    // next begins a new page behind empty lines; one running over two pages.
    const std::string rule = " " + std::string(79, '-');
    const struct {
        const char* name;
        std::vector<size_t> lengths;
        size_t blankRun;   // empty lines before the first form feed, the 67th line
        std::string next;  // how the line behind it begins
    } cases[] = {
        {"a trace ends on line 66", {63 * 17, 5, 0, 0, 0, 0, 0, 0, 0, 40}, 0, rule},
        {"a trace ends on line 58", {55 * 17, 5, 0, 0, 0, 0, 0, 0, 0, 40}, 8, rule},
        {"a trace runs over the page's end", {2000, 0, 40, 0, 0, 0, 0, 0, 0, 0}, 0, "       0   0"},
    };
    for (const auto& c : cases) {
        const RunsTrace runs(c.lengths);
        const auto lines = SkipTracePrintout(runs.trace, TraceMode::summary, "g.dmg", 1, 2000);
        ASSERT_GT(lines.size(), 67u) << c.name;
        EXPECT_EQ(lines[66], "\f") << c.name;
        for (size_t k = 1; k <= c.blankRun; ++k) EXPECT_EQ(lines[66 - k], "") << c.name;
        EXPECT_NE(lines[65 - c.blankRun], "") << c.name;
        EXPECT_EQ(lines[67].substr(0, c.next.size()), c.next) << c.name;
        // Every sheet between form feeds holds 66 line ends, the form feed's own the first of
        // each after the first, the last at most as many.
        size_t onPage = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] != "\f") {
                ++onPage;
                continue;
            }
            if (i + 1 < lines.size()) {
                EXPECT_EQ(onPage, 66u) << c.name << " at line " << i;
            }
            onPage = 1;
        }
        EXPECT_LE(onPage, 66u) << c.name;
        EXPECT_EQ(lines.back(), "\f") << c.name;
    }
}

TEST(SkipTracePrint, FailingPrinterAbandonsTheReport) {
    TestApp app("{Enter}{Enter}ap");
    app.printer.failWith = 27;
    UseGame(app, OnesAt(13, {3}));
    EXPECT_EQ(FailureOf([&] { app.Run(SkipTraceReport, "game.dmg"); }), 27);
}
