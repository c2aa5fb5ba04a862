// A file of 13-byte records numbered from 1, with no header. Bytes after the last whole record
// are never read and stay behind the records through every write.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "disk/data_file.h"
#include "disk/file_lock.h"
#include "records/record.h"

class RecordFile {
public:
    // Opens for reading and writing (reading only when the file is write-protected); a missing
    // file is created empty, and failure 70 when its folder is write-protected. Something that
    // is not a regular file is failure 75, without blocking on a pipe. A link out of the folder
    // opens for reading only, and writes through it are failure 70.
    static RecordFile Open(const std::filesystem::path& path);
    RecordFile(RecordFile&& other) noexcept = default;
    RecordFile& operator=(RecordFile&&) = delete;

    std::int32_t recordCount() const;
    std::int64_t byteLength() const { return length; }
    // The path it was opened by, which its failures name.
    const std::filesystem::path& path() const { return name; }
    // The file as it is now, for a later change to be checked against (disk/file_lock.h).
    FileStamp Stamp() const { return StampOf(fd.get(), name); }
    // 1 <= n <= recordCount; 0 or less is failure 63, past the end failure 62.
    Record ReadRecord(std::int32_t n);
    // Records first..last in one read.
    std::vector<Record> ReadRecords(std::int32_t first, std::int32_t last);
    // visit(n, record) for records n = first..last in order, read a block at a time, so a long
    // range needs no vector of all its records; the same failures as ReadRecords.
    void ForEachRecord(std::int32_t first, std::int32_t last,
                       const std::function<void(std::int32_t, const Record&)>& visit);
    // The bytes of count whole records from record first on into bytes (count x 13 of them),
    // undecoded; the same failures as ReadRecords.
    void ReadRecordBytes(std::int32_t first, std::int32_t count, char* bytes);
    // 1 <= n <= recordCount + 1; n = recordCount + 1 appends. The delete mark is stored as 0.
    void WriteRecord(std::int32_t n, const Record& record);
    // Closes now and reports a failing close; the destructor closes quietly.
    void Close() { fd.Close(name); }

private:
    RecordFile(FileDescriptor fd, std::int64_t length, std::filesystem::path name)
        : fd(std::move(fd)), length(length), name(std::move(name)) {}
    void ReadAt(std::int64_t offset, char* data, size_t size);
    void WriteAt(std::int64_t offset, const char* data, size_t size);

    FileDescriptor fd;
    std::int64_t length;
    std::filesystem::path name;
};

// The most records a command works on: record numbers show as six digits.
constexpr std::int32_t maxRecordCount = 999'999;
// The longest file of no more records: a partial record may follow the last.
constexpr std::int64_t maxRecordBytes = (std::int64_t{maxRecordCount} + 1) * recordSize - 1;

// Opens name in folder, resolved and checked as a plain name (disk/file_names.h). A file of
// more than maxRecordCount records is failure 6 (Overflow), before anything is changed.
RecordFile OpenRecordFile(const std::filesystem::path& folder, std::string_view name);

// The shape in record 1 of a wheel file (all 0 when the file is empty).
WheelShape ReadWheelShape(RecordFile& file);
