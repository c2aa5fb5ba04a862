#include "cli/reports/search_command.h"

#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "records/draw_labels.h"
#include "records/search_records.h"
#include "support/mini_json.h"

namespace {
// Twenty drawings, three of them of three numbers, with 7 _ 0 and its orders among them.
std::vector<Record> Drawings() {
    const char* numbers[] = {"7905", "0971", "7104", "123",  "7000", "9075", "709",  "5555", "7301", "0079",
                             "4707", "790",  "7902", "1111", "8808", "0750", "7399", "2222", "7790", "6070"};
    std::vector<Record> records;
    for (int i = 0; i < 20; ++i) {
        const std::string n = numbers[i];
        records.push_back(Drawing(DrawingDate(3, i + 1, "25"), n[0], n[1], n[2], n.size() > 3 ? n[3] : noNumberMark));
    }
    return records;
}

// The keys that type pattern into the screen's pattern box: a digit fills its position and
// moves on, Enter leaves one empty; then Enter accepts.
std::string PatternKeys(std::string_view pattern) {
    std::string keys = "{Enter}{Enter}";
    for (size_t p = 0; p < 4; ++p)
        keys += p < pattern.size() && pattern[p] != '?' ? std::string(1, pattern[p]) : std::string("{Enter}");
    return keys + "{Enter}";
}

// The records that CLI lists: the six digits that begin each row after the heading.
std::vector<std::string> Listed(const std::string& out) {
    std::vector<std::string> records;
    std::istringstream lines(out);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty()) records.push_back(line.substr(0, 6));
    return records;
}
}  // namespace

