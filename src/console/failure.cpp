#include "console/failure.h"

#include <cerrno>
#include <utility>

int FailureFromErrno(int err) {
    switch (err) {
        case ENOENT: return failures::fileNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return failures::permissionDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return failures::diskFull;
        case EMFILE:
        case ENFILE: return failures::tooManyFiles;
        case EIO: return failures::deviceIoError;
        case ENOTDIR: return failures::pathNotFound;
        case EXDEV: return 74;
        case EEXIST: return failures::fileAlreadyExists;
        case ENAMETOOLONG:
        case EILSEQ:  // a name the file system refuses for its encoding
        case EINVAL: return failures::badFileName;
        case EISDIR:
        case ENXIO:  // a device or socket with nothing behind it
        case ELOOP:  // links in a loop
        case ENODEV:
        case ETXTBSY: return failures::pathFileAccessError;
        case ENOMEM: return failures::outOfMemory;
        default: return failures::internalError;
    }
}

void ThrowErrno(int err) { throw Failure{FailureFromErrno(err)}; }

std::string_view FailureMessage(int number) {
    static constexpr std::pair<int, std::string_view> table[] = {
        {3, "Return Without Gosub"},
        {5, "Illegal Function Call"},
        {6, "Overflow"},
        {7, "Out Of Memory"},
        {9, "Subscript Out Of Range"},
        {11, "Division By Zero"},
        {14, "Out Of String Space"},
        {16, "String Formula Too Complex"},
        {19, "No RESUME"},
        {24, "Device Timeout"},
        {25, "Device Fault"},
        {27, "Out Of Paper"},
        {39, "CASE ELSE Expected"},
        {40, "Variable Required"},
        {50, "FIELD Overflow"},
        {51, "Internal Error"},
        {52, "Bad File Name Or Number"},
        {53, "File Not Found"},
        {54, "Bad File Mode"},
        {55, "File Already Open"},
        {56, "FIELD Statement Active"},
        {57, "Device I/O Error"},
        {58, "File Already Exists"},
        {59, "Bad Record Length"},
        {61, "Disk Full"},
        {62, "Input Past End Of File"},
        {63, "Bad Record Number"},
        {64, "Bad File Name"},
        {67, "Too Many Files"},
        {68, "Device Unavailable"},
        {69, "Communication-Buffer Overflow"},
        {70, "Permission Denied"},
        {71, "Disk Not Ready"},
        {72, "Disk Media Error"},
        {73, "Advanced Feature Unavailable"},
        {74, "Rename Across Disks"},
        {75, "Path/File Access Error"},
        {76, "Path Not Found"},
    };
    for (const auto& [n, message] : table)
        if (n == number) return message;
    return {};
}
