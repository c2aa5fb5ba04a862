#include "records/record_edits.h"

#include <sys/stat.h>
#include <cerrno>

#include "console/failure.h"

namespace {
std::int64_t RecordCountOf(const std::filesystem::path& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) ThrowErrno(errno);
    return info.st_size / recordSize;
}

std::int64_t OffsetOf(std::int64_t record) { return (record - 1) * recordSize; }

}  // namespace

void InsertRecord(const std::filesystem::path& path, std::int32_t k, const Record& record, const ReplaceFault& fault) {
    if (k < 1 || k > RecordCountOf(path) + 1) throw Failure{failures::badRecordNumber};
    RecordBytes bytes = EncodeRecord(record);
    const FilePiece pieces[] = {
        {0, OffsetOf(k), {}},
        {0, 0, std::string(bytes.begin(), bytes.end())},
        {OffsetOf(k), FilePiece::toEnd, {}},
    };
    ReplaceFile(path, pieces, fault);
}

void DeleteRecords(const std::filesystem::path& path, std::int32_t first, std::int32_t last,
                   const ReplaceFault& fault) {
    if (first < 1 || last < first || last > RecordCountOf(path)) throw Failure{failures::badRecordNumber};
    const FilePiece pieces[] = {
        {0, OffsetOf(first), {}},
        {OffsetOf(static_cast<std::int64_t>(last) + 1), FilePiece::toEnd, {}},
    };
    ReplaceFile(path, pieces, fault);
}
