/*
 * Checks that changing a data file either happens completely or not at all. The same four changes
 * are run undisturbed, with a failure thrown at each step of the replacement and with the process
 * ended at each step; further cases use a real write error, file permissions, a link, leftover
 * work files and the record limit. Two cases fork real processes to show that the lock, held from
 * reading the file to replacing it, keeps changes from overwriting each other. Each folder also
 * holds a partial record and an unrelated file named temp, which have to survive.
 */
#include "records/record_edits.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <set>

#include "console/failure.h"
#include "files/unprivileged.h"
#include "records/record_file.h"
#include "records_fixture.h"

namespace {
const Record newRecord = Drawing("03/07/5", '9', '8', '7', '6');
const std::string tail = "xy";  // a partial record behind the last whole one

// The operations that rewrite a file, on five records, with the content each must leave.
struct Change {
    const char* name;
    // Opens its own FileLock as a temporary, so the lock lasts for the one change and is gone when
    // run returns.
    std::function<void(const std::filesystem::path&, const ReplaceFault&)> run;
    std::string after;
};

// In pick, 0 stands for the new record and other numbers for the old ones, 1-based: {1, 2, 3, 4,
// 0, 5} is an insert at 5, which pushes the old fifth record back. The tail is added each time, so
// even deleting all records must leave its two bytes.
std::vector<Change> Changes() {
    const auto old = Numbered(5);
    auto pick = [&](std::initializer_list<int> numbers) {
        std::vector<Record> picked;
        for (int n : numbers) picked.push_back(n == 0 ? newRecord : old[n - 1]);
        return EncodedRecords(picked) + tail;
    };
    return {
        {"insert at 1", [](auto& path, auto& fault) { InsertRecord(FileLock(path), 1, newRecord, fault); },
         pick({0, 1, 2, 3, 4, 5})},
        {"insert at 5", [](auto& path, auto& fault) { InsertRecord(FileLock(path), 5, newRecord, fault); },
         pick({1, 2, 3, 4, 0, 5})},
        {"delete 2-3", [](auto& path, auto& fault) { DeleteRecords(FileLock(path), 2, 3, fault); }, pick({1, 4, 5})},
        {"delete all", [](auto& path, auto& fault) { DeleteRecords(FileLock(path), 1, 5, fault); }, tail},
    };
}

// The failure and kill cases loop over this list, so a step added to the replacement is tested
// only once it is entered here too.
constexpr ReplaceStep allSteps[] = {ReplaceStep::create, ReplaceStep::write, ReplaceStep::sync, ReplaceStep::rename,
                                    ReplaceStep::syncFolder};

// A folder with the data file (five records and a partial one) and the user's own "temp".
struct Folder {
    // The members below are initialised before this body runs, so path and before are ready for
    // use. Mode 0640 is set explicitly so that a replacement made with some default mode would be
    // noticed.
    Folder() {
        app.WriteFile("pick.dmg", before);
        app.WriteFile("temp", "the user's own file");
        ::chmod(path.c_str(), 0640);
    }
    // Must stay the first member: path is built from it, and members are initialised in the order
    // of their declaration.
    TestApp app;
    std::filesystem::path path = app.PathOf("pick.dmg");
    std::string before = EncodedRecords(Numbered(5)) + tail;
};
}  // namespace

TEST(ReplaceFile, InsertAndDeleteKeepEveryOtherByte) {
    for (const Change& change : Changes()) {
        Folder folder;
        // An empty fault means that no step is disturbed.
        change.run(folder.path, {});
        EXPECT_EQ(folder.app.ReadFile("pick.dmg"), change.after) << change.name;
        EXPECT_EQ(folder.app.ReadFile("temp"), "the user's own file") << change.name;
        // The exact set of names also shows that no work file is left after a successful change.
        EXPECT_EQ(FileNamesIn(folder.app.folder.path), (std::set<std::string>{"pick.dmg", "temp"})) << change.name;
        // This is 0640 again: the file put in place of the old one has to take over its
        // permissions.
        EXPECT_EQ(std::filesystem::status(folder.path).permissions(), std::filesystem::perms::owner_read |
                                                                          std::filesystem::perms::owner_write |
                                                                          std::filesystem::perms::group_read)
            << change.name;
    }
}

