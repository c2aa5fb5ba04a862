// The files a command line names: taken from the folder when relative, record files matched
// without regard to case as the full-screen program matches them, and opened only when they
// are there, since opening a record file creates a missing one.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_errors.h"
#include "disk/replace_file.h"
#include "files/file_kind.h"
#include "records/record_file.h"

bool EndsWith(std::string_view name, std::string_view extension);

// The kind of record file by the name's extension, in any case; nullopt for any other name.
std::optional<FileKind> RecordKind(std::string_view name);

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
// Every record of the file.
std::vector<Record> ReadAllRecords(const NamedRecordFile& file);

// The bytes step reads; a file past its bound (failure 6) is a CommandError saying tooLarge.
std::string ReadBounded(const std::string& name, const std::string& tooLarge, const std::function<std::string()>& step);
// The words of a record file too large to read.
extern const std::string tooManyRecords;

// The whole records of a record file's bytes; bytes behind the last one are left out.
std::vector<Record> DecodedRecords(std::string_view bytes);

// The work files a killed command left beside path, removed as the full-screen program does at
// its start.
void RemoveStaleWorkFilesBeside(const std::filesystem::path& path);

// A command's output file, name (relative to folder), gets content crash-safely, replacing
// whatever the name holds. A name of a record file is refused first, a CommandError saying
// what would have gone over it ("CSV"): a slip of the arguments must not put it in place of
// records.
void RefuseRecordFileName(const std::string& name, std::string_view what);
void WriteOutputFile(const std::filesystem::path& folder, const std::string& name, const FilePiece& content);
