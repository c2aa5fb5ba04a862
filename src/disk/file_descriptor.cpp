/*
 * Hands a descriptor from owner to owner, with -1 marking an owner that holds none.
 */
#include "disk/file_descriptor.h"

#include <unistd.h>
#include <cerrno>

#include "console/failure.h"

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd >= 0) ::close(fd);
}

void FileDescriptor::Close(const std::filesystem::path& file) {
    // Emptied before the close, so the destructor cannot close the same number again after a
    // throw.
    int closing = std::exchange(fd, -1);
    if (closing >= 0 && ::close(closing) != 0) ThrowErrno(errno, file);
}