TEST(ReplaceFile, AFailureAtAnyStepLeavesTheFileAsItWas) {
    for (const Change& change : Changes()) {
        for (ReplaceStep step : allSteps) {
            Folder folder;
            // Throwing from this callback stands for a failure of the step it is called with; the
            // other steps go on as usual.
            ReplaceFault fault = [&](ReplaceStep at) {
                if (at == step) throw Failure{failures::diskFull};
            };
            int thrown = 0;
            try {
                change.run(folder.path, fault);
            } catch (const Failure& failure) {
                thrown = failure.number;
            }
            const int stepNumber = static_cast<int>(step);
            EXPECT_EQ(thrown, failures::diskFull) << change.name << " step " << stepNumber;
            // This holds for syncFolder too, although that step comes after the rename: a reported
            // failure has to mean that the old records are back. The kill case below differs
            // there, since a dead process cannot undo its rename.
            EXPECT_EQ(folder.app.ReadFile("pick.dmg"), folder.before) << change.name << " step " << stepNumber;
            EXPECT_EQ(FileNamesIn(folder.app.folder.path), (std::set<std::string>{"pick.dmg", "temp"}))
                << change.name << " step " << stepNumber;
        }
    }
}

TEST(ReplaceFile, AMissingFileIsWrittenWholeOrNotAtAll) {
    for (ReplaceStep step : allSteps) {
        Folder folder;
        const FilePiece pieces[] = {{0, 0, "new bytes"}, {0, FilePiece::toEnd, {}}};
        ReplaceFault fault = [&](ReplaceStep at) {
            if (at == step) throw Failure{failures::diskFull};
        };
        // new.dmb did not exist before, so leaving it as it was means that its name is gone again,
        // even when the failure comes after the rename.
        EXPECT_EQ(FailureOf([&] { ReplaceFile(folder.app.PathOf("new.dmb"), pieces, fault); }), failures::diskFull)
            << static_cast<int>(step);
        EXPECT_EQ(FileNamesIn(folder.app.folder.path), (std::set<std::string>{"pick.dmg", "temp"}))
            << static_cast<int>(step);
    }
    Folder folder;
    WriteWholeFile(folder.app.PathOf("new.dmb"), "new bytes");
    EXPECT_EQ(folder.app.ReadFile("new.dmb"), "new bytes");
    EXPECT_EQ(FileNamesIn(folder.app.folder.path), (std::set<std::string>{"new.dmb", "pick.dmg", "temp"}));
}

TEST(ReplaceFile, AKillAtAnyStepLeavesTheOldOrTheNewRecords) {
    // The child must work on this folder, so it forks without running the test again.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const Change& change : Changes()) {
        for (ReplaceStep step : allSteps) {
            Folder folder;
            // _exit runs no destructors and no exit handlers, so the child tidies up nothing, just
            // as if it had been killed.
            ReplaceFault kill = [&](ReplaceStep at) {
                if (at == step) ::_exit(9);
            };
            // The status 9 also proves that the step was reached; a change that ran past it would
            // not end with 9.
            EXPECT_EXIT(change.run(folder.path, kill), testing::ExitedWithCode(9), "");
            // Until the rename the old bytes stand; from it on the new ones do.
            const std::string& expected = step == ReplaceStep::syncFolder ? change.after : folder.before;
            const int stepNumber = static_cast<int>(step);
            EXPECT_EQ(folder.app.ReadFile("pick.dmg"), expected) << change.name << " step " << stepNumber;
            EXPECT_EQ(folder.app.ReadFile("temp"), "the user's own file");
            // A kill leaves at most the hidden work file behind, never a user-visible name.
            std::set<std::string> names = FileNamesIn(folder.app.folder.path);
            names.erase("pick.dmg");
            names.erase("temp");
            // The work file is there or not depending on the step, so its presence is not
            // demanded, only that nothing else is left.
            EXPECT_LE(names.size(), 1u);
            for (const std::string& name : names) EXPECT_EQ(name.rfind(".quorvane-", 0), 0u) << name;
        }
    }
}

