#include "disk/whole_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "console/failure.h"
#include "disk/file_descriptor.h"

std::string ReadWholeFile(const std::filesystem::path& path, std::int64_t maxBytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.valid()) ThrowErrno(errno);
    struct stat info;
    if (::fstat(file.get(), &info) != 0) ThrowErrno(errno);
    if (!S_ISREG(info.st_mode)) throw Failure{failures::pathFileAccessError};
    return ReadWholeStream(file.get(), maxBytes);
}

std::string ReadWholeStream(int fd, std::int64_t maxBytes) {
    struct stat info;
    if (::fstat(fd, &info) != 0) ThrowErrno(errno);
    if (S_ISDIR(info.st_mode)) throw Failure{failures::pathFileAccessError};
    std::string bytes;
    if (S_ISREG(info.st_mode)) {
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        const std::int64_t left = info.st_size - (at > 0 ? at : 0);
        if (left > maxBytes) throw Failure{failures::overflow};
        bytes.reserve(static_cast<size_t>(left > 0 ? left : 0));
    }
    char buffer[64 * 1024];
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
            ThrowErrno(errno);
        }
        if (n == 0) return bytes;
        // A file that grows while it is read, or a pipe, meets the bound here.
        if (static_cast<std::int64_t>(bytes.size()) + n > maxBytes) throw Failure{failures::overflow};
        bytes.append(buffer, static_cast<size_t>(n));
    }
}
