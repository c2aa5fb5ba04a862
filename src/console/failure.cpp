/*
 * Turns operating system errors into the program's own failure numbers, and those numbers into the
 * text shown to the user. An errno value passes through the switch to become a number, travels
 * inside a thrown Failure with its path, and is looked up in the message table only when someone
 * asks for the text. No state is kept between calls.
 */
#include "console/failure.h"

#include <cerrno>
#include <utility>

int FailureFromErrno(int err) {
    switch (err) {
        case ENOENT: return failures::fileNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return failures::permissionDenied;
        // A used-up quota or a file over the size limit counts as a full disk too, even if the
        // disk has room.
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return failures::diskFull;
        case EMFILE:
        case ENFILE: return failures::tooManyFiles;
        case EIO: return failures::deviceIoError;
        // Only a path component that is not a directory lands here; a missing directory gives
        // ENOENT, and so fileNotFound.
        case ENOTDIR: return failures::pathNotFound;
        case EXDEV: return failures::renameAcrossDisks;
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
        // Takes every value not listed, 0 included.
        default: return failures::internalError;
    }
}

// The caller passes the errno value, so it must save it before other calls can overwrite it.
// ENOENT with "a.txt" throws number 53 and file "a.txt".
void ThrowErrno(int err, const std::filesystem::path& file) { throw Failure{FailureFromErrno(err), file}; }

std::string_view FailureMessage(int number) {
    // Static, and the views point at string literals, so a returned message stays valid after the
    // call.
    static constexpr std::pair<int, std::string_view> table[] = {
        {3, "Return Without Gosub"},
        {failures::illegalFunctionCall, "Illegal Function Call"},
        {failures::overflow, "Overflow"},
        {failures::outOfMemory, "Out Of Memory"},
        {failures::subscriptOutOfRange, "Subscript Out Of Range"},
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
        {failures::internalError, "Internal Error"},
        {failures::badFileNameOrNumber, "Bad File Name Or Number"},
        {failures::fileNotFound, "File Not Found"},
        {54, "Bad File Mode"},
        {55, "File Already Open"},
        {56, "FIELD Statement Active"},
        {failures::deviceIoError, "Device I/O Error"},
        {failures::fileAlreadyExists, "File Already Exists"},
        {59, "Bad Record Length"},
        {failures::diskFull, "Disk Full"},
        {failures::inputPastEnd, "Input Past End Of File"},
        {failures::badRecordNumber, "Bad Record Number"},
        {failures::badFileName, "Bad File Name"},
        {failures::tooManyFiles, "Too Many Files"},
        {68, "Device Unavailable"},
        {69, "Communication-Buffer Overflow"},
        {failures::permissionDenied, "Permission Denied"},
        {71, "Disk Not Ready"},
        {72, "Disk Media Error"},
        {73, "Advanced Feature Unavailable"},
        {failures::renameAcrossDisks, "Rename Across Disks"},
        {failures::pathFileAccessError, "Path/File Access Error"},
        {failures::pathNotFound, "Path Not Found"},
    };
    // The first match wins, so a number entered twice would show its earlier message.
    for (const auto& [n, message] : table)
        if (n == number) return message;
    // This view's data() is null: test it with empty().
    return {};
}