TEST(ReplaceFile, AFailingWriteLeavesTheFileAsItWas) {
    // A real write failure: in a child whose files may not grow past 20 bytes.
    Folder folder;
    auto deleteFirstRecord = [&] {
        // Going past the size limit normally ends the process with SIGXFSZ; with the signal
        // ignored, the write fails instead and the error handling gets its turn.
        std::signal(SIGXFSZ, SIG_IGN);
        // Five records and the tail take 67 bytes and 54 remain after the delete, so the new
        // content cannot fit into 20.
        const rlimit limit{20, 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        try {
            DeleteRecords(FileLock(folder.path), 1, 1);
        } catch (const Failure&) {
            // Only a caught Failure leads to status 1. A delete that went through gives 0, and
            // death by a signal does not count as an exit at all.
            std::_Exit(1);
        }
        std::_Exit(0);
    };
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(deleteFirstRecord(), testing::ExitedWithCode(1), "");
    EXPECT_EQ(folder.app.ReadFile("pick.dmg"), folder.before);
    EXPECT_EQ(FileNamesIn(folder.app.folder.path), (std::set<std::string>{"pick.dmg", "temp"}));
}

TEST(ReplaceFile, RefusesWhatItMustNotChange) {
    Folder folder;
    // With five records, insert takes 1 to 6, where 6 puts the record behind the last, so 7 is the
    // first number too high. Deleting 5 to 6 is refused as a whole although record 5 exists.
    const struct {
        const char* name;
        std::function<void()> run;
        int failure;
    } cases[] = {
        {"insert at 0", [&] { InsertRecord(FileLock(folder.path), 0, newRecord); }, 63},
        {"insert past the end", [&] { InsertRecord(FileLock(folder.path), 7, newRecord); }, 63},
        {"delete past the end", [&] { DeleteRecords(FileLock(folder.path), 5, 6); }, 63},
        {"delete backwards", [&] { DeleteRecords(FileLock(folder.path), 3, 2); }, 63},
        {"missing file", [&] { DeleteRecords(FileLock(folder.app.PathOf("none.dmg")), 1, 1); }, failures::fileNotFound},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf(c.run), c.failure) << c.name;
        EXPECT_EQ(folder.app.ReadFile("pick.dmg"), folder.before) << c.name;
    }

    // A write-protected file stays as it is, even in a folder that lets it be renamed over.
    ::chmod(folder.path.c_str(), 0444);
    ::chmod(folder.app.folder.path.c_str(), 0777);
    // The child hands the failure number back as its result; 0 would mean that the delete went
    // through. The folder is open to all users, so only the file's own mode can stop it.
    std::optional<int> result = RunUnprivileged([&] {
        try {
            DeleteRecords(FileLock(folder.path), 1, 1);
        } catch (const Failure& failure) {
            return failure.number;
        }
        return 0;
    });
    // Without a result no ordinary user could be taken on, and the number cannot be checked.
    if (result) {
        EXPECT_EQ(*result, failures::permissionDenied);
    }
    EXPECT_EQ(folder.app.ReadFile("pick.dmg"), folder.before);
}

TEST(ReplaceFile, ALinkStaysALink) {
    Folder folder;
    // The target is relative, so it names pick.dmg in the folder of the link. Renaming the new
    // content over the link itself would turn it into a plain file and leave pick.dmg unchanged.
    std::filesystem::create_symlink("pick.dmg", folder.app.PathOf("link.dmg"));
    DeleteRecords(FileLock(folder.app.PathOf("link.dmg")), 1, 4);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.app.PathOf("link.dmg")));
    EXPECT_EQ(folder.app.ReadFile("pick.dmg"), EncodedRecords({Numbered(5)[4]}) + tail);
}

