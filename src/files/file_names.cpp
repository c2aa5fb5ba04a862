#include "files/file_names.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

#include "console/failure.h"

void CheckPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") throw Failure{failures::badFileName};
    for (char ch : name) {
        unsigned char code = static_cast<unsigned char>(ch);
        if (ch == '/' || code < 32 || code == 127) throw Failure{failures::badFileName};
    }
    if (name.size() > 255) throw Failure{failures::badFileName};
}

std::string ResolveName(const std::filesystem::path& folder, std::string_view name) {
    CheckPlainName(name);
    std::string exact(name);
    struct stat info;
    if (::lstat((folder / exact).c_str(), &info) == 0) return exact;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return exact;
    std::string found;
    while (dirent* entry = ::readdir(dir.get())) {
        std::string_view candidate = entry->d_name;
        // Of several case variants, take the first by byte order, so the choice is stable.
        if (EqualsIgnoringCase(candidate, name) && (found.empty() || candidate < found)) found = candidate;
    }
    return found.empty() ? exact : found;
}

std::filesystem::path FilePath(const std::filesystem::path& folder, std::string_view name) {
    return folder / ResolveName(folder, name);
}
