// The program's data files on disk: opening one with the rules every file command keeps (a
// missing file is created, a link out of the folder is read but never written), and deleting
// and renaming whole files.
#pragma once
#include <cstdint>
#include <filesystem>

#include "disk/file_descriptor.h"

// Every data file is a run of records of this many bytes, numbered from 1, with no header.
constexpr int recordSize = 13;

// True when path is a symbolic link whose file lies outside the folder path is in (or cannot
// be resolved): it is read through, never written.
bool LinksOutOfFolder(const std::filesystem::path& path);

struct OpenedFile {
    FileDescriptor fd;
    std::int64_t length = 0;  // bytes, when opened
};

// Opens for reading and writing (reading only when the file is write-protected); a missing
// file is created empty, and failure 70 when its folder is write-protected. Something that
// is not a regular file is failure 75, without blocking on a pipe. A link out of the folder
// opens for reading only.
OpenedFile OpenDataFile(const std::filesystem::path& path);

// Whole files, with the failures of the table (53 for a missing file, 58 onto an existing name).
// Deleting a link out of the folder is refused with 70, as every write through it is.
void DeleteFile(const std::filesystem::path& path);
void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