TEST(ReplaceFile, StaleWorkFilesGoAndHeldOnesStay) {
    Folder folder;
    folder.app.WriteFile(".quorvane-stale1", "left by a crash");
    folder.app.WriteFile(".quorvane-held01", "another program's");
    folder.app.WriteFile("quorvane-kept", "not a work file");
    // Another program's lock: flock conflicts between open files, in one process too.
    int other = ::open(folder.app.PathOf(".quorvane-held01").c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    // A work file counts as stale when nobody holds its lock. The name without the leading dot is
    // no work file and stays, locked or not.
    RemoveStaleWorkFiles(folder.app.folder.path);
    EXPECT_EQ(FileNamesIn(folder.app.folder.path),
              (std::set<std::string>{".quorvane-held01", "pick.dmg", "quorvane-kept", "temp"}));
    EXPECT_EQ(folder.app.ReadFile(".quorvane-held01"), "another program's");
    ::close(other);

    // The program's own work file is held the whole time it exists.
    int tries = 0;
    // Here the callback is used to look on, not to fail: at the write step the work file exists
    // and the replacement is under way.
    DeleteRecords(FileLock(folder.path), 1, 1, [&](ReplaceStep step) {
        if (step != ReplaceStep::write) return;
        for (const auto& name : FileNamesIn(folder.app.folder.path))
            if (name.starts_with(".quorvane-") && name != ".quorvane-held01") {
                int fd = ::open(folder.app.PathOf(name).c_str(), O_RDONLY);
                // The lock is tried without waiting, since a plain LOCK_EX on a file held by this
                // same process would block for ever.
                EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0) << "the work file is not locked";
                ::close(fd);
                ++tries;
            }
        // Clearing up in the middle of the replacement must spare the live work file, or the
        // rename would have nothing to put in place and the check of the records below would fail.
        RemoveStaleWorkFiles(folder.app.folder.path);
    });
    // Exactly one means that the probe really ran and found a single work file.
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(folder.app.ReadFile("pick.dmg"),
              EncodedRecords({Numbered(5)[1], Numbered(5)[2], Numbered(5)[3], Numbered(5)[4]}) + tail);
}

// Programs at work on one file at the same moment, as real processes.
TEST(ReplaceFile, ProgramsChangingOneFileAtOnceLoseNothing) {
    Folder folder;
    constexpr int programs = 4;
    constexpr int changes = 20;
    std::vector<pid_t> children;
    for (int p = 0; p < programs; ++p) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            try {
                for (int i = 0; i < changes; ++i) {
                    // Marks each record with its writer in the date field and the change number in
                    // A and B, so change 13 of program 2 is "p2" with 1 and 3.
                    const Record mine = Drawing("p" + std::to_string(p), static_cast<char>('0' + i / 10),
                                                static_cast<char>('0' + i % 10), '0', '0');
                    // Taken anew for each change and given up at the end of the round, so the
                    // programs take turns. The record count below is read under this lock and
                    // still holds when the insert uses it.
                    const FileLock lock(folder.path);
                    if (i % 2 == 0)
                        InsertRecord(lock, 1 + (i * 7) % (RecordCountOf(lock) + 1), mine);
                    else
                        AppendRecord(lock, mine);
                }
            } catch (const Failure& failure) {
                // Passed on as the exit status, so a refused change shows up in the parent.
                failed = failure.number;
            }
            ::_exit(failed);
        }
        children.push_back(child);
    }
    // All programs must have ended before the file is read, or the counts below would be taken too
    // early.
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::string after = folder.app.ReadFile("pick.dmg");
    // (5 + 4 * 20) * 13 + 2 = 1107 bytes; a change lost to another program would make the file
    // shorter.
    EXPECT_EQ(after.size(), (5u + programs * changes) * recordSize + tail.size());
    EXPECT_TRUE(after.ends_with(tail));
    std::multiset<std::string> written;
    for (const Record& record : folder.app.ReadRecords("pick.dmg")) written.insert(record.Date().substr(0, 2));
    // The size alone would not tell whose records are there, so each program's twenty are counted
    // as well.
    for (int p = 0; p < programs; ++p) EXPECT_EQ(written.count("p" + std::to_string(p)), size_t{changes}) << p;
}

