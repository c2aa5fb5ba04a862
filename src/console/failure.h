// The one failure type: it carries the number that picks the message shown by the error report,
// and the file it concerns where the one who raised or passed it on knew which.
#pragma once
#include <string>
#include <string_view>
#include <utility>

struct Failure {
    int number;
    // The file as the user named it; empty when no file was named.
    std::string file = {};
};

// Every failure number the program raises, by name; FailureMessage holds the message of each.
namespace failures {
constexpr int illegalFunctionCall = 5;
constexpr int overflow = 6;
constexpr int outOfMemory = 7;
constexpr int subscriptOutOfRange = 9;
constexpr int internalError = 51;
constexpr int badFileNameOrNumber = 52;
constexpr int fileNotFound = 53;
constexpr int fileAlreadyOpen = 55;
constexpr int deviceIoError = 57;
constexpr int fileAlreadyExists = 58;
constexpr int diskFull = 61;
constexpr int inputPastEnd = 62;
constexpr int badRecordNumber = 63;
constexpr int badFileName = 64;
constexpr int tooManyFiles = 67;
constexpr int permissionDenied = 70;
constexpr int renameAcrossDisks = 74;
constexpr int pathFileAccessError = 75;
constexpr int pathNotFound = 76;
}  // namespace failures

// The failure number for an errno value; the only place that maps errno.
int FailureFromErrno(int err);

[[noreturn]] void ThrowErrno(int err);

// The table's message ("File Not Found" for 53), or "" for a number outside the table.
std::string_view FailureMessage(int number);

// step's result; a Failure it throws that names no file yet leaves naming file.
template <typename Step>
decltype(auto) ConcerningFile(std::string_view file, Step&& step) {
    try {
        return std::forward<Step>(step)();
    } catch (Failure& failure) {
        if (failure.file.empty()) failure.file = file;
        throw;
    }
}
