#include "disk/name_on_disk.h"

#include <dirent.h>
#include <sys/stat.h>
#include <memory>

#include "console/text.h"

std::string NameOnDisk(const std::filesystem::path& folder, std::string_view name) {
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
