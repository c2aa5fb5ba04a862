// Inserting and deleting records by replacing the whole file, so a crash at any moment
// leaves either all the old records or all the new ones.
#pragma once
#include <cstdint>
#include <filesystem>

#include "disk/replace_file.h"
#include "records/record.h"

// Record k becomes record and the records from k on move one place up (1 <= k <= count + 1,
// else failure 63). Bytes behind the last whole record stay at the end.
void InsertRecord(const std::filesystem::path& path, std::int32_t k, const Record& record,
                  const ReplaceFault& fault = {});
// Removes records first..last (1 <= first <= last <= count, else failure 63); the later
// records and any bytes behind the last whole record move down.
void DeleteRecords(const std::filesystem::path& path, std::int32_t first, std::int32_t last,
                   const ReplaceFault& fault = {});
