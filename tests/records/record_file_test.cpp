/*
 * Checks the file layer for 13-byte records: opening, reading, writing, deleting and renaming, and
 * the failure number that a misuse or a system error gives. Steps that should fail run inside
 * FailureOf, which yields that number, or 0 when the step succeeds. After many refused changes the
 * tests also look at the bytes or the size on disk, since the right number alone does not show
 * that the file was left as it was. Several tests bring about real system conditions with sparse
 * files, permission bits, links and a file size limit.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <string>

#include "console/failure.h"
#include "files/unprivileged.h"
#include "records/add_records.h"
#include "records/browse_records.h"
#include "records/record_edits.h"
#include "records/record_file.h"
#include "support/test_app.h"

namespace {
using namespace std::string_literals;

// Gives the 13 bytes expected on disk: 8 of date text, the four positions and the delete mark.
std::string Bytes(const Record& record) {
    RecordBytes bytes = EncodeRecord(record);
    return std::string(bytes.begin(), bytes.end());
}

const Record first = Drawing("01/01/90", '1', '2', '3', '4');
const Record second = Drawing("01/02/90", '5', '6', '7');
const Record added = Drawing("03/07/5", '0', '0', '9');
}  // namespace

TEST(RecordFile, MissingFileIsCreatedEmpty) {
    TestApp app;
    RecordFile file = OpenRecordFile(app.folder.path, "new.dmg");
    EXPECT_EQ(file.recordCount(), 0);
    EXPECT_TRUE(app.Exists("new.dmg"));
    EXPECT_EQ(app.ReadFile("new.dmg"), "");
    EXPECT_EQ(FailureOf([&] { file.ReadRecord(1); }), 62);
}

// The count is the length divided by 13 with the rest dropped: 38 bytes are two records and 12
// bytes over, 39 are three records.
TEST(RecordFile, CountsWholeRecordsOnly) {
    const struct {
        size_t length;
        int count;
    } cases[] = {{0, 0}, {5, 0}, {12, 0}, {13, 1}, {26, 2}, {27, 2}, {38, 2}, {39, 3}};
    for (const auto& c : cases) {
        TestApp app;
        app.WriteFile("g.dmg", std::string(c.length, '7'));
        EXPECT_EQ(OpenRecordFile(app.folder.path, "g.dmg").recordCount(), c.count) << c.length;
    }
}

TEST(RecordFile, TrailingBytesSurviveEveryWrite) {
    // 27 bytes: two records and one stray byte; 5 bytes: no record at all.
    TestApp app;
    app.WriteFile("g.dmg", Bytes(first) + Bytes(second) + "#");
    {
        RecordFile file = OpenRecordFile(app.folder.path, "g.dmg");
        EXPECT_EQ(file.ReadRecord(2), second);
        EXPECT_EQ(FailureOf([&] { file.ReadRecord(3); }), 62);  // record 3 is never offered
        file.WriteRecord(1, added);
        // The append goes behind record 2 and not behind the stray byte: the # moves from offset
        // 26 to 39 and the file grows from 27 to 40 bytes.
        file.WriteRecord(3, first);
        EXPECT_EQ(file.recordCount(), 3);
        file.Close();
    }
    EXPECT_EQ(app.ReadFile("g.dmg"), Bytes(added) + Bytes(second) + Bytes(first) + "#");

    app.WriteFile("b.dmb", "12345");
    {
        RecordFile file = OpenRecordFile(app.folder.path, "b.dmb");
        EXPECT_EQ(file.recordCount(), 0);
        file.WriteRecord(1, added);
        file.WriteRecord(2, second);
        EXPECT_EQ(file.ReadRecord(1), added);
    }
    EXPECT_EQ(app.ReadFile("b.dmb"), Bytes(added) + Bytes(second) + "12345");
}

TEST(RecordFile, RoundTripsAndStoresNoDeleteMark) {
    TestApp app;
    Record stale = second;
    stale.deleteMark = 'y';  // left in the shared buffer by a delete
    Record wheel = Drawing("322z", '1', '2', '1', 'A');
    {
        RecordFile file = OpenRecordFile(app.folder.path, "all.dmw");
        file.WriteRecord(1, wheel);
        file.WriteRecord(2, stale);
        file.WriteRecord(3, first);
        EXPECT_EQ(file.ReadRecords(1, 3), (std::vector<Record>{wheel, second, first}));
        // A range whose last number is just below its first is empty, not a failure.
        EXPECT_EQ(file.ReadRecords(3, 2), std::vector<Record>{});
        WheelShape shape = ReadWheelShape(file);
        EXPECT_EQ((std::vector<int>{shape.amountA, shape.amountB, shape.amountC, shape.amountD}),
                  (std::vector<int>{3, 2, 2, 0}));
    }
    // The s suffix keeps the closing NUL, which is the delete mark; read as a plain C string, the
    // text would end before it. Record 2 has to equal Bytes(second), so the y set in stale must
    // not reach the disk.
    EXPECT_EQ(app.ReadFile("all.dmw"), "322z    121A\0"s + Bytes(second) + Bytes(first));
}

// With two records in the file, record 3 could be written as an append, but 4 would leave a gap.
// Numbers below 1 and the gap give 63; reading past the end gives 62, even when part of the range
// exists.
TEST(RecordFile, RefusesRecordNumbersOutOfRange) {
    TestApp app;
    app.WriteRecords("g.dmg", {first, second});
    RecordFile file = OpenRecordFile(app.folder.path, "g.dmg");
    const struct {
        const char* what;
        std::function<void()> step;
        int failure;
    } cases[] = {
        {"read 0", [&] { file.ReadRecord(0); }, 63},
        {"read -1", [&] { file.ReadRecord(-1); }, 63},
        {"read past the end", [&] { file.ReadRecord(3); }, 62},
        {"range from 0", [&] { file.ReadRecords(0, 1); }, 63},
        {"range past the end", [&] { file.ReadRecords(1, 3); }, 62},
        {"write 0", [&] { file.WriteRecord(0, first); }, 63},
        {"write with a gap", [&] { file.WriteRecord(4, first); }, 63},
    };
    for (const auto& c : cases) EXPECT_EQ(FailureOf(c.step), c.failure) << c.what;
    EXPECT_EQ(app.ReadFile("g.dmg"), Bytes(first) + Bytes(second));
}

TEST(RecordFile, CountsPast32767) {
    // A sparse file of 40,000 records: numbers and counts must not wrap at 16 bits.
    TestApp app;
    constexpr std::int32_t many = 40000;
    app.WriteRecords("big.dmg", {first});
    // Grows the file from 13 to 520,000 bytes; the added part reads as zeros, so the test need not
    // write 40,000 records.
    ASSERT_EQ(::truncate(app.PathOf("big.dmg").c_str(), off_t{many} * recordSize), 0);
    RecordFile file = OpenRecordFile(app.folder.path, "big.dmg");
    EXPECT_EQ(file.recordCount(), many);
    file.WriteRecord(many, second);
    file.WriteRecord(many + 1, added);
    EXPECT_EQ(file.recordCount(), many + 1);
    std::vector<Record> tail = file.ReadRecords(1, many + 1);  // crosses several read chunks
    ASSERT_EQ(tail.size(), size_t{many + 1});
    EXPECT_EQ(tail.front(), first);
    EXPECT_EQ(tail[many - 1], second);
    EXPECT_EQ(tail.back(), added);
    // 32768 is the first number too large for a signed 16-bit integer. It lies in the part that
    // was never written, so it must decode like 13 zero bytes.
    EXPECT_EQ(file.ReadRecord(32768), DecodeRecord(RecordBytes{}));
    // Visited one by one across the chunks, each with its own number.
    std::int32_t next = 30000;
    file.ForEachRecord(30000, many + 1, [&](std::int32_t n, const Record& record) {
        // next also counts the calls: visiting 30000 to 40001 leaves it at 40002, so a record
        // skipped or visited twice at the edge of a chunk shows up.
        EXPECT_EQ(n, next++);
        if (n == many) {
            EXPECT_EQ(record, second);
        }
    });
    EXPECT_EQ(next, many + 2);
}

TEST(RecordFile, OpensNamesWithoutRegardToCase) {
    TestApp app;
    app.WriteRecords("OLD.DMG", {first});
    RecordFile file = OpenRecordFile(app.folder.path, "old.dmg");
    EXPECT_EQ(file.recordCount(), 1);
    // Where the file system tells case apart, a missed match would have created a second, empty
    // file under this name.
    EXPECT_FALSE(app.Exists("old.dmg"));
}

TEST(RecordFile, SomethingNotARegularFileIsFailure75WithoutBlocking) {
    TestApp app;
    std::filesystem::create_directory(app.PathOf("dir.dmg"));
    // A plain open of a FIFO for reading waits until a writer comes, so an open without a guard
    // against that would hang the test.
    ASSERT_EQ(::mkfifo(app.PathOf("pipe.dmg").c_str(), 0644), 0);
    for (const char* name : {"dir.dmg", "pipe.dmg", "DIR.DMG"})
        EXPECT_EQ(FailureOf([&] { OpenRecordFile(app.folder.path, name); }), 75) << name;
    // Unlink never removes a directory.
    EXPECT_NE(FailureOf([&] { DeleteFile(app.PathOf("dir.dmg")); }), 0);
    EXPECT_TRUE(std::filesystem::is_directory(app.PathOf("dir.dmg")));
}

TEST(RecordFile, NamesLeavingTheFolderAreFailure64) {
    TestApp app;
    // The s suffix makes the string keep the NUL in front of K; without it that name would be
    // empty and repeat another case.
    for (std::string name : {"../out.dmg"s, "a/b.dmg"s, "."s, ".."s, ""s, "x\b.dmg"s, "\0K.dmg"s})
        EXPECT_EQ(FailureOf([&] { OpenRecordFile(app.folder.path, name); }), 64) << name;
    EXPECT_TRUE(std::filesystem::is_empty(app.folder.path));
    EXPECT_FALSE(std::filesystem::exists(app.folder.path.parent_path() / "out.dmg"));
    // A name the system itself refuses.
    EXPECT_EQ(FailureOf([&] { RecordFile::Open(app.folder.path / std::string(300, 'a')); }), 64);
}

TEST(RecordFile, DeleteAndRename) {
    TestApp app;
    app.WriteRecords("temp", {first});
    app.WriteRecords("g.dmg", {second});
    // A plain POSIX rename replaces an existing target without asking, so g.dmg is read back to
    // prove that the refusal came before any change.
    EXPECT_EQ(FailureOf([&] { RenameFile(app.PathOf("temp"), app.PathOf("g.dmg")); }), 58);
    EXPECT_EQ(app.ReadRecords("g.dmg"), std::vector<Record>{second});
    DeleteFile(app.PathOf("g.dmg"));
    EXPECT_FALSE(app.Exists("g.dmg"));
    RenameFile(app.PathOf("temp"), app.PathOf("g.dmg"));
    EXPECT_EQ(app.ReadRecords("g.dmg"), std::vector<Record>{first});
    EXPECT_FALSE(app.Exists("temp"));
    EXPECT_EQ(FailureOf([&] { DeleteFile(app.PathOf("temp")); }), 53);
    EXPECT_EQ(FailureOf([&] { RenameFile(app.PathOf("temp"), app.PathOf("x")); }), 53);
}

TEST(RecordFile, WriteProtection) {
    // Each case reports the failure it met (0 for none) and 100 more when the file changed.
    const struct {
        const char* what;
        std::function<int(TestApp&)> check;
        int result;
    } cases[] = {
        {"a read-only file reads, and refuses writes with 70",
         [](TestApp& app) {
             app.WriteRecords("ro.dmg", {first});
             ::chmod(app.PathOf("ro.dmg").c_str(), 0444);
             RecordFile file = OpenRecordFile(app.folder.path, "ro.dmg");
             // 99 marks a failed read, so that it cannot be mistaken for the expected 70.
             if (file.recordCount() != 1 || !(file.ReadRecord(1) == first)) return 99;
             int failure = FailureOf([&] { file.WriteRecord(2, second); });
             return failure + (app.ReadFile("ro.dmg") == Bytes(first) ? 0 : 100);
         },
         70},
        {"an unreadable file is 70",
         [](TestApp& app) {
             app.WriteRecords("no.dmg", {first});
             ::chmod(app.PathOf("no.dmg").c_str(), 0);
             return FailureOf([&] { OpenRecordFile(app.folder.path, "no.dmg"); });
         },
         70},
        {"a new file in a read-only folder is 70 and nothing is created",
         [](TestApp& app) {
             ::chmod(app.folder.path.c_str(), 0555);
             int failure = FailureOf([&] { OpenRecordFile(app.folder.path, "new.dmg"); });
             return failure + (app.Exists("new.dmg") ? 100 : 0);
         },
         70},
        {"a file in a read-only folder is not erased",
         [](TestApp& app) {
             app.WriteRecords("keep.dmg", {first});
             ::chmod(app.folder.path.c_str(), 0555);
             // Removing a name needs write permission on the folder, not on the file, so the
             // folder mode 0555 has to be enough to stop it.
             int failure = FailureOf([&] { DeleteFile(app.PathOf("keep.dmg")); });
             return failure + (app.Exists("keep.dmg") ? 0 : 100);
         },
         70},
    };
    for (const auto& c : cases) {
        // Root passes over permission bits, so the checks run as an unprivileged user. The TestApp
        // is made inside the callback so that its folder and files belong to that user.
        std::optional<int> result = RunUnprivileged([&] {
            TestApp app;
            return c.check(app);
        });
        if (!result) GTEST_SKIP() << "no unprivileged user to test permissions with";
        EXPECT_EQ(*result, c.result) << c.what;
    }
}

TEST(RecordFile, ALinkOutOfTheFolderIsReadButNeverWritten) {
    TestApp app;
    TempFolder outside;
    const std::string before = Bytes(first) + Bytes(second);
    { std::ofstream(outside.path / "real.dmg", std::ios::binary) << before; }
    std::filesystem::create_symlink(outside.path / "real.dmg", app.PathOf("away.dmg"));
    std::filesystem::create_symlink(outside.path / "missing.dmg", app.PathOf("dangling.dmg"));
    // This target climbs to the parent and comes back into the same folder. It begins with .. like
    // a path that leaves, so the link has to be judged by where it ends and not by its text.
    std::filesystem::create_symlink("../" / app.folder.path.filename() / "x.dmg", app.PathOf("round.dmg"));
    app.WriteRecords("x.dmg", {first});

    RecordFile away = OpenRecordFile(app.folder.path, "away.dmg");
    EXPECT_EQ(away.ReadRecord(2), second);
    const struct {
        const char* what;
        std::function<void()> step;
    } writes[] = {
        {"overwrite", [&] { away.WriteRecord(1, added); }},
        {"append", [&] { away.WriteRecord(3, added); }},
        {"insert", [&] { InsertRecord(FileLock(app.PathOf("away.dmg")), 1, added); }},
        {"delete", [&] { DeleteRecords(FileLock(app.PathOf("away.dmg")), 1, 1); }},
        {"create behind a link", [&] { OpenRecordFile(app.folder.path, "dangling.dmg"); }},
        {"erase", [&] { DeleteFile(app.PathOf("away.dmg")); }},
    };
    for (const auto& w : writes) EXPECT_EQ(FailureOf(w.step), failures::permissionDenied) << w.what;
    std::ifstream in(outside.path / "real.dmg", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    EXPECT_FALSE(std::filesystem::exists(outside.path / "missing.dmg"));
    // One entry means that the refused writes left nothing new beside real.dmg.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside.path), {}), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(app.PathOf("away.dmg")));

    // A link that leaves and comes back into the folder names a file of the folder: written.
    OpenRecordFile(app.folder.path, "round.dmg").WriteRecord(2, added);
    EXPECT_EQ(app.ReadRecords("x.dmg"), (std::vector<Record>{first, added}));
}

TEST(RecordFile, AFailedAppendIsCutBackToTheOldLength) {
    // A real short write: in a child whose files may not grow past 33 bytes, appending to
    // 27 bytes (two records and a stray byte) gets 6 of its 14 bytes out.
    TestApp app;
    const std::string before = Bytes(first) + Bytes(second) + "#";
    app.WriteFile("g.dmg", before);
    auto append = [&] {
        // By default SIGXFSZ ends the process at the size limit; when it is ignored, the write
        // returns an error that the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{33, 33};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // _Exit runs no destructors or exit handlers, so the child's copy of app does no clean-up
        // in the folder that the parent still reads. The failure number travels as the exit
        // status.
        std::_Exit(FailureOf([&] { OpenRecordFile(app.folder.path, "g.dmg").WriteRecord(3, added); }));
    };
    // The fast style forks and runs append at once on the parent's folder. The threadsafe style
    // would run the test again from its start in a new process with a folder of its own, and the
    // check after the exit would then look at a file the child never touched.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(append(), testing::ExitedWithCode(failures::diskFull), "");
    EXPECT_EQ(app.ReadFile("g.dmg"), before);
}

TEST(RecordFile, MoreRecordsThanSixDigitsShowAreOverflow) {
    TestApp app;
    // The limit itself still opens; one record more gives 6. The larger count comes last because
    // the commands after the loop need that file.
    for (std::int32_t count : {maxRecordCount, maxRecordCount + 1}) {
        app.WriteRecords("big.dmg", {first});
        ASSERT_EQ(::truncate(app.PathOf("big.dmg").c_str(), off_t{count} * recordSize), 0);
        EXPECT_EQ(FailureOf([&] { OpenRecordFile(app.folder.path, "big.dmg"); }), count > maxRecordCount ? 6 : 0);
    }
    // The commands that open it stop before they change anything.
    EXPECT_EQ(FailureOf([&] { app.Run([](App& a) { AddRecords(a, FileKind::game, AddMode::add, "big.dmg"); }); }), 6);
    EXPECT_EQ(FailureOf([&] { app.Run([](App& a) { BrowseRecords(a, FileKind::game, "big.dmg"); }); }), 6);
    EXPECT_EQ(std::filesystem::file_size(app.PathOf("big.dmg")), std::uintmax_t{maxRecordCount + 1} * recordSize);
}
