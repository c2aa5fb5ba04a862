#include "records/record_edits.h"

#include "console/failure.h"
#include "records/record_file.h"

namespace {
std::int64_t OffsetOf(std::int64_t record) { return (record - 1) * recordSize; }

// Insert and delete work on a file that is there.
void CheckHeld(const FileLock& lock) {
    if (!lock.holdsFile()) throw Failure{failures::fileNotFound, lock.path()};
}
}  // namespace

std::int32_t RecordCountOf(const FileLock& lock) {
    const std::int64_t count = lock.size() / recordSize;
    return count > maxRecordCount ? maxRecordCount + 1 : static_cast<std::int32_t>(count);
}

void CheckRecordCount(std::int64_t count) {
    if (count > maxRecordCount) throw Failure{failures::overflow};
}

void WriteRecordAt(const FileLock& lock, std::int32_t n, const Record& record) {
    const std::int32_t count = RecordCountOf(lock);
    CheckRecordCount(count);
    if (n < 1 || n > count + 1) throw Failure{failures::badRecordNumber, lock.path()};
    if (n == count + 1) CheckRecordCount(std::int64_t{count} + 1);
    // The name stands for the locked file while the lock is held (a missing one is made).
    RecordFile file = RecordFile::Open(lock.path());
    file.WriteRecord(n, record);
    file.Close();
}

void AppendRecord(const FileLock& lock, const Record& record) { WriteRecordAt(lock, RecordCountOf(lock) + 1, record); }

void InsertRecord(const FileLock& lock, std::int32_t k, const Record& record, const ReplaceFault& fault) {
    CheckHeld(lock);
    const std::int32_t count = RecordCountOf(lock);
    if (k < 1 || k > std::int64_t{count} + 1) throw Failure{failures::badRecordNumber, lock.path()};
    CheckRecordCount(std::int64_t{count} + 1);
    RecordBytes bytes = EncodeRecord(record);
    const FilePiece pieces[] = {
        {0, OffsetOf(k), {}},
        {0, 0, std::string(bytes.begin(), bytes.end())},
        {OffsetOf(k), FilePiece::toEnd, {}},
    };
    ReplaceFile(lock, pieces, fault);
}

void DeleteRecords(const FileLock& lock, std::int32_t first, std::int32_t last, const ReplaceFault& fault) {
    CheckHeld(lock);
    if (first < 1 || last < first || last > RecordCountOf(lock)) throw Failure{failures::badRecordNumber, lock.path()};
    const FilePiece pieces[] = {
        {0, OffsetOf(first), {}},
        {OffsetOf(static_cast<std::int64_t>(last) + 1), FilePiece::toEnd, {}},
    };
    ReplaceFile(lock, pieces, fault);
}
