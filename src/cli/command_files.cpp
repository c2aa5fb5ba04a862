#include "cli/command_files.h"

#include <sys/stat.h>

#include "cli/command_errors.h"
#include "console/failure.h"
#include "console/text.h"
#include "disk/file_names.h"

bool EndsWith(std::string_view name, std::string_view extension) {
    return name.size() >= extension.size() &&
           EqualsIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

std::filesystem::path Located(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path path(name);
    return path.is_relative() ? folder / path : path;
}

std::filesystem::path LocatedRecordFile(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path path = Located(folder, name);
    return ConcerningFile(name, [&] { return FilePath(path.parent_path(), path.filename().string()); });
}

NamedRecordFile FindRecordFile(const std::filesystem::path& folder, const std::string& name,
                               std::string_view extension) {
    const char* kind = extension == ".dmg" ? "game" : extension == ".dmb" ? "bet" : "wheel";
    if (!EndsWith(name, extension))
        throw CommandError{name + ": the name of a " + kind + " file ends in " + std::string(extension)};
    const std::filesystem::path path = LocatedRecordFile(folder, name);
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) throw Failure{failures::fileNotFound, name};
    return {path.parent_path(), path.filename().string()};
}

RecordFile OpenRecordFile(const NamedRecordFile& file) { return OpenRecordFile(file.folder, file.name); }
