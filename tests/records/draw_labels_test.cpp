/*
 * Checks that the draw names kept in a .draws file beside a record file stay with the right
 * drawings when the records change. WriteLabelled writes both files from one list of Drawn, each
 * case then changes the file and the list alike, and ExpectLabels compares what ReadDrawLabels
 * finds with the list. A change through the record functions or an import has to keep the
 * remaining labels, while one made to the bytes alone may lose some but must not give a drawing a
 * wrong one.
 */
#include "records/draw_labels.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "disk/file_lock.h"
#include "records/record_edits.h"
#include "support/test_app.h"

namespace {
// Runs the command with the app's folder as its own, so next.csv and g.dmg are found there; what
// it prints is dropped and only the exit code is used.
int RunCommandLineIn(const TestApp& app, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    return RunCommandLine(args, app.folder.path, out, err);
}

// Times are minutes after midnight: 12 * 60 + 29 = 749 is 12:29pm. A time of -1 stands for a draw
// with a name but no clock.
const DrawLabel midday{"Midday", 12 * 60 + 29}, evening{"Evening", 18 * 60 + 59}, night{"Night", -1};

// Three drawings a day; on day 2 Midday and Evening drew the same numbers, so two records
// hold the same bytes side by side.
struct Drawn {
    Record record;
    // Points at one of the labels above, which outlive every list; null means that the drawing has
    // no label.
    const DrawLabel* label;
};
// Records run by day and then by draw, so record 3 * (day - 1) + d + 1 belongs to draw d: day 2
// has records 4 to 6.
std::vector<Drawn> ThreeADay(int days) {
    std::vector<Drawn> drawn;
    for (int day = 1; day <= days; ++day) {
        const std::string date = "08/" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "/25";
        const DrawLabel* labels[] = {&midday, &evening, &night};
        for (int d = 0; d < 3; ++d) {
            const char a = day == 2 && d < 2 ? '2' : static_cast<char>('0' + (day + d) % 10);
            drawn.push_back({Drawing(date, a, static_cast<char>('0' + d), '1', noNumberMark), labels[d]});
        }
    }
    return drawn;
}

void WriteLabelled(TestApp& app, const std::vector<Drawn>& drawn) {
    std::vector<Record> records;
    DrawLabelsWriter writer;
    for (const Drawn& d : drawn) {
        records.push_back(d.record);
        // The writer gets the record's bytes as well as its label, in file order, so that a later
        // change to the records can be noticed.
        writer.Add(EncodeRecord(d.record), d.label);
    }
    app.WriteRecords("g.dmg", records);
    SaveDrawLabels(app.PathOf("g.dmg"), writer.Finish());
}

// What each record of the file should be labelled: by its drawing, as the test follows it.
void ExpectLabels(TestApp& app, const std::vector<Drawn>& expected, bool exact) {
    const std::vector<Record> records = app.ReadRecords("g.dmg");
    // Has to stop here on a mismatch, because the loop indexes expected by the file's record
    // count.
    ASSERT_EQ(records.size(), expected.size());
    const DrawLabels labels = ReadDrawLabels(app.PathOf("g.dmg"));
    for (size_t i = 0; i < records.size(); ++i) {
        // Labels are numbered from 1 like the records, the list from 0.
        const DrawLabel* got = labels.At(static_cast<std::int32_t>(i) + 1);
        const DrawLabel* want = expected[i].label;
        SCOPED_TRACE("record " + std::to_string(i + 1));
        // Without exact a missing label passes, but one that is found must still be the right one.
        // The assertion inside also makes sure that want is not null before it is read.
        if (exact || got) {
            ASSERT_EQ(got != nullptr, want != nullptr);
            if (got) {
                EXPECT_EQ(DrawLabelText(*got), DrawLabelText(*want));
            }
        }
    }
}
}  // namespace

