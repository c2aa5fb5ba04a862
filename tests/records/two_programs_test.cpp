// Two copies of the program on one folder: what one of them prepared on its screen is never
// written over what the other wrote meanwhile.
#include <gtest/gtest.h>

#include "records/add_records.h"
#include "records/browse_records.h"
#include "records/record_screen.h"
#include "records_fixture.h"

namespace {
constexpr std::string_view refused = "FILE CHANGED BY ANOTHER PROGRAM - NOTHING WRITTEN... PRESS A KEY";
const Record typed = Drawing("03/07/5", '9', '8', '7', '6');
constexpr std::string_view typeDrawing = "3{Enter}7{Enter}5{Enter}9876";  // and Enter to accept
const Record other = Drawing("01/01/1", '1', '1', '1', '1');
constexpr std::string_view typeOther = "1{Enter}1{Enter}1{Enter}1111{Enter}";

std::vector<Record> Spliced(std::vector<Record> records, size_t at, const Record& record) {
    records.insert(records.begin() + static_cast<long>(at), record);
    return records;
}

// The first program browses pick.dmg (100 records); the second works on the same folder.
struct TwoPrograms {
    TwoPrograms() {
        second.app.folder = first.folder.path;
        first.WriteRecords("pick.dmg", old);
    }
    // The second program's keys in its browser, run to the end at once.
    void SecondBrowses(std::string_view keys) {
        second.Type(keys);
        EXPECT_TRUE(second.Run([](App& a) { BrowseRecords(a, FileKind::game, "pick.dmg"); }));
    }
    // Types the first program's keys in its browser around what the second does meanwhile, and
    // notes its status line after them.
    void FirstBrowses(std::string_view before, const std::function<void()>& meanwhile, std::string_view after) {
        first.Type(before);
        first.terminal.Meanwhile(meanwhile);
        first.Type(after);
        first.terminal.Meanwhile([this] { statusSeen = Status(first); });
        first.Type("x{Esc}");
        EXPECT_TRUE(first.Run([](App& a) { BrowseRecords(a, FileKind::game, "pick.dmg"); }));
    }
    std::vector<Record> old = Numbered(100);
    TestApp first;
    TestApp second;
    std::string statusSeen;
};
}  // namespace

TEST(TwoPrograms, AChangePreparedOnAFileChangedSinceIsRefused) {
    const struct {
        const char* what;
        std::string first;  // up to the key that would write
        std::string second;
        std::function<std::vector<Record>(const std::vector<Record>&)> after;
    } cases[] = {
        // Both insert at the same moment: the second is written, the first refused.
        {"insert, insert", "i1{Enter}" + std::string(typeDrawing), "i1{Enter}" + std::string(typeOther),
         [](auto& old) { return Spliced(old, 0, other); }},
        // Delete 1 to 100 after the other inserted at 50: the new record and the old 100 stay.
        {"delete, insert", "d1{Enter}100{Enter}", "i50{Enter}" + std::string(typeOther),
         [](auto& old) { return Spliced(old, 49, other); }},
        // An edit of record 2 after the other deleted record 1 would hit the old record 3.
        {"edit, delete", "e2{Enter}" + std::string(typeDrawing), "d1{Enter}1{Enter}{Enter}",
         [](auto& old) { return std::vector<Record>(old.begin() + 1, old.end()); }},
        {"insert, edit in place", "i1{Enter}" + std::string(typeDrawing), "e7{Enter}" + std::string(typeOther),
         [](auto& old) {
             auto edited = old;
             edited[6] = other;
             return edited;
         }},
    };
    for (const auto& c : cases) {
        TwoPrograms two;
        two.FirstBrowses(
            c.first, [&] { two.SecondBrowses(c.second + "{Esc}"); }, "{Enter}");
        EXPECT_EQ(two.statusSeen, refused) << c.what;
        const std::vector<Record> expected = c.after(two.old);
        EXPECT_EQ(two.first.ReadRecords("pick.dmg"), expected) << c.what;
        // The browser then shows the file as it is.
        const std::string line = ListingLine(1, expected[0], true);
        EXPECT_EQ(two.first.Text(3, 4, static_cast<int>(line.size())), line) << c.what;
    }

    // Nothing changed meanwhile: the change is written.
    TwoPrograms two;
    two.FirstBrowses(
        "i1{Enter}" + std::string(typeDrawing), [] {}, "{Enter}");
    EXPECT_EQ(two.first.ReadRecords("pick.dmg"), Spliced(two.old, 0, typed));
}

TEST(TwoPrograms, TheBrowserShowsAnotherProgramsChangeAtTheNextPageKey) {
    const struct {
        std::string key;
        int firstShown;  // the record on row 3 after the key, in the changed file
    } cases[] = {{"{Home}", 1}, {"{PgDn}", 21}, {"{End}", 82}, {"{PgUp}", 1}};
    for (const auto& c : cases) {
        TwoPrograms two;
        std::string row3;
        two.first.terminal.Meanwhile([&] { two.SecondBrowses("i1{Enter}" + std::string(typeOther) + "{Esc}"); });
        two.first.Type(c.key);
        two.first.terminal.Meanwhile([&] { row3 = two.first.TrimmedRow(3); });
        two.first.Type("{Esc}");
        EXPECT_TRUE(two.first.Run([](App& a) { BrowseRecords(a, FileKind::game, "pick.dmg"); }));
        const auto now = Spliced(two.old, 0, other);
        EXPECT_EQ(row3, "   " + ListingLine(c.firstShown, now[c.firstShown - 1], true)) << c.key;
    }
}

TEST(TwoPrograms, AnAddAfterTheOtherAddedIsListedAgainFirst) {
    TwoPrograms two;
    std::string lastListed;
    two.first.Type(typeDrawing);
    two.first.terminal.Meanwhile([&] {
        two.second.Type(std::string(typeOther) + "{Esc}");
        EXPECT_TRUE(two.second.Run([](App& a) { AddRecords(a, FileKind::game, AddMode::add, "pick.dmg"); }));
    });
    two.first.Type("{Enter}");
    two.first.terminal.Meanwhile([&] { two.statusSeen = Status(two.first); });
    two.first.Type("x");
    two.first.terminal.Meanwhile([&] { lastListed = two.first.TrimmedRow(22); });
    two.first.Type("{Esc}");
    EXPECT_TRUE(two.first.Run([](App& a) { AddRecords(a, FileKind::game, AddMode::add, "pick.dmg"); }));
    EXPECT_EQ(two.statusSeen, refused);
    auto expected = two.old;
    expected.push_back(other);
    EXPECT_EQ(two.first.ReadRecords("pick.dmg"), expected);
    EXPECT_EQ(lastListed, "   " + ListingLine(101, other, true) + "   <--- LAST");
}
