// One program at a time changes a file: an exclusive lock on the file itself, which the system
// drops with the program that holds it, so a killed program leaves none behind and the file
// stays as it is. And the stamp of the file a screen was prepared on, so that a change made on a
// file another program has changed since can be refused.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>

#include "disk/file_descriptor.h"

// Which file stood under a name and how it was: its device and inode, its length and the times
// of its last change. A file changed within the last seconds gets a digest of its bytes too: a
// second change in the same tick of the file system's clock would leave the times as they were.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
    std::int64_t changed = 0;   // of the inode (a write, a rename, a change of mode)
    bool digested = false;
    std::uint64_t digest = 0;
};

// The file fd is open on, which file names, as it is now.
FileStamp StampOf(int fd, const std::filesystem::path& file);
// The file under path as it is now; exists is false when there is none.
FileStamp StampOf(const std::filesystem::path& path);
// True when fd (open on file) is open on the file stamped and that file is as it was.
bool SameFile(const FileStamp& stamp, int fd, const std::filesystem::path& file);
// True when the name stands for another file than the one stamped (or for none, or for one
// where there was none), or that file has changed since.
bool ChangedSince(const std::filesystem::path& path, const FileStamp& stamp);

// An exclusive lock on the file under a name, held from construction until the object goes.
// Every change of a data file is made under it: read, decide and write (or rename) in one hold.
class FileLock {
public:
    // Waits while another program holds the file, for up to patience (then failure 55, File
    // Already Open). A name that comes to stand for another file meanwhile (the other program
    // replaced it) is locked anew, so the lock is always on the file the name holds. Nothing
    // under the name is no failure: the lock holds no file, and a write under it must create
    // the file without taking one made meanwhile. Anything but a regular file is failure 75.
    explicit FileLock(std::filesystem::path path, std::chrono::milliseconds patience = std::chrono::seconds(10));

    const std::filesystem::path& path() const { return name; }
    bool holdsFile() const { return file.valid(); }
    // Open for reading (and writing where the file allows it); -1 when there is no file.
    int descriptor() const { return file.get(); }
    // The file as it was when the lock was taken (its place, length and times; no digest).
    const FileStamp& stamp() const { return locked; }
    std::int64_t size() const { return locked.size; }
    // True when the locked file is the one shown (stamped earlier) and is as it was; a name
    // that stood for no file then and stands for none now is unchanged too.
    bool Unchanged(const FileStamp& shown) const;

private:
    std::filesystem::path name;
    FileDescriptor file;
    FileStamp locked;
};
