// The one failure type: it carries the number that picks the message shown by the error report.
#pragma once
#include <string_view>

struct Failure {
    int number;
};

// Failure numbers the platform layers raise most often.
namespace failures {
constexpr int illegalFunctionCall = 5;
constexpr int overflow = 6;
constexpr int outOfMemory = 7;
constexpr int internalError = 51;
constexpr int fileNotFound = 53;
constexpr int fileAlreadyOpen = 55;
constexpr int deviceIoError = 57;
constexpr int fileAlreadyExists = 58;
constexpr int diskFull = 61;
constexpr int badFileName = 64;
constexpr int tooManyFiles = 67;
constexpr int permissionDenied = 70;
constexpr int pathFileAccessError = 75;
constexpr int pathNotFound = 76;
}  // namespace failures

// The failure number for an errno value; the only place that maps errno.
int FailureFromErrno(int err);

[[noreturn]] void ThrowErrno(int err);

// The table's message ("File Not Found" for 53), or "" for a number outside the table.
std::string_view FailureMessage(int number);