// The command line lists the records whose Matched column on the search screen counts every
// position the pattern gives.
TEST(SearchCommand, ListsWhatTheScreenCountsAsWhollyMatched) {
    for (std::string_view pattern : {"7?0", "790", "7905", "???5", "?0", "0?7?", "7"}) {
        TestApp screen(PatternKeys(pattern));
        screen.WriteRecords("pick.dmg", Drawings());
        screen.Run([&](App& app) { SearchRecords(app, FileKind::game, "pick.dmg", 50); });
        const int given =
            static_cast<int>(std::count_if(pattern.begin(), pattern.end(), [](char c) { return c != '?'; }));
        std::vector<std::string> whole;
        for (int row = 3; row <= 22; ++row)
            if (std::stoi(screen.Text(row, 33, 4)) == given) whole.push_back(screen.Text(row, 4, 6));
        ASSERT_FALSE(whole.empty()) << pattern;

        const CliRun run = Cli(screen, {"search", "pick.dmg", std::string(pattern)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Listed(run.out), whole) << pattern << "\n" << run.out;
    }
}

TEST(SearchCommand, InAnyOrder) {
    const struct {
        const char *pattern, *drawing;
        bool fits;
    } cases[] = {
        {"790", "0971", true},  {"790", "9075", true},  {"790", "7000", false},  // each number a position of its own
        {"700", "7000", true},  {"7?0", "0750", true},  {"7?0", "9907", false},  // D left out by three positions
        {"???9", "7709", true}, {"???9", "709", false}, {"0079", "7900", true},
    };
    for (const auto& c : cases) {
        const Record pattern = *ReadSearchPattern(c.pattern);
        const std::string d = c.drawing;
        const Record drawing = Drawing("", d[0], d[1], d[2], d.size() > 3 ? d[3] : noNumberMark);
        EXPECT_EQ(FitsPatternInAnyOrder(pattern, drawing), c.fits) << c.pattern << " " << c.drawing;
    }
    TestApp app;
    app.WriteRecords("pick.dmg", Drawings());
    const CliRun run = Cli(app, {"search", "pick.dmg", "7-9-0", "--box", "--last", "12"});
    EXPECT_EQ(Listed(run.out), (std::vector<std::string>{"000001", "000002", "000006", "000007", "000012"})) << run.out;
}

// With draw names: each row shows its own, --draw counts in that draw's drawings alone, and the
// counts after the rows.
TEST(SearchCommand, DrawNamesCountsAndFormats) {
    TestApp app;
    const std::vector<Record> records = Drawings();
    const DrawLabel midday{"Midday", 12 * 60 + 29}, evening{"Evening", 18 * 60 + 59};
    DrawLabelsWriter writer;
    for (size_t i = 0; i < records.size(); ++i) writer.Add(EncodeRecord(records[i]), i % 2 ? &evening : &midday);
    app.WriteRecords("pick.dmg", records);
    SaveDrawLabels(app.PathOf("pick.dmg"), writer.Finish());

    // 7?0 fits records 1, 3, 5, 9, 12 and 13, all but 12 at midday.
    const CliRun all = Cli(app, {"search", "pick.dmg", "7?0"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out,
              "SEARCH: PICK.DMG FOR 7?0, RECORDS 1 TO 20\n"
              "RECORD  DATE      NUMBERS  DRAW\n"
              "000001  03/01/25  7 9 0 5  " +
                  DrawLabelText(midday) +
                  "\n"
                  "000003  03/03/25  7 1 0 4  " +
                  DrawLabelText(midday) +
                  "\n"
                  "000005  03/05/25  7 0 0 0  " +
                  DrawLabelText(midday) +
                  "\n"
                  "000009  03/09/25  7 3 0 1  " +
                  DrawLabelText(midday) +
                  "\n"
                  "000012  03/12/25  7 9 0    " +
                  DrawLabelText(evening) +
                  "\n"
                  "000013  03/13/25  7 9 0 2  " +
                  DrawLabelText(midday) +
                  "\n"
                  "\n"
                  "6 MATCHES IN 20 DRAWINGS\n"
                  "7 DRAWINGS SINCE THE LAST\n"
                  // Gaps of 1, 1, 3, 2 and 0.
                  "AVERAGE GAP 1.4 DRAWINGS BETWEEN MATCHES\n");

    // The midday drawings are records 1, 3, ..., 19: 7?0 fits the 1st, 2nd, 3rd, 5th and 7th.
    const CliRun midday7 = Cli(app, {"search", "pick.dmg", "7?0", "--draw", "MIDDAY", "--format", "json"});
    const JsonValue document = JsonReader::Read(midday7.out);
    EXPECT_EQ(document["drawings"].text, "10");
    EXPECT_EQ(document["matches"].text, "5");
    EXPECT_EQ(document["since_last"].text, "3");
    EXPECT_EQ(document["average_gap"].text, "0.5");
    ASSERT_EQ(document["rows"].items.size(), 5u);
    EXPECT_EQ(document["rows"].items[4]["record"].text, "13");
    EXPECT_EQ(document["rows"].items[4]["numbers"].text, "7902");
    EXPECT_EQ(document["rows"].items[4]["draw"].text, DrawLabelText(midday));

    const CliRun csv = Cli(app, {"search", "pick.dmg", "790", "--since", "03/10/2025", "--format", "csv"});
    EXPECT_EQ(csv.out, "record,date,numbers,draw\n12,03/12/25,790," + DrawLabelText(evening) + "\n13,03/13/25,7902," +
                           DrawLabelText(midday) + "\n");

    // No match: the count alone.
    const CliRun none = Cli(app, {"search", "pick.dmg", "3333", "--draw", "evening"});
    EXPECT_TRUE(
        Contains(none.out, "RECORD  DATE      NUMBERS  DRAW\n\n0 MATCHES IN 10 DRAWINGS OF THE EVENING DRAWS\n"))
        << none.out;

    const struct {
        std::vector<std::string> args;
        std::string err;
    } refusals[] = {
        {{"search", "pick.dmg"}, "search needs GAME.dmg and NUMBERS"},
        {{"search", "pick.dmg", "12345"}, "NUMBERS takes one to four digits"},
        {{"search", "pick.dmg", "???"}, "NUMBERS takes one to four digits"},
        {{"search", "pick.dmg", "7a0"}, "NUMBERS takes one to four digits"},
        {{"search", "pick.dmg", "790", "--first", "30"}, "pick.dmg"},
    };
    for (const auto& r : refusals) {
        const CliRun run = Cli(app, r.args);
        EXPECT_NE(run.status, 0);
        EXPECT_TRUE(Contains(run.err, r.err)) << run.err;
    }
}
