// Changes of a record file, each made under the file's lock (disk/file_lock.h), which the
// caller takes before the read its change is based on and holds to the end. Insert and delete
// replace the whole file, so a crash at any moment leaves either all the old records or all the
// new ones. No change makes a file of more than maxRecordCount records: that is failure 6
// (Overflow) before anything is written.
#pragma once
#include <cstdint>
#include <filesystem>

#include "disk/file_lock.h"
#include "disk/replace_file.h"
#include "records/record.h"

// The whole records of the file as it is under the lock.
std::int32_t RecordCountOf(const FileLock& lock);
// Failure 6 when a file of count records cannot be written.
void CheckRecordCount(std::int64_t count);

// Record n in place (1 <= n <= count + 1, else failure 63; n = count + 1 appends).
void WriteRecordAt(const FileLock& lock, std::int32_t n, const Record& record);
void AppendRecord(const FileLock& lock, const Record& record);
// Record k becomes record and the records from k on move one place up (1 <= k <= count + 1,
// else failure 63). Bytes behind the last whole record stay at the end.
void InsertRecord(const FileLock& lock, std::int32_t k, const Record& record, const ReplaceFault& fault = {});
// Removes records first..last (1 <= first <= last <= count, else failure 63); the later
// records and any bytes behind the last whole record move down.
void DeleteRecords(const FileLock& lock, std::int32_t first, std::int32_t last, const ReplaceFault& fault = {});
