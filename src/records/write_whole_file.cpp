#include "records/write_whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "records/record_file.h"
#include "records/replace_file.h"

namespace {
// Removes the empty file made for the replacement unless the replacement went through.
struct PlaceholderGuard {
    const std::filesystem::path* path = nullptr;
    ~PlaceholderGuard() {
        if (path) ::unlink(path->c_str());
    }
};
}  // namespace

void WriteWholeFile(const std::filesystem::path& path, const std::string& bytes) {
    PlaceholderGuard guard;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
        RecordFile::Open(path).Close();
        guard.path = &path;
    }
    const FilePiece pieces[] = {{0, 0, bytes}};
    ReplaceFile(path, pieces);
    guard.path = nullptr;
}
