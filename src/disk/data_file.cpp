#include "disk/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "console/failure.h"

bool LinksOutOfFolder(const std::filesystem::path& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
    std::error_code error;
    std::filesystem::path folder = path.parent_path();
    std::filesystem::path realFolder = std::filesystem::canonical(folder.empty() ? "." : folder, error);
    if (error) return true;
    // Followed by hand: a dangling link has no canonical form, yet names where a create lands.
    std::filesystem::path target = path;
    for (int hops = 0; hops < 40 && ::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode); ++hops) {
        std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) return true;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    target = std::filesystem::weakly_canonical(target, error);
    return error || target.parent_path() != realFolder;
}

OpenedFile OpenDataFile(const std::filesystem::path& path) {
    // O_NONBLOCK: a pipe named like a data file must fail, not hang the open.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | flags, 0644);
    if (fd < 0 && errno == ELOOP) {
        // A link: read through it, but write only when its file lies in the same folder.
        if (LinksOutOfFolder(path)) {
            fd = ::open(path.c_str(), O_RDONLY | flags);
            // Missing behind the link: creating it would write outside the folder.
            if (fd < 0) ThrowErrno(errno == ENOENT ? EACCES : errno, path);
        } else {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
        }
    }
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        int refused = errno;
        fd = ::open(path.c_str(), O_RDONLY | flags);
        // Missing in a write-protected folder: the file could not be created, which is the failure.
        if (fd < 0) ThrowErrno(errno == ENOENT ? refused : errno, path);
    }
    if (fd < 0) ThrowErrno(errno, path);
    OpenedFile opened{FileDescriptor(fd), 0};
    struct stat info;
    if (::fstat(fd, &info) != 0) ThrowErrno(errno, path);
    if (!S_ISREG(info.st_mode)) throw Failure{failures::pathFileAccessError, path};
    opened.length = info.st_size;
    return opened;
}

void DeleteFile(const std::filesystem::path& path) {
    // Erasing is a write too: a link to a file outside the folder stays as it is.
    if (LinksOutOfFolder(path)) throw Failure{failures::permissionDenied, path};
    if (::unlink(path.c_str()) != 0) ThrowErrno(errno, path);
}

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Renaming onto an existing name is refused, as the table's failure 58 says.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno != EINVAL && errno != ENOSYS) ThrowErrno(errno, from);
    // The file system cannot refuse a replace by itself: look first.
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0) throw Failure{failures::fileAlreadyExists, to};
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(errno, from);
}
