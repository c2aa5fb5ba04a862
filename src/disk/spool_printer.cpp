/*
 * Appends the bytes to the spool file, which each send opens, creating it if missing, and closes
 * again, so no descriptor stays open between printouts.
 */
#include "disk/spool_printer.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "console/failure.h"
#include "disk/file_descriptor.h"

SpoolPrinter::SpoolPrinter(std::filesystem::path folder) : path(std::move(folder) / "printer.txt") {}

void SpoolPrinter::Send(std::string_view bytes) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644));
    if (!fd.valid()) ThrowErrno(errno, path);
    while (!bytes.empty()) {
        ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, path);
        }
        // write may take fewer bytes than asked; the rest goes round again.
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    fd.Close(path);
}
