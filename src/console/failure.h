// The one failure type: it carries the number that picks the message shown by the error report,
// and the file it concerns, named where it was raised.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

struct Failure {
    explicit Failure(int number, const std::filesystem::path& file = {}) : number(number), file(file.string()) {}
    int number;
    // The path it was raised with; empty when it concerns no file.
    std::string file;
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

// The failure for err, about file.
[[noreturn]] void ThrowErrno(int err, const std::filesystem::path& file);

// The table's message ("File Not Found" for 53), or "" for a number outside the table.
std::string_view FailureMessage(int number);
