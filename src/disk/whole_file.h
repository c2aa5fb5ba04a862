// A whole file read into memory, for texts and record files read in one piece.
#pragma once
#include <filesystem>
#include <string>

// anyReadable also takes a pipe, read as it arrives (a download); regularOnly opens without
// waiting and fails with pathFileAccessError on anything but a regular file, so a pipe or
// device under the name fails at once instead of hanging. A folder always fails so.
enum class FileSort { anyReadable, regularOnly };

// The file's bytes; throws the platform's failures.
std::string ReadWholeFile(const std::filesystem::path& path, FileSort sort);
