// A whole file read into memory, for texts and record files read in one piece, or handed over
// piece by piece to a reader that need not hold it all; never more than a bound: a file of any
// size is refused before it fills the memory or runs on for ever.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "disk/file_descriptor.h"

// The file's bytes. One larger than maxBytes is failure 6 (Overflow) before anything is read.
// Anything but a regular file (a pipe, a device, a folder) is failure 75 at once, without
// waiting on a pipe. Throws the platform's failures.
std::string ReadWholeFile(const std::filesystem::path& path, std::int64_t maxBytes);

// What fd gives from where it stands to its end: standard input, which may be a pipe, read as
// it arrives. Failure 6 as soon as more than maxBytes have come (for a regular file, before
// anything is read). file names fd in the failures.
std::string ReadWholeStream(int fd, const std::filesystem::path& file, std::int64_t maxBytes);

// The file opened to be read; anything but a regular file is failure 75.
FileDescriptor OpenRegularFile(const std::filesystem::path& path);

// The same bytes in pieces of up to 64 KiB as they are read, each given to take in turn, under
// the same bound and failures.
using TakePiece = std::function<void(std::string_view piece)>;
void ReadFileInPieces(const std::filesystem::path& path, std::int64_t maxBytes, const TakePiece& take);
void ReadStreamInPieces(int fd, const std::filesystem::path& file, std::int64_t maxBytes, const TakePiece& take);
