#include "disk/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "console/failure.h"
#include "disk/data_file.h"
#include "disk/file_descriptor.h"

namespace {
// Removes the work file unless the replacement went through; after an exchange it first
// swaps the old content back into place, and a new file placed under its name goes again.
class WorkFileGuard {
public:
    WorkFileGuard(std::filesystem::path name, std::filesystem::path target)
        : name(std::move(name)), target(std::move(target)) {}
    ~WorkFileGuard() {
        if (done) return;
        if (exchanged) ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE);
        if (placed) ::unlink(target.c_str());
        ::unlink(name.c_str());
    }
    WorkFileGuard(const WorkFileGuard&) = delete;
    bool exchanged = false;
    bool placed = false;
    bool done = false;

private:
    std::filesystem::path name;
    std::filesystem::path target;
};

void WriteAll(int fd, const char* data, size_t size, const std::filesystem::path& file) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, file);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// from is -1 for a file that does not exist yet: it has no bytes. file names the one replaced.
void CopyRange(int from, int to, std::int64_t offset, std::int64_t length, const std::filesystem::path& file) {
    if (from < 0) {
        if (length == FilePiece::toEnd) return;
        throw Failure{failures::inputPastEnd, file};
    }
    std::vector<char> buffer(64 * 1024);
    while (length != 0) {
        size_t want = buffer.size();
        if (length > 0 && static_cast<std::uint64_t>(length) < want) want = static_cast<size_t>(length);
        ssize_t n = ::pread(from, buffer.data(), want, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, file);
        }
        if (n == 0) {
            if (length == FilePiece::toEnd) return;
            throw Failure{failures::inputPastEnd, file};
        }
        WriteAll(to, buffer.data(), static_cast<size_t>(n), file);
        offset += n;
        if (length > 0) length -= n;
    }
}

// The folder of file, where it was just replaced or made.
void SyncFolder(const std::filesystem::path& folder, const std::filesystem::path& file) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) ThrowErrno(errno, file);
    if (::fsync(dir.get()) != 0) ThrowErrno(errno, file);
    dir.Close(file);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    return path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
}

struct WorkFile {
    std::string name;
    FileDescriptor file;
    // Held under an exclusive lock until it is gone, so a program starting meanwhile leaves it
    // alone (RemoveStaleWorkFiles). The lock has a descriptor of its own: the work file's is
    // closed before the rename, to see a failing close.
    FileDescriptor lock;
};

// The work file beside file, the one it replaces or makes.
WorkFile CreateWorkFile(const std::filesystem::path& folder, mode_t mode, const std::filesystem::path& file) {
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0;; ++attempt) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) ThrowErrno(errno, file);
        std::string tail;
        for (unsigned char r : random) tail += letters[r % letters.size()];
        WorkFile work{(folder / (std::string(workFilePrefix) + tail)).string(), {}, {}};
        work.file = FileDescriptor(::open(work.name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        if (!work.file.valid()) {
            if (errno == EEXIST && attempt < 100) continue;
            ThrowErrno(errno, file);
        }
        work.lock = FileDescriptor(::open(work.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
        // Removed as stale by another program before it could be opened again: another name.
        if (!work.lock.valid() && errno == ENOENT && attempt < 100) continue;
        if (!work.lock.valid() || ::flock(work.lock.get(), LOCK_EX) != 0) {
            int err = errno;
            ::unlink(work.name.c_str());
            ThrowErrno(err, file);
        }
        // Removed as stale between its creation and the lock: take another name.
        struct stat made;
        if (::fstat(work.lock.get(), &made) == 0 && made.st_nlink > 0) return work;
    }
}

void WritePieces(int old, int work, std::span<const FilePiece> pieces, const std::filesystem::path& file) {
    for (const FilePiece& piece : pieces) {
        if (piece.oldLength == 0)
            WriteAll(work, piece.newBytes.data(), piece.newBytes.size(), file);
        else
            CopyRange(old, work, piece.oldOffset, piece.oldLength, file);
    }
}

// The replacement of the file old is open on, which path names.
void ReplaceExisting(const std::filesystem::path& path, int old, std::span<const FilePiece> pieces,
                     const std::function<void(ReplaceStep)>& step) {
    // The file a link names is replaced and the link stays, but only when that file lies in
    // the folder: nothing outside it is ever changed.
    if (LinksOutOfFolder(path)) throw Failure{failures::permissionDenied, path};
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error) ThrowErrno(error.value(), path);
    // The work file goes beside the name, which is the target's folder too.
    const std::filesystem::path folder = FolderOf(path);

    struct stat info;
    if (::fstat(old, &info) != 0) ThrowErrno(errno, path);
    if (!S_ISREG(info.st_mode)) throw Failure{failures::pathFileAccessError, path};
    // A rename would get past a write-protected file's mode; such a file stays as it is.
    if (::access(target.c_str(), W_OK) != 0) ThrowErrno(errno, path);

    step(ReplaceStep::create);
    WorkFile work = CreateWorkFile(folder, 0600, path);
    WorkFileGuard guard(work.name, target);
    // Owner first: a change of owner may clear mode bits that fchmod then sets again. Only a
    // privileged user can give the file away, so a refusal leaves the work file ours.
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid())
        (void)!::fchown(work.file.get(), info.st_uid, info.st_gid);
    if (::fchmod(work.file.get(), info.st_mode & 07777) != 0) ThrowErrno(errno, path);

    step(ReplaceStep::write);
    WritePieces(old, work.file.get(), pieces, path);

    step(ReplaceStep::sync);
    if (::fsync(work.file.get()) != 0) ThrowErrno(errno, path);
    work.file.Close(path);

    step(ReplaceStep::rename);
    // An exchange keeps the old bytes under the work name until the folder is flushed, so a
    // failing flush can still put them back; file systems without it get a plain rename.
    if (::renameat2(AT_FDCWD, work.name.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        guard.exchanged = true;
    } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        if (::rename(work.name.c_str(), target.c_str()) != 0) ThrowErrno(errno, path);
        guard.done = true;
    } else {
        ThrowErrno(errno, path);
    }

    step(ReplaceStep::syncFolder);
    SyncFolder(folder, path);
    if (guard.exchanged) {
        guard.done = true;
        ::unlink(work.name.c_str());  // the old bytes; a file left by a failing unlink is harmless
    }
}

