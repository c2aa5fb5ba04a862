// The files a command line names: taken from the folder when relative, record files matched
// without regard to case as the full-screen program matches them, and opened only when they
// are there, since opening a record file creates a missing one.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "cli/command_errors.h"
#include "records/record_file.h"

bool EndsWith(std::string_view name, std::string_view extension);

std::filesystem::path Located(const std::filesystem::path& folder, const std::string& name);

// Located, with the file name as it is on disk; a failure names the file.
std::filesystem::path LocatedRecordFile(const std::filesystem::path& folder, const std::string& name);

// The existing record file name with the extension (".dmg", ".dmb"), for reading: another
// extension is a CommandError, a missing file failure 53, each naming the file.
struct NamedRecordFile {
    std::filesystem::path folder;  // where it is
    std::string name;              // as it is on disk there
};
NamedRecordFile FindRecordFile(const std::filesystem::path& folder, const std::string& name,
                               std::string_view extension);
RecordFile OpenRecordFile(const NamedRecordFile& file);
