/*
 * Turns the names on a command line into paths, reads record files and writes output files. For
 * reading, FindRecordFile checks the extension and that the file exists, and its result goes to
 * OpenRecordFile or ReadAllRecords. For writing, a command has to call RefuseRecordFileName
 * itself, since WriteOutputFile does not look at the extension. A wrong name or a file too large
 * ends in a CommandError; a missing file stays a Failure.
 */
#include "cli/command_files.h"

#include <sys/stat.h>
#include <algorithm>

#include "cli/command_errors.h"
#include "console/failure.h"
#include "console/text.h"
#include "disk/file_names.h"
#include "disk/replace_file.h"

bool EndsWith(std::string_view name, std::string_view extension) {
    // The size is tested first because substr would otherwise get a wrapped, huge position and
    // throw.
    return name.size() >= extension.size() &&
           EqualsIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

std::optional<FileKind> RecordKind(std::string_view name) {
    for (FileKind kind : fileKinds)
        if (EndsWith(name, KindInfo(kind).extension)) return kind;
    return std::nullopt;
}

std::filesystem::path Located(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path path(name);
    return path.is_relative() ? folder / path : path;
}

std::filesystem::path LocatedRecordFile(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path path = Located(folder, name);
    return FilePath(path.parent_path(), path.filename().string());
}

NamedRecordFile FindRecordFile(const std::filesystem::path& folder, const std::string& name,
                               std::string_view extension) {
    // The comparison is exact, so callers pass the extension in lower case; anything but these two
    // is called a wheel file in the message.
    const char* kind = extension == ".dmg" ? "game" : extension == ".dmb" ? "bet" : "wheel";
    if (!EndsWith(name, extension))
        throw CommandError{name + ": the name of a " + kind + " file ends in " + std::string(extension)};
    const std::filesystem::path path = LocatedRecordFile(folder, name);
    struct stat info;
    // Has to come before OpenRecordFile, which would create the missing file.
    if (::stat(path.c_str(), &info) != 0) throw Failure{failures::fileNotFound, path};
    return {path.parent_path(), path.filename().string()};
}

RecordFile OpenRecordFile(const NamedRecordFile& file) { return OpenRecordFile(file.folder, file.name); }

std::vector<Record> ReadAllRecords(const NamedRecordFile& file) {
    RecordFile opened = OpenRecordFile(file);
    std::vector<Record> records = opened.ReadRecords(1, opened.recordCount());
    opened.Close();
    return records;
}

std::string ReadBounded(const std::string& name, const std::string& tooLarge,
                        const std::function<std::string()>& step) {
    try {
        return step();
    } catch (const Failure& failure) {
        // Only an overflow is reworded; other failures go on to the caller unchanged.
        if (failure.number != failures::overflow) throw;
        throw CommandError{name + ": " + tooLarge};
    }
}

// Filled in at program start, so initializers of globals in other source files must not rely on
// it.
const std::string tooManyRecords =
    "more than " + std::to_string(maxRecordCount) + " records, the most a record file holds; not read";

std::vector<Record> DecodedRecords(std::string_view bytes) {
    // The division rounds down: two records and five more bytes give two records.
    std::vector<Record> records(bytes.size() / recordSize);
    for (size_t i = 0; i < records.size(); ++i) {
        RecordBytes raw;
        std::copy_n(bytes.data() + i * recordSize, recordSize, raw.begin());
        records[i] = DecodeRecord(raw);
    }
    return records;
}

void RemoveStaleWorkFilesBeside(const std::filesystem::path& path) {
    // A bare name such as "wins.csv" has an empty parent path, which stands for the current
    // folder.
    RemoveStaleWorkFiles(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
}

void RefuseRecordFileName(const std::string& name, std::string_view what) {
    // Judged by the name alone, whether or not such a file exists.
    if (RecordKind(name))
        throw CommandError{name + ": will not write " + std::string(what) + " over a game, bet or wheel file"};
}

void WriteOutputFile(const std::filesystem::path& folder, const std::string& name, const FilePiece& content) {
    const std::filesystem::path path = Located(folder, name);
    RemoveStaleWorkFilesBeside(path);
    // A file another command gave the name while this one wrote is replaced in turn (under its
    // lock now): the last to finish wins.
    for (int attempt = 0;; ++attempt) {
        // Up to eleven tries, and only for a name that was taken meanwhile. Each try passes
        // content again, so it must be able to give the same bytes more than once.
        try {
            ReplaceFile(path, std::span<const FilePiece>(&content, 1));
            return;
        } catch (const Failure& failure) {
            if (failure.number != failures::fileAlreadyExists || attempt == 10) throw;
        }
    }
}
