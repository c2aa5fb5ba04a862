#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "console/failure.h"
#include "files/file_names.h"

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

RecordFile RecordFile::Open(const std::filesystem::path& path) {
    // O_NONBLOCK: a pipe named like a data file must fail, not hang the open.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | flags, 0644);
    if (fd < 0 && errno == ELOOP) {
        // A link: read through it, but write only when its file lies in the same folder.
        if (LinksOutOfFolder(path)) {
            fd = ::open(path.c_str(), O_RDONLY | flags);
            // Missing behind the link: creating it would write outside the folder.
            if (fd < 0) ThrowErrno(errno == ENOENT ? EACCES : errno);
        } else {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
        }
    }
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        int refused = errno;
        fd = ::open(path.c_str(), O_RDONLY | flags);
        // Missing in a write-protected folder: the file could not be created, which is the failure.
        if (fd < 0) ThrowErrno(errno == ENOENT ? refused : errno);
    }
    if (fd < 0) ThrowErrno(errno);
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        int err = errno;
        ::close(fd);
        ThrowErrno(err);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Failure{failures::pathFileAccessError};
    }
    return RecordFile(fd, info.st_size);
}

RecordFile::RecordFile(RecordFile&& other) noexcept : fd(other.fd), length(other.length) { other.fd = -1; }

RecordFile::~RecordFile() {
    if (fd >= 0) ::close(fd);
}

void RecordFile::Close() {
    int closing = fd;
    fd = -1;
    if (closing >= 0 && ::close(closing) != 0) ThrowErrno(errno);
}

std::int32_t RecordFile::recordCount() const {
    std::int64_t count = length / recordSize;
    return count > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : static_cast<std::int32_t>(count);
}

void RecordFile::ReadAt(std::int64_t offset, char* data, size_t size) {
    if (fd < 0) throw Failure{52};
    while (size > 0) {
        ssize_t n = ::pread(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (n == 0) throw Failure{62};
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
}

void RecordFile::WriteAt(std::int64_t offset, const char* data, size_t size) {
    if (fd < 0) throw Failure{52};
    while (size > 0) {
        ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A file opened read-only refuses writes with EBADF: it is write-protected.
            ThrowErrno(errno == EBADF ? EACCES : errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
}

Record RecordFile::ReadRecord(std::int32_t n) {
    if (n < 1) throw Failure{63};
    if (n > recordCount()) throw Failure{62};
    RecordBytes bytes;
    ReadAt(static_cast<std::int64_t>(n - 1) * recordSize, bytes.data(), bytes.size());
    return DecodeRecord(bytes);
}

std::vector<Record> RecordFile::ReadRecords(std::int32_t first, std::int32_t last) {
    std::vector<Record> records;
    // Reserved only for a range that ForEachRecord takes: a bad one is its failure, not a huge allocation.
    if (first >= 1 && last >= first && last <= recordCount()) records.reserve(static_cast<size_t>(last - first + 1));
    ForEachRecord(first, last, [&](std::int32_t, const Record& record) { records.push_back(record); });
    return records;
}

void RecordFile::ForEachRecord(std::int32_t first, std::int32_t last,
                               const std::function<void(std::int32_t, const Record&)>& visit) {
    if (first < 1) throw Failure{63};
    if (last > recordCount()) throw Failure{62};
    constexpr std::int32_t chunk = 4096;
    std::vector<char> buffer;
    // 64-bit steps, so the last chunk of a file near the 32-bit limit does not wrap.
    for (std::int64_t start = first; start <= last; start += chunk) {
        auto count = static_cast<std::int32_t>(std::min<std::int64_t>(chunk, last - start + 1));
        buffer.resize(static_cast<size_t>(count) * recordSize);
        ReadAt((start - 1) * recordSize, buffer.data(), buffer.size());
        for (std::int32_t i = 0; i < count; ++i) {
            RecordBytes bytes;
            std::copy_n(buffer.data() + static_cast<size_t>(i) * recordSize, recordSize, bytes.begin());
            visit(static_cast<std::int32_t>(start + i), DecodeRecord(bytes));
        }
    }
}

void RecordFile::ReadRecordBytes(std::int32_t first, std::int32_t count, char* bytes) {
    if (first < 1) throw Failure{63};
    if (count <= 0) return;
    if (static_cast<std::int64_t>(first) + count - 1 > recordCount()) throw Failure{62};
    ReadAt(static_cast<std::int64_t>(first - 1) * recordSize, bytes, static_cast<size_t>(count) * recordSize);
}

void RecordFile::WriteRecord(std::int32_t n, const Record& record) {
    std::int32_t count = recordCount();
    if (n < 1 || n > static_cast<std::int64_t>(count) + 1) throw Failure{63};
    RecordBytes bytes = EncodeRecord(record);
    std::int64_t offset = static_cast<std::int64_t>(n - 1) * recordSize;
    if (n <= count) {
        WriteAt(offset, bytes.data(), bytes.size());
        return;
    }
    // Appending: the partial record behind the last one moves behind the new one.
    std::string data(bytes.begin(), bytes.end());
    std::int64_t tail = length - offset;
    std::string old;
    if (tail > 0) {
        old.resize(static_cast<size_t>(tail));
        ReadAt(offset, old.data(), old.size());
        data += old;
    }
    try {
        WriteAt(offset, data.data(), data.size());
    } catch (const Failure&) {
        // Disk full or a size limit part way: back to the old length and the old trailing
        // bytes, which fit in the space they had, so no part of a record stays behind.
        (void)!::ftruncate(fd, length);
        if (!old.empty()) (void)!::pwrite(fd, old.data(), old.size(), offset);
        throw;
    }
    length = offset + static_cast<std::int64_t>(data.size());
}

RecordFile OpenRecordFile(const std::filesystem::path& folder, std::string_view name) {
    RecordFile file = RecordFile::Open(FilePath(folder, name));
    if (file.recordCount() > maxRecordCount) throw Failure{failures::overflow};
    return file;
}

WheelShape ReadWheelShape(RecordFile& file) {
    if (file.recordCount() < 1) return {};
    return DecodeWheelShape(file.ReadRecord(1));
}

void DeleteFile(const std::filesystem::path& path) {
    // Erasing is a write too: a link to a file outside the folder stays as it is.
    if (LinksOutOfFolder(path)) throw Failure{failures::permissionDenied};
    if (::unlink(path.c_str()) != 0) ThrowErrno(errno);
}

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Renaming onto an existing name is refused, as the table's failure 58 says.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
    if (errno != EINVAL && errno != ENOSYS) ThrowErrno(errno);
    // The file system cannot refuse a replace by itself: look first.
    struct stat info;
    if (::lstat(to.c_str(), &info) == 0) throw Failure{failures::fileAlreadyExists};
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowErrno(errno);
}
