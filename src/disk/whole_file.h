// A whole file read into memory, for texts and record files read in one piece, or handed over
// piece by piece to a reader that need not hold it all.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// anyReadable also takes a pipe, read as it arrives (a download); regularOnly opens without
// waiting and fails with pathFileAccessError on anything but a regular file, so a pipe or
// device under the name fails at once instead of hanging. A folder always fails so.
enum class FileSort { anyReadable, regularOnly };

// The file's bytes; throws the platform's failures.
std::string ReadWholeFile(const std::filesystem::path& path, FileSort sort);

// The same bytes in pieces of up to 64 KiB as they are read, each given to take in turn.
void ReadFileInPieces(const std::filesystem::path& path, FileSort sort,
                      const std::function<void(std::string_view piece)>& take);
