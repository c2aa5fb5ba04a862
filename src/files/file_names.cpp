/*
 * Checks that a typed name is a plain one before it is looked up on disk or joined to the folder.
 */
#include "files/file_names.h"

#include "console/failure.h"
#include "console/name_on_disk.h"

void CheckPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") throw Failure{failures::badFileName};
    for (char ch : name) {
        // Without the cast, bytes above 127 would be negative where char is signed and be refused
        // as control codes.
        unsigned char code = static_cast<unsigned char>(ch);
        if (ch == '/' || code < 32 || code == 127) throw Failure{failures::badFileName};
    }
    if (name.size() > 255) throw Failure{failures::badFileName};
}

std::string ResolveName(const std::filesystem::path& folder, std::string_view name) {
    CheckPlainName(name);
    return NameOnDisk(folder, name);
}

std::filesystem::path FilePath(const std::filesystem::path& folder, std::string_view name) {
    return folder / ResolveName(folder, name);
}