TEST(ReplaceFile, OfTwoChangesPreparedOnOneFileOnlyOneIsWritten) {
    for (int round = 0; round < 10; ++round) {
        Folder folder;
        // Taken once before the fork, so both children start from the same view of the file.
        const FileStamp shown = StampOf(folder.path);
        // Holds both children back: each blocks reading one byte until the parent writes two,
        // which lets them start at nearly the same moment.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        for (char who : {'a', 'b'}) {
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                char start;
                (void)!::read(go[0], &start, 1);
                const FileLock lock(folder.path);
                // Compared only once the lock is held. Checked before locking, both children could
                // find the file unchanged and both would write; this way the second sees the first
                // one's change and leaves with 2.
                if (!lock.Unchanged(shown)) ::_exit(2);
                InsertRecord(lock, 1, Drawing(std::string(1, who), '1', '2', '3'));
                ::_exit(0);
            }
            children.push_back(child);
        }
        (void)!::write(go[1], "go", 2);
        int written = 0, refused = 0;
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            (WEXITSTATUS(status) == 0 ? written : refused)++;
        }
        ::close(go[0]);
        ::close(go[1]);
        EXPECT_EQ(written, 1) << round;
        EXPECT_EQ(refused, 1) << round;
        // Five records and the one insert that was allowed.
        EXPECT_EQ(folder.app.ReadRecords("pick.dmg").size(), 6u) << round;
    }
}

// Record numbers show as six digits: no change makes a file of more records, and a refused one
// writes nothing.
TEST(ReplaceFile, NoChangeGrowsAFilePastTheLargestRecordNumber) {
    // Covers the three ways a file can grow; writing at the record count plus 1 adds a record just
    // as append does.
    const struct {
        const char* what;
        std::function<void(const FileLock&)> change;
    } changes[] = {
        {"append", [](const FileLock& lock) { AppendRecord(lock, newRecord); }},
        {"write after the last", [](const FileLock& lock) { WriteRecordAt(lock, RecordCountOf(lock) + 1, newRecord); }},
        {"insert at 1", [](const FileLock& lock) { InsertRecord(lock, 1, newRecord); }},
    };
    for (const auto& c : changes) {
        // One record below the limit there is room for exactly one more; at the limit there is
        // none.
        for (std::int32_t count : {maxRecordCount - 1, maxRecordCount}) {
            TestApp app;
            // Sparse: a million records of zeros cost no disk.
            app.WriteFile("big.dmg", "");
            ASSERT_EQ(::truncate(app.PathOf("big.dmg").c_str(), off_t{count} * recordSize), 0);
            const bool room = count < maxRecordCount;
            EXPECT_EQ(FailureOf([&] { c.change(FileLock(app.PathOf("big.dmg"))); }), room ? 0 : failures::overflow)
                << c.what << " " << count;
            // room counts as 1 or 0, so both sizes come to 999,999 records: 999,998 + 1 and
            // 999,999 + 0.
            EXPECT_EQ(std::filesystem::file_size(app.PathOf("big.dmg")), std::uintmax_t(count + room) * recordSize)
                << c.what << " " << count;
            // A refused change must not leave a work file behind either.
            EXPECT_EQ(FileNamesIn(app.folder.path), std::set<std::string>{"big.dmg"}) << c.what;
        }
    }
}
