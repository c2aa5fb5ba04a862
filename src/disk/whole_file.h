// A whole file read into memory, for texts and record files read in one piece, never more
// than a bound: a file of any size is refused before it fills the memory.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// The file's bytes. One larger than maxBytes is failure 6 (Overflow) before anything is read.
// Anything but a regular file (a pipe, a device, a folder) is failure 75 at once, without
// waiting on a pipe. Throws the platform's failures.
std::string ReadWholeFile(const std::filesystem::path& path, std::int64_t maxBytes);

// What fd gives from where it stands to its end: standard input, which may be a pipe, read as
// it arrives. Failure 6 as soon as more than maxBytes have come (for a regular file, before
// anything is read).
std::string ReadWholeStream(int fd, std::int64_t maxBytes);
