// A range of records as the range prompts ask for it.
#pragma once
#include <cstdint>

// Records first to last, both counted from 1 and both included.
struct RecordRange {
    std::int32_t first = 1;
    std::int32_t last = 0;

    std::int32_t size() const { return last - first + 1; }
    bool operator==(const RecordRange&) const = default;
};
