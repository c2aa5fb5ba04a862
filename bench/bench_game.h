// Game files for the benchmarks: random four-number drawings in a folder of their own.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/report_frame.h"
#include "records/record.h"

namespace bench {
// The next digit '0' to '9' of the sequence seed stands at.
inline char RandomDigit(std::uint64_t& seed) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<char>('0' + (seed >> 33) % 10);
}

// The same drawings for the same count and seed.
inline std::vector<Record> RandomDrawings(std::int32_t count, std::uint64_t seed = 12345) {
    std::vector<Record> records(static_cast<size_t>(count));
    for (auto& record : records) {
        record.SetDate("01/01/24");
        for (int p = 0; p < 4; ++p) record.Position(p) = RandomDigit(seed);
    }
    return records;
}

inline PositionHistory RandomHistory(std::int32_t count) {
    PositionHistory history;
    AppendDrawings(history, RandomDrawings(count));
    return history;
}

// A temporary folder of its own, removed with everything in it afterwards.
struct TempFolder {
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path path;
};

// The records, encoded one after another, as the file.
inline void WriteRecordFile(const std::filesystem::path& file, const std::vector<Record>& records) {
    std::string bytes;
    for (const Record& record : records) {
        RecordBytes encoded = EncodeRecord(record);
        bytes.append(encoded.begin(), encoded.end());
    }
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A game file "bench.dmg" of count drawings in a temporary folder, removed afterwards.
struct GameFile {
    explicit GameFile(std::int32_t count) { WriteRecordFile(folder / name, RandomDrawings(count)); }
    TempFolder temp;
    const std::filesystem::path folder = temp.path;
    static constexpr const char* name = "bench.dmg";
};
}  // namespace bench
