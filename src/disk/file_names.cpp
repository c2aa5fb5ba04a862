/*
 * Refuses a bad name before the folder is searched for it, so "../x" fails without a disk lookup.
 */
#include "disk/file_names.h"

#include "console/failure.h"
#include "disk/name_on_disk.h"

bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char ch : name) {
        // Unsigned first: where char is signed, a code page 437 letter such as 0x81 would be -127
        // and count as below 32.
        unsigned char code = static_cast<unsigned char>(ch);
        if (ch == '/' || code < 32 || code == 127) return false;
    }
    return true;
}

void CheckPlainName(std::string_view name) {
    if (!IsPlainName(name)) throw Failure{failures::badFileName, name};
}

std::string ResolveName(const std::filesystem::path& folder, std::string_view name) {
    if (!IsPlainName(name)) throw Failure{failures::badFileName, folder / name};
    return NameOnDisk(folder, name);
}

std::filesystem::path FilePath(const std::filesystem::path& folder, std::string_view name) {
    return folder / ResolveName(folder, name);
}
