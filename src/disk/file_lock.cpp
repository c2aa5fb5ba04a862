#include "disk/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "console/failure.h"

namespace {
// File systems stamp changes from a clock that ticks as slowly as once in two seconds.
constexpr std::int64_t unsureNanoseconds = 2'000'000'000;
// Larger files are no data files of the program: their bytes are not read for a stamp.
constexpr std::int64_t digestLimit = std::int64_t{64} << 20;

std::int64_t Nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// Of all the bytes, eight at a time: it tells two versions of a file apart, nothing more.
std::uint64_t Digest(int fd, const std::filesystem::path& file) {
    std::vector<char> buffer(256 * 1024);
    std::uint64_t hash = 0x6a09e667f3bcc908;
    std::int64_t offset = 0;
    for (;;) {
        ssize_t n = ::pread(fd, buffer.data(), buffer.size(), offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, file);
        }
        if (n == 0) break;
        for (ssize_t i = 0; i < n; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, buffer.data() + i, static_cast<size_t>(std::min<ssize_t>(8, n - i)));
            hash = (hash ^ word) * 0x9e3779b97f4a7c15;
            hash ^= hash >> 29;
        }
        offset += n;
    }
    return hash ^ static_cast<std::uint64_t>(offset);
}

FileStamp StampOfInfo(const struct stat& info) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = Nanoseconds(info.st_mtim);
    stamp.changed = Nanoseconds(info.st_ctim);
    return stamp;
}

bool SameTimesAndPlace(const FileStamp& a, const FileStamp& b) {
    return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modified == b.modified && a.changed == b.changed;
}

FileDescriptor OpenForStamp(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid() && errno != ENOENT) ThrowErrno(errno, path);
    return fd;
}
}  // namespace

FileStamp StampOf(int fd, const std::filesystem::path& file) {
    struct stat info;
    if (::fstat(fd, &info) != 0) ThrowErrno(errno, file);
    FileStamp stamp = StampOfInfo(info);
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A time in the future counts as recent too.
    if (S_ISREG(info.st_mode) && stamp.size <= digestLimit &&
        Nanoseconds(now) - std::max(stamp.modified, stamp.changed) < unsureNanoseconds) {
        stamp.digested = true;
        stamp.digest = Digest(fd, file);
    }
    return stamp;
}

FileStamp StampOf(const std::filesystem::path& path) {
    FileDescriptor fd = OpenForStamp(path);
    return fd.valid() ? StampOf(fd.get(), path) : FileStamp{};
}

bool SameFile(const FileStamp& stamp, int fd, const std::filesystem::path& file) {
    struct stat info;
    if (::fstat(fd, &info) != 0) ThrowErrno(errno, file);
    if (!SameTimesAndPlace(stamp, StampOfInfo(info))) return false;
    return !stamp.digested || Digest(fd, file) == stamp.digest;
}

bool ChangedSince(const std::filesystem::path& path, const FileStamp& stamp) {
    FileDescriptor fd = OpenForStamp(path);
    if (!fd.valid()) return stamp.exists;
    return !stamp.exists || !SameFile(stamp, fd.get(), path);
}

FileLock::FileLock(std::filesystem::path path, std::chrono::milliseconds patience) : name(std::move(path)) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    auto pause = std::chrono::milliseconds(1);
    auto waitOrGiveUp = [&] {
        if (std::chrono::steady_clock::now() >= deadline) throw Failure{failures::fileAlreadyOpen, name};
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    };
    for (;;) {
        const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
        // Open for writing where it may be: some network file systems lock only such files.
        FileDescriptor fd(::open(name.c_str(), O_RDWR | flags));
        if (!fd.valid() && (errno == EACCES || errno == EROFS || errno == EPERM || errno == ETXTBSY))
            fd = FileDescriptor(::open(name.c_str(), O_RDONLY | flags));
        if (!fd.valid()) {
            if (errno == ENOENT) return;
            ThrowErrno(errno == EISDIR ? ENXIO : errno, name);
        }
        struct stat held;
        if (::fstat(fd.get(), &held) != 0) ThrowErrno(errno, name);
        if (!S_ISREG(held.st_mode)) throw Failure{failures::pathFileAccessError, name};
        for (bool gotLock = false; !gotLock;) {
            if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
                gotLock = true;
            } else if (errno == EWOULDBLOCK) {
                waitOrGiveUp();
            } else if (errno != EINTR) {
                // A file system without locks: the stamps still catch most changes made meanwhile.
                if (errno != ENOLCK && errno != EINVAL && errno != EOPNOTSUPP && errno != EBADF)
                    ThrowErrno(errno, name);
                break;
            }
        }
        struct stat named;
        if (::stat(name.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            // As the holder left it; the bytes are read only for a stamp that holds a digest.
            if (::fstat(fd.get(), &held) != 0) ThrowErrno(errno, name);
            file = std::move(fd);
            locked = StampOfInfo(held);
            return;
        }
        // The name was given to another file (or taken away) while this one was waited for.
        waitOrGiveUp();
    }
}

bool FileLock::Unchanged(const FileStamp& shown) const {
    if (!file.valid()) return !shown.exists;
    if (!SameTimesAndPlace(shown, locked)) return false;
    return !shown.digested || Digest(file.get(), name) == shown.digest;
}
