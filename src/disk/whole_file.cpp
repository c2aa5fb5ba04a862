/*
 * Reads a descriptor to its end under a byte bound, into one string or piece by piece. The path
 * versions open the file and hand its descriptor to the stream versions, which first measure what
 * is left and then run one shared read loop. The bound is tested both against the size and against
 * the bytes that arrive.
 */
#include "disk/whole_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "console/failure.h"
#include "disk/file_descriptor.h"

FileDescriptor OpenRegularFile(const std::filesystem::path& path) {
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here and never reach the
    // type check below.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.valid()) ThrowErrno(errno, path);
    struct stat info;
    if (::fstat(file.get(), &info) != 0) ThrowErrno(errno, path);
    if (!S_ISREG(info.st_mode)) throw Failure{failures::pathFileAccessError, path};
    return file;
}

namespace {
// What is left of a regular file behind where fd stands, refused past maxBytes before it is
// read; -1 for a pipe or a device.
std::int64_t LeftToRead(int fd, const std::filesystem::path& file, std::int64_t maxBytes) {
    struct stat info;
    if (::fstat(fd, &info) != 0) ThrowErrno(errno, file);
    if (S_ISDIR(info.st_mode)) throw Failure{failures::pathFileAccessError, file};
    if (!S_ISREG(info.st_mode)) return -1;
    // Bytes already consumed do not count: a 100-byte file standing at 40 has 60 left. A failed
    // lseek gives -1 and counts as position 0.
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    const std::int64_t left = info.st_size - (at > 0 ? at : 0);
    if (left > maxBytes) throw Failure{failures::overflow, file};
    return left > 0 ? left : 0;
}

template <typename Take>
void ReadPieces(int fd, const std::filesystem::path& file, std::int64_t maxBytes, Take take) {
    char buffer[64 * 1024];
    std::int64_t read = 0;
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Standard input may have been left non-blocking by whoever gave it.
            if (errno == EAGAIN) {
                pollfd ready{fd, POLLIN, 0};
                ::poll(&ready, 1, -1);
                continue;
            }
            ThrowErrno(errno, file);
        }
        if (n == 0) return;
        // A file that grows while it is read, or a pipe, meets the bound here.
        if (read + n > maxBytes) throw Failure{failures::overflow, file};
        read += n;
        take(std::string_view(buffer, static_cast<size_t>(n)));
    }
}
}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path, std::int64_t maxBytes) {
    // The temporary descriptor lives to the end of the full expression, so it stays open during
    // the whole read.
    return ReadWholeStream(OpenRegularFile(path).get(), path, maxBytes);
}

std::string ReadWholeStream(int fd, const std::filesystem::path& file, std::int64_t maxBytes) {
    const std::int64_t left = LeftToRead(fd, file, maxBytes);
    std::string bytes;
    if (left > 0) bytes.reserve(static_cast<size_t>(left));
    ReadPieces(fd, file, maxBytes, [&](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

void ReadFileInPieces(const std::filesystem::path& path, std::int64_t maxBytes, const TakePiece& take) {
    ReadStreamInPieces(OpenRegularFile(path).get(), path, maxBytes, take);
}

void ReadStreamInPieces(int fd, const std::filesystem::path& file, std::int64_t maxBytes, const TakePiece& take) {
    // Called only for its refusals; the count is of no use without a string to reserve.
    LeftToRead(fd, file, maxBytes);
    ReadPieces(fd, file, maxBytes, take);
}