// A file that does not exist yet: written aside and given its name only when complete, so a
// kill at any moment leaves nothing under the name.
void CreateNew(const std::filesystem::path& path, std::span<const FilePiece> pieces,
               const std::function<void(ReplaceStep)>& step) {
    const std::filesystem::path folder = FolderOf(path);
    step(ReplaceStep::create);
    // The mode a file created by open gets: 0644 less the user's umask.
    WorkFile work = CreateWorkFile(folder, 0644, path);
    WorkFileGuard guard(work.name, path);

    step(ReplaceStep::write);
    WritePieces(-1, work.file.get(), pieces, path);

    step(ReplaceStep::sync);
    if (::fsync(work.file.get()) != 0) ThrowErrno(errno, path);
    work.file.Close(path);

    step(ReplaceStep::rename);
    // Never over a file that got the name meanwhile: that one is another program's.
    if (::renameat2(AT_FDCWD, work.name.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) {
        guard.placed = true;
    } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        // A second name refuses an existing one as well; then the work name goes.
        if (::link(work.name.c_str(), path.c_str()) != 0) ThrowErrno(errno, path);
        guard.placed = true;
        ::unlink(work.name.c_str());
    } else {
        ThrowErrno(errno, path);
    }

    step(ReplaceStep::syncFolder);
    SyncFolder(folder, path);
    guard.done = true;
}
}  // namespace

void ReplaceFile(const FileLock& lock, std::span<const FilePiece> pieces, const ReplaceFault& fault) {
    auto step = [&](ReplaceStep s) {
        if (fault) fault(s);
    };
    if (lock.holdsFile())
        ReplaceExisting(lock.path(), lock.descriptor(), pieces, step);
    else
        CreateNew(lock.path(), pieces, step);
}

void ReplaceFile(const std::filesystem::path& path, std::span<const FilePiece> pieces, const ReplaceFault& fault) {
    ReplaceFile(FileLock(path), pieces, fault);
}

void WriteWholeFile(const FileLock& lock, const std::string& bytes, const ReplaceFault& fault) {
    const FilePiece pieces[] = {{0, 0, bytes}};
    ReplaceFile(lock, pieces, fault);
}

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    WriteWholeFile(FileLock(path), bytes);
}

void RemoveStaleWorkFiles(const std::filesystem::path& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir.get()))
        if (std::string_view(entry->d_name).starts_with(workFilePrefix)) names.emplace_back(entry->d_name);
    for (const std::string& name : names) {
        const std::filesystem::path path = folder / name;
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        if (file.get() < 0) continue;
        struct stat held, named;
        if (::fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
        // A running program holds its work file locked; one nobody holds was left by a crash.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
        // Still the same file under the name: not replaced since it was opened.
        if (::lstat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) continue;
        ::unlink(path.c_str());
    }
}
