/*
 * Checks that a program notices when another one has changed a file, and that it can lock the file
 * against others. A stamp is taken when the file is read; later the file is compared with it,
 * either by name or under a held lock. The lock has to follow the name when the file is replaced
 * during the wait, and must vanish with its process. Separate opens within one process stand in
 * for other programs, except where a child is killed.
 */
#include "disk/file_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>

#include "console/failure.h"
#include "support/test_app.h"

using namespace std::chrono_literals;

TEST(FileStamp, TellsEveryChangeOfAnotherProgram) {
    const struct {
        const char* what;
        std::function<void(TestApp&)> change;
        bool changed;
    } cases[] = {
        {"nothing", [](TestApp&) {}, false},
        {"read", [](TestApp& app) { (void)app.ReadFile("f.dmg"); }, false},
        {"one byte in place", [](TestApp& app) { app.WriteFile("f.dmg", "0123456789abcdeX"); }, true},
        {"appended", [](TestApp& app) { app.WriteFile("f.dmg", "0123456789abcdef!"); }, true},
        {"replaced by the same bytes",
         [](TestApp& app) {
             // The bytes and size stay equal, so the change shows in the file's identity and
             // times, not in its contents.
             app.WriteFile("other", "0123456789abcdef");
             std::rename(app.PathOf("other").c_str(), app.PathOf("f.dmg").c_str());
         },
         true},
        {"removed", [](TestApp& app) { std::remove(app.PathOf("f.dmg").c_str()); }, true},
    };
    for (const auto& c : cases) {
        TestApp app;
        app.WriteFile("f.dmg", "0123456789abcdef");
        const FileStamp shown = StampOf(app.PathOf("f.dmg"));
        c.change(app);
        EXPECT_EQ(ChangedSince(app.PathOf("f.dmg"), shown), c.changed) << c.what;
        // The same question asked under the lock must give the same answer as ChangedSince.
        EXPECT_EQ(!FileLock(app.PathOf("f.dmg")).Unchanged(shown), c.changed) << c.what;
    }

    // No file then and none now is no change; a file made where there was none is one.
    TestApp app;
    const FileStamp none = StampOf(app.PathOf("new.dmg"));
    EXPECT_FALSE(none.exists);
    EXPECT_FALSE(ChangedSince(app.PathOf("new.dmg"), none));
    EXPECT_TRUE(FileLock(app.PathOf("new.dmg")).Unchanged(none));
    app.WriteFile("new.dmg", "");
    EXPECT_TRUE(ChangedSince(app.PathOf("new.dmg"), none));
    EXPECT_FALSE(FileLock(app.PathOf("new.dmg")).Unchanged(none));
}

TEST(FileStamp, AChangeInTheSameClockTickIsToldByTheBytes) {
    // A file system clock that has not moved between two writes leaves every time as it was:
    // played by giving the stamp the times of the changed file.
    TestApp app;
    app.WriteFile("f.dmg", "0123456789abcdef");
    FileStamp shown = StampOf(app.PathOf("f.dmg"));
    // The stamp of a file written this recently carries a digest of its bytes, as its times alone
    // could miss another write in the same tick.
    ASSERT_TRUE(shown.digested);  // written just now
    app.WriteFile("f.dmg", "0123456789abcdeX");
    const FileStamp now = StampOf(app.PathOf("f.dmg"));
    shown.modified = now.modified;
    shown.changed = now.changed;
    EXPECT_TRUE(ChangedSince(app.PathOf("f.dmg"), shown));
    EXPECT_FALSE(FileLock(app.PathOf("f.dmg")).Unchanged(shown));
    // With the digest equal too, the stamps agree. So the digest alone told the change above, the
    // size being 16 bytes both times.
    shown.digest = now.digest;
    EXPECT_FALSE(ChangedSince(app.PathOf("f.dmg"), shown));
}

TEST(FileLock, WaitsForTheHolderThenHoldsTheFileTheNameHolds) {
    TestApp app;
    app.WriteFile("f.dmg", "old");
    // Another program holds the file and replaces it meanwhile, as every replacing write does.
    int other = ::open(app.PathOf("f.dmg").c_str(), O_RDONLY);
    // flock belongs to the open file description, so this descriptor blocks the waiter's own open
    // although both are in one process.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    FileStamp locked;
    // The temporary lock is released at the end of the statement; only its stamp is kept.
    std::thread waiter([&] { locked = FileLock(app.PathOf("f.dmg"), 5s).stamp(); });
    // Gives the waiter time to open the old file and block on it before the name is moved to a new
    // one.
    std::this_thread::sleep_for(50ms);
    app.WriteFile("work", "new bytes");
    ASSERT_EQ(std::rename(app.PathOf("work").c_str(), app.PathOf("f.dmg").c_str()), 0);
    const FileStamp replaced = StampOf(app.PathOf("f.dmg"));
    ::close(other);
    // The thread writes locked, so it may be read only after the join.
    waiter.join();
    // A lock on the old inode would protect a file that no longer has the name. The waiter must
    // end up with the new file, whose "new bytes" are 9 bytes long.
    EXPECT_EQ(locked.inode, replaced.inode);
    EXPECT_EQ(locked.size, 9);

    // Held for longer than a program waits: File Already Open, and the holder keeps its lock.
    const FileLock held(app.PathOf("f.dmg"));
    EXPECT_EQ(FailureOf([&] { FileLock(app.PathOf("f.dmg"), 30ms); }), failures::fileAlreadyOpen);
    // The second attempt shows that the first one, on giving up, did not release the holder's
    // lock.
    EXPECT_EQ(FailureOf([&] { FileLock(app.PathOf("f.dmg"), 30ms); }), failures::fileAlreadyOpen);
}

TEST(FileLock, AKilledProgramLeavesNoLockBehind) {
    TestApp app;
    app.WriteFile("f.dmg", "records");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL runs no destructor, so the release has to come from the kernel closing the
        // child's descriptor.
        const FileLock lock(app.PathOf("f.dmg"));
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // FailureOf gives 0 when nothing failed, so the lock was free within 100 ms.
    EXPECT_EQ(FailureOf([&] { FileLock(app.PathOf("f.dmg"), 100ms); }), 0);
    EXPECT_EQ(app.ReadFile("f.dmg"), "records");
    // No separate lock file may lie next to the data, where a killed program would leave it.
    EXPECT_EQ(FileNamesIn(app.folder.path), std::set<std::string>{"f.dmg"});
}

TEST(FileLock, HoldsNoFileWhereThereIsNoneAndRefusesWhatIsNoFile) {
    TestApp app;
    const FileLock none(app.PathOf("new.dmg"));
    EXPECT_FALSE(none.holdsFile());
    EXPECT_FALSE(app.Exists("new.dmg"));  // taking the lock makes nothing
    // Opening a pipe for reading normally blocks until a writer comes, so this must fail rather
    // than hang.
    ASSERT_EQ(::mkfifo(app.PathOf("pipe.dmg").c_str(), 0600), 0);
    std::filesystem::create_directory(app.PathOf("folder.dmg"));
    EXPECT_EQ(FailureOf([&] { FileLock(app.PathOf("pipe.dmg")); }), failures::pathFileAccessError);
    EXPECT_EQ(FailureOf([&] { FileLock(app.PathOf("folder.dmg")); }), failures::pathFileAccessError);
}
