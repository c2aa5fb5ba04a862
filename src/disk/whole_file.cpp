#include "disk/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "console/failure.h"
#include "disk/file_descriptor.h"

std::string ReadWholeFile(const std::filesystem::path& path, FileSort sort) {
    const int wait = sort == FileSort::regularOnly ? O_NONBLOCK : 0;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | wait));
    if (!file.valid()) ThrowErrno(errno);
    const int fd = file.get();
    struct stat info;
    if (::fstat(fd, &info) != 0) ThrowErrno(errno);
    if (S_ISDIR(info.st_mode) || (sort == FileSort::regularOnly && !S_ISREG(info.st_mode)))
        throw Failure{failures::pathFileAccessError};
    std::string bytes;
    if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}
