/*
 * Decodes the stored characters of drawings into one array of values a position, either from
 * records in memory or straight from a file in blocks. Both ways use the same rule and fill all
 * four arrays alike, so one index means the same drawing in each.
 */
#include "analysis/position_history.h"

#include <algorithm>

#include "console/failure.h"
#include "records/record_file.h"
#include "ui/app.h"

namespace {
// Records are read in blocks of this many, so a long range never holds its raw bytes all at once.
constexpr std::int32_t loadBlock = 8192;

constexpr PositionValue PositionValueOf(char stored) {
    if (stored >= '0' && stored <= '9') return static_cast<PositionValue>(stored - '0');
    if (stored == noNumberMark) return noNumber;
    return 0;
}

// The value of every byte, so the loader decodes a position with one look-up.
constexpr std::array<PositionValue, 256> positionValues = [] {
    // Indexed by the unsigned byte, 0 to 255; a signed char could give a negative index.
    std::array<PositionValue, 256> values{};
    for (int b = 0; b < 256; ++b) values[static_cast<size_t>(b)] = PositionValueOf(static_cast<char>(b));
    return values;
}();
}  // namespace

PositionValue ReadPositionValue(char stored) { return PositionValueOf(stored); }

void AppendDrawings(PositionHistory& history, std::span<const Record> records) {
    for (int p = 0; p < positionCount; ++p) {
        auto& values = history.positions[static_cast<size_t>(p)];
        // Adds behind what is already there and leaves firstRecord alone.
        values.reserve(values.size() + records.size());
        for (const Record& record : records) values.push_back(ReadPositionValue(record.Position(p)));
    }
}

PositionHistory LoadPositionHistory(const std::filesystem::path& folder, std::string_view name, std::int32_t first,
                                    std::int32_t last) {
    RecordFile file = OpenRecordFile(folder, name);
    PositionHistory history;
    history.firstRecord = first;
    // A last below first is an empty range: it skips the checks and returns empty arrays.
    if (last >= first) {
        // Both ends are checked before the size is worked out, so a bad range allocates nothing.
        if (first < 1) throw Failure{failures::badRecordNumber, file.path()};
        if (last > file.recordCount()) throw Failure{failures::inputPastEnd, file.path()};
        const std::int32_t size = last - first + 1;
        for (auto& values : history.positions) values.resize(static_cast<size_t>(size));
        std::vector<char> block(static_cast<size_t>(std::min(size, loadBlock)) * recordSize);
        // The arrays already have their full size, so these pointers stay valid throughout the
        // loop.
        PositionValue* a = history.positions[0].data();
        PositionValue* b = history.positions[1].data();
        PositionValue* c = history.positions[2].data();
        PositionValue* d = history.positions[3].data();
        for (std::int32_t done = 0; done < size;) {
            // 10000 drawings are read as 8192 and then 1808.
            const std::int32_t count = std::min(loadBlock, size - done);
            file.ReadRecordBytes(first + done, count, block.data());
            // The four position characters follow the eight of the date.
            const auto* bytes = reinterpret_cast<const unsigned char*>(block.data()) + 8;
            for (std::int32_t i = 0; i < count; ++i, bytes += recordSize) {
                a[i] = positionValues[bytes[0]];
                b[i] = positionValues[bytes[1]];
                c[i] = positionValues[bytes[2]];
                d[i] = positionValues[bytes[3]];
            }
            // Moves past the block just filled, as i starts again from 0.
            a += count;
            b += count;
            c += count;
            d += count;
            done += count;
        }
    }
    file.Close();
    return history;
}
