/*
 * Turns record numbers counted from 1 into byte offsets and moves whole records with positioned
 * reads and writes. Open takes the descriptor and the length once; the range checks rest on that
 * stored length, which only an append changes afterwards. The public methods check their record
 * numbers first and then go through ReadAt and WriteAt, which finish partial transfers and turn
 * system errors into a Failure naming the path.
 */
#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "console/failure.h"
#include "disk/file_names.h"

RecordFile RecordFile::Open(const std::filesystem::path& path) {
    OpenedFile opened = OpenDataFile(path);
    return RecordFile(std::move(opened.fd), opened.length, path);
}

// Counts whole records only: 40 bytes give 3, and the odd byte is left out. The cap keeps a very
// long file from wrapping to a negative count.
std::int32_t RecordFile::recordCount() const {
    std::int64_t count = length / recordSize;
    return count > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : static_cast<std::int32_t>(count);
}

// pread may deliver less than asked, so the loop goes on behind what came, and an EINTR repeats
// the same step. Zero bytes mean that the file ends too early, for instance because it was
// shortened after Open; that is a failure, never a short result.
void RecordFile::ReadAt(std::int64_t offset, char* data, size_t size) {
    if (!fd.valid()) throw Failure{failures::badFileNameOrNumber, name};
    while (size > 0) {
        ssize_t n = ::pread(fd.get(), data, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, name);
        }
        if (n == 0) throw Failure{failures::inputPastEnd, name};
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
}

void RecordFile::WriteAt(std::int64_t offset, const char* data, size_t size) {
    if (!fd.valid()) throw Failure{failures::badFileNameOrNumber, name};
    while (size > 0) {
        ssize_t n = ::pwrite(fd.get(), data, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A file opened read-only refuses writes with EBADF: it is write-protected.
            ThrowErrno(errno == EBADF ? EACCES : errno, name);
        }
        data += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
}

Record RecordFile::ReadRecord(std::int32_t n) {
    if (n < 1) throw Failure{failures::badRecordNumber, name};
    if (n > recordCount()) throw Failure{failures::inputPastEnd, name};
    RecordBytes bytes;
    ReadAt(static_cast<std::int64_t>(n - 1) * recordSize, bytes.data(), bytes.size());
    return DecodeRecord(bytes);
}

std::vector<Record> RecordFile::ReadRecords(std::int32_t first, std::int32_t last) {
    std::vector<Record> records;
    // Reserved only for a range that ForEachRecord takes: a bad one is its failure, not a huge allocation.
    if (first >= 1 && last >= first && last <= recordCount()) records.reserve(static_cast<size_t>(last - first + 1));
    ForEachRecord(first, last, [&](std::int32_t, const Record& record) { records.push_back(record); });
    return records;
}

// An empty range such as 1 to 0 passes both checks and visits nothing. Each block is read before
// its records are visited, so a write made by visit to a later record of the same block is not
// seen.
void RecordFile::ForEachRecord(std::int32_t first, std::int32_t last,
                               const std::function<void(std::int32_t, const Record&)>& visit) {
    if (first < 1) throw Failure{failures::badRecordNumber, name};
    if (last > recordCount()) throw Failure{failures::inputPastEnd, name};
    constexpr std::int32_t chunk = 4096;
    std::vector<char> buffer;
    // 64-bit steps, so the last chunk of a file near the 32-bit limit does not wrap.
    for (std::int64_t start = first; start <= last; start += chunk) {
        // The last block is cut to the range: records 1 to 5000 are read as 4096 and then 904.
        auto count = static_cast<std::int32_t>(std::min<std::int64_t>(chunk, last - start + 1));
        buffer.resize(static_cast<size_t>(count) * recordSize);
        ReadAt((start - 1) * recordSize, buffer.data(), buffer.size());
        for (std::int32_t i = 0; i < count; ++i) {
            RecordBytes bytes;
            std::copy_n(buffer.data() + static_cast<size_t>(i) * recordSize, recordSize, bytes.begin());
            visit(static_cast<std::int32_t>(start + i), DecodeRecord(bytes));
        }
    }
}

void RecordFile::ReadRecordBytes(std::int32_t first, std::int32_t count, char* bytes) {
    if (first < 1) throw Failure{failures::badRecordNumber, name};
    if (count <= 0) return;
    // Added in 64 bits, so a large first plus count cannot wrap and slip past the check.
    if (static_cast<std::int64_t>(first) + count - 1 > recordCount()) throw Failure{failures::inputPastEnd, name};
    ReadAt(static_cast<std::int64_t>(first - 1) * recordSize, bytes, static_cast<size_t>(count) * recordSize);
}

void RecordFile::WriteRecord(std::int32_t n, const Record& record) {
    std::int32_t count = recordCount();
    if (n < 1 || n > static_cast<std::int64_t>(count) + 1) throw Failure{failures::badRecordNumber, name};
    RecordBytes bytes = EncodeRecord(record);
    std::int64_t offset = static_cast<std::int64_t>(n - 1) * recordSize;
    if (n <= count) {
        WriteAt(offset, bytes.data(), bytes.size());
        return;
    }
    // Appending: the partial record behind the last one moves behind the new one.
    std::string data(bytes.begin(), bytes.end());
    // The tail is at most 12 bytes. In a file of 30 bytes record 3 goes to offset 26 and the tail
    // is 4 bytes, so 17 bytes are written and the length becomes 43.
    std::int64_t tail = length - offset;
    std::string old;
    if (tail > 0) {
        old.resize(static_cast<size_t>(tail));
        ReadAt(offset, old.data(), old.size());
        data += old;
    }
    try {
        WriteAt(offset, data.data(), data.size());
    } catch (const Failure&) {
        // Disk full or a size limit part way: back to the old length and the old trailing
        // bytes, which fit in the space they had, so no part of a record stays behind.
        (void)!::ftruncate(fd.get(), length);
        // The results of both restoring calls are dropped, so the caller gets the failure of the
        // write itself.
        if (!old.empty()) (void)!::pwrite(fd.get(), old.data(), old.size(), offset);
        throw;
    }
    // Set only after the whole write, so a failed append leaves recordCount as it was.
    length = offset + static_cast<std::int64_t>(data.size());
}

RecordFile OpenRecordFile(const std::filesystem::path& folder, std::string_view name) {
    RecordFile file = RecordFile::Open(FilePath(folder, name));
    // The cap in recordCount lies far above maxRecordCount, so a file too long for 32 bits is
    // refused here too.
    if (file.recordCount() > maxRecordCount) throw Failure{failures::overflow, file.path()};
    return file;
}

WheelShape ReadWheelShape(RecordFile& file) {
    if (file.recordCount() < 1) return {};
    return DecodeWheelShape(file.ReadRecord(1));
}
