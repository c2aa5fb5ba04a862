/*
 * Collects the names in a folder that match a wildcard pattern, sorted without regard to case and
 * cut to a limit. The whole folder is read and filtered first, and the cut comes after the sort,
 * so the limit keeps the first names in order and not the first ones the system happened to
 * return.
 */
#include "files/find_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "console/failure.h"
#include "console/text.h"
#include "disk/file_names.h"

namespace {
bool LessIgnoringCase(const std::string& a, const std::string& b) {
    auto lowerLess = [](char x, char y) {
        // Compared as unsigned, so bytes above 127 in UTF-8 names sort after ASCII.
        return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess)) return false;
    return a < b;  // case variants of one name keep a fixed order
}
}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*") return true;
    // Greedy match with one step back to the last star: linear in practice, no recursion.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; starP and starN remember where to resume if that
            // fails.
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]))) {
            ++n;
            ++p;
        } else if (starP != std::string_view::npos) {
            // The last star takes one more character and the rest is tried again. For "abcb"
            // against "a*b", the first b matches too early, so the star grows to "bc" and the
            // final b fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Anything left but stars needs a character the name no longer has: "ab?" does not match "ab".
    return p == pattern.size();
}

std::vector<std::string> FindFiles(const std::filesystem::path& folder, std::string_view pattern, int maxEntries,
                                   bool regularOnly) {
    // The folder is closed on every way out, also when an exception passes through.
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) ThrowErrno(errno, folder);
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir.get())) {
        std::string_view name = entry->d_name;
        if (name == "." || name == ".." || !MatchesPattern(name, pattern)) continue;
        if (regularOnly) {
            struct stat info;
            // Flag 0 follows links, so a link to a regular file counts and a dangling one is
            // skipped.
            if (!IsPlainName(name) || ::fstatat(::dirfd(dir.get()), entry->d_name, &info, 0) != 0 ||
                !S_ISREG(info.st_mode))
                continue;
        }
        // Copied now, because the next readdir may overwrite the entry that name points into.
        names.emplace_back(name);
    }
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    // Cast to size_t, a negative limit would become huge and cut nothing.
    if (maxEntries < 0) maxEntries = 0;
    if (names.size() > static_cast<size_t>(maxEntries)) names.resize(static_cast<size_t>(maxEntries));
    return names;
}
