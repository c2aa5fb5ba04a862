#include "records/record_edits.h"

#include <optional>
#include <system_error>

#include "console/failure.h"
#include "records/draw_labels.h"
#include "records/record_file.h"

namespace {
std::int64_t OffsetOf(std::int64_t record) { return (record - 1) * recordSize; }

// Insert and delete work on a file that is there.
void CheckHeld(const FileLock& lock) {
    if (!lock.holdsFile()) throw Failure{failures::fileNotFound, lock.path()};
}

// The draw labels of the file before a change; none when it keeps none.
std::optional<DrawLabels> LabelsBefore(const FileLock& lock) {
    std::error_code error;
    if (!std::filesystem::exists(DrawLabelsPath(lock.path()), error)) return std::nullopt;
    return ReadDrawLabels(lock.path());
}

// After the change the labels follow their records: newRecord's label is that of the record
// oldOf gives it (0 for a record that is new or was changed). The records are written by then,
// so a failure here loses labels, which never sit beside the wrong drawing, and is not the
// change's failure.
void MoveLabels(const FileLock& lock, const std::optional<DrawLabels>& before,
                const std::function<std::int32_t(std::int32_t)>& oldOf) {
    if (!before) return;
    try {
        RelabelGameFile(lock.path(), [&](std::int32_t n) { return before->At(oldOf(n)); });
    } catch (const Failure&) {}
}
}  // namespace

std::int32_t RecordCountOf(const FileLock& lock) {
    // The division drops a partial record at the end. A count above the limit comes back as
    // 1,000,000, which still fails CheckRecordCount.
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
    // An appended record takes no label, and the labels before it stay as they are.
    std::optional<DrawLabels> before = n <= count ? LabelsBefore(lock) : std::nullopt;
    // The name stands for the locked file while the lock is held (a missing one is made).
    RecordFile file = RecordFile::Open(lock.path());
    // A record written back as it was keeps its label: its bytes, and every digest, stay.
    if (before && EncodeRecord(file.ReadRecord(n)) == EncodeRecord(record)) before.reset();
    file.WriteRecord(n, record);
    file.Close();
    MoveLabels(lock, before, [n](std::int32_t m) { return m == n ? 0 : m; });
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
    const std::optional<DrawLabels> before = LabelsBefore(lock);
    ReplaceFile(lock, pieces, fault);
    MoveLabels(lock, before, [k](std::int32_t n) { return n < k ? n : n == k ? 0 : n - 1; });
}

void DeleteRecords(const FileLock& lock, std::int32_t first, std::int32_t last, const ReplaceFault& fault) {
    CheckHeld(lock);
    if (first < 1 || last < first || last > RecordCountOf(lock)) throw Failure{failures::badRecordNumber, lock.path()};
    const FilePiece pieces[] = {
        {0, OffsetOf(first), {}},
        {OffsetOf(static_cast<std::int64_t>(last) + 1), FilePiece::toEnd, {}},
    };
    const std::optional<DrawLabels> before = LabelsBefore(lock);
    ReplaceFile(lock, pieces, fault);
    const std::int32_t removed = last - first + 1;
    MoveLabels(lock, before, [first, removed](std::int32_t n) { return n < first ? n : n + removed; });
}
