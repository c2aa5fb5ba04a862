#include "disk/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "console/failure.h"
#include "disk/file_descriptor.h"

namespace {
// The file opened for reading, after the checks its sort asks for.
FileDescriptor OpenToRead(const std::filesystem::path& path, FileSort sort, struct stat& info) {
    const int wait = sort == FileSort::regularOnly ? O_NONBLOCK : 0;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | wait));
    if (!file.valid()) ThrowErrno(errno);
    if (::fstat(file.get(), &info) != 0) ThrowErrno(errno);
    if (S_ISDIR(info.st_mode) || (sort == FileSort::regularOnly && !S_ISREG(info.st_mode)))
        throw Failure{failures::pathFileAccessError};
    return file;
}

template <typename Take>
void ReadPieces(int fd, Take take) {
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        if (n == 0) return;
        take(std::string_view(buffer, static_cast<size_t>(n)));
    }
}
}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path, FileSort sort) {
    struct stat info;
    FileDescriptor file = OpenToRead(path, sort, info);
    std::string bytes;
    if (S_ISREG(info.st_mode)) bytes.reserve(static_cast<size_t>(info.st_size));
    ReadPieces(file.get(), [&](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

void ReadFileInPieces(const std::filesystem::path& path, FileSort sort,
                      const std::function<void(std::string_view piece)>& take) {
    struct stat info;
    FileDescriptor file = OpenToRead(path, sort, info);
    ReadPieces(file.get(), take);
}