TEST(DrawLabels, FollowTheirRecordsThroughEveryChange) {
    struct Case {
        const char* name;
        // Changes the file (the test's copy of it too); exact: every label must still be there.
        std::function<void(TestApp&, std::vector<Drawn>&)> change;
        bool exact;
    };
    const Record typed = Drawing("09/09/25", '9', '9', '9', noNumberMark);
    const std::vector<Case> cases = {
        {"as written", [](TestApp&, std::vector<Drawn>&) {}, true},
        {"an edit on the screen",
         [&](TestApp& app, std::vector<Drawn>& d) {
             // Record 5 is index 4 of the list. The new drawing has no label, so the old one's
             // must not stay at this place.
             WriteRecordAt(FileLock(app.PathOf("g.dmg")), 5, typed);
             d[4] = {typed, nullptr};
         },
         true},
        {"an edit on the screen that changes nothing",
         [](TestApp& app, std::vector<Drawn>& d) { WriteRecordAt(FileLock(app.PathOf("g.dmg")), 5, d[4].record); },
         true},
        {"an insert on the screen",
         [&](TestApp& app, std::vector<Drawn>& d) {
             // The old records from 4 on move up by one, and their labels have to move with them.
             InsertRecord(FileLock(app.PathOf("g.dmg")), 4, typed);
             d.insert(d.begin() + 3, {typed, nullptr});
         },
         true},
        {"a delete on the screen, of one of two equal drawings",
         [](TestApp& app, std::vector<Drawn>& d) {
             // The numbers are the first and last record to delete, so 4, 4 takes out just one.
             DeleteRecords(FileLock(app.PathOf("g.dmg")), 4, 4);
             d.erase(d.begin() + 3);
         },
         true},
        {"an append on the screen",
         [&](TestApp& app, std::vector<Drawn>& d) {
             AppendRecord(FileLock(app.PathOf("g.dmg")), typed);
             d.push_back({typed, nullptr});
         },
         true},
        {"another program appends",
         [&](TestApp& app, std::vector<Drawn>& d) {
             const RecordBytes bytes = EncodeRecord(typed);
             // The labels file is left as it was. The records it covers have not moved, so they
             // keep their labels and the new one has none.
             app.WriteFile("g.dmg", app.ReadFile("g.dmg") + std::string(bytes.begin(), bytes.end()));
             d.push_back({typed, nullptr});
         },
         true},
        {"another program deletes one of two equal drawings",
         [](TestApp& app, std::vector<Drawn>& d) {
             std::string bytes = app.ReadFile("g.dmg");
             // Cuts out record 4, bytes 39 to 51, without updating the labels file, so labels may
             // be lost from there on.
             bytes.erase(3 * recordSize, recordSize);
             app.WriteFile("g.dmg", bytes);
             d.erase(d.begin() + 3);
         },
         false},
        {"another program inserts at the start",
         [&](TestApp& app, std::vector<Drawn>& d) {
             const RecordBytes bytes = EncodeRecord(typed);
             app.WriteFile("g.dmg", std::string(bytes.begin(), bytes.end()) + app.ReadFile("g.dmg"));
             d.insert(d.begin(), {typed, nullptr});
         },
         false},
        {"an import --append of a download with draw names",
         [](TestApp& app, std::vector<Drawn>& d) {
             // The download has the latest draw first, while the records are expected in the order
             // of the day. Its lines give the time in three ways: none, behind the name, and in a
             // field of its own.
             app.WriteFile("next.csv",
                           "08/31/2025,Night,7-8-9\n08/31/2025,Evening 6:59pm,4-5-6\n"
                           "08/31/2025,Midday,12:29pm,1-2-3\n");
             ASSERT_EQ(RunCommandLineIn(app, {"import", "--append", "next.csv", "g.dmg"}), 0);
             d.push_back({Drawing("08/31/25", '1', '2', '3', noNumberMark), &midday});
             d.push_back({Drawing("08/31/25", '4', '5', '6', noNumberMark), &evening});
             d.push_back({Drawing("08/31/25", '7', '8', '9', noNumberMark), &night});
         },
         true},
        {"an import --append of a download without them",
         [](TestApp& app, std::vector<Drawn>& d) {
             app.WriteFile("next.csv", "08/31/2025 123\n");
             ASSERT_EQ(RunCommandLineIn(app, {"import", "--append", "next.csv", "g.dmg"}), 0);
             d.push_back({Drawing("08/31/25", '1', '2', '3', noNumberMark), nullptr});
         },
         true},
        {"a crash after the insert, before the labels",
         [&](TestApp& app, std::vector<Drawn>& d) {
             std::string bytes = app.ReadFile("g.dmg");
             const RecordBytes one = EncodeRecord(typed);
             // Puts the record in at byte 6 * 13 = 78, behind the first two days, and leaves the
             // labels file describing the records as they were.
             bytes.insert(6 * recordSize, one.data(), one.size());
             app.WriteFile("g.dmg", bytes);
             d.insert(d.begin() + 6, {typed, nullptr});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        std::vector<Drawn> drawn = ThreeADay(30);
        WriteLabelled(app, drawn);
        c.change(app, drawn);
        ExpectLabels(app, drawn, c.exact);
    }
}

TEST(DrawLabels, AChangeLosesOnlyTheLabelsFromItsBlockOn) {
    TestApp app;
    std::vector<Drawn> drawn = ThreeADay(100);
    WriteLabelled(app, drawn);
    std::string bytes = app.ReadFile("g.dmg");
    // Index 200 is record 201, and byte 9 is its second number, behind eight bytes of date and the
    // first number. ThreeADay uses only 0 to 2 there, so 7 is a real change.
    bytes[200 * recordSize + 9] = '7';
    app.WriteFile("g.dmg", bytes);
    const DrawLabels labels = ReadDrawLabels(app.PathOf("g.dmg"));
    EXPECT_NE(labels.At(1), nullptr);
    EXPECT_NE(labels.At(192), nullptr);  // the blocks before the change's
    EXPECT_EQ(labels.At(201), nullptr);
    // The last record did not change itself, but its label goes too, as it lies behind the changed
    // block.
    EXPECT_EQ(labels.At(300), nullptr);
}

TEST(DrawLabels, AFileWithoutLabelsStaysWithout) {
    TestApp app;
    app.WriteRecords("g.dmg", {Drawing("08/01/25", '1', '2', '3', noNumberMark)});
    // InsertRecord moves labels along where there are some, but must not start a labels file where
    // there is none.
    InsertRecord(FileLock(app.PathOf("g.dmg")), 1, Drawing("07/31/25", '4', '5', '6', noNumberMark));
    EXPECT_FALSE(app.Exists("g.dmg.draws"));
    EXPECT_TRUE(ReadDrawLabels(app.PathOf("g.dmg")).empty());
    // A damaged labels file gives no labels rather than wrong ones.
    app.WriteFile("g.dmg.draws", "quorvane draw labels 1\n1 zz Midday\n2 12 Mid@day\nnonsense\n");
    EXPECT_TRUE(ReadDrawLabels(app.PathOf("g.dmg")).empty());
}

TEST(DrawLabels, ACutLabelsFileGivesNoLabelFromItsCutLine) {
    TestApp app;
    std::vector<Drawn> drawn = ThreeADay(1);  // Midday, Evening, Night: one block
    WriteLabelled(app, drawn);
    const std::string text = app.ReadFile("g.dmg.draws");
    // Cut inside "Night": "Ni" is a name too, and the block still counts three labels.
    app.WriteFile("g.dmg.draws", text.substr(0, text.size() - 4));
    const DrawLabels labels = ReadDrawLabels(app.PathOf("g.dmg"));
    // The lines of Midday and Evening are whole, yet their labels are dropped as well, because
    // they share the block with the cut line.
    for (std::int32_t n = 1; n <= 3; ++n) EXPECT_EQ(labels.At(n), nullptr) << n;
}

TEST(DrawLabels, Text) {
    EXPECT_EQ(DrawLabelText(evening), "Evening 6:59pm");
    EXPECT_EQ(DrawLabelText(night), "Night");
    // Hour 0 and hour 12 both read as 12, and only am or pm tells them apart: minute 0 is 12:00am,
    // minute 725 is 12:05pm.
    EXPECT_EQ(DrawLabelText({"", 0}), "12:00am");
    EXPECT_EQ(DrawLabelText({"", 12 * 60 + 5}), "12:05pm");
}
