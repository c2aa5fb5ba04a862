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
// The same drawings for the same count and seed.
inline std::vector<Record> RandomDrawings(std::int32_t count, std::uint64_t seed = 12345) {
    std::vector<Record> records(static_cast<size_t>(count));
    for (auto& record : records) {
        record.SetDate("01/01/24");
        for (int p = 0; p < 4; ++p) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            record.Position(p) = static_cast<char>('0' + (seed >> 33) % 10);
        }
    }
    return records;
}

inline PositionHistory RandomHistory(std::int32_t count) {
    PositionHistory history;
    AppendDrawings(history, RandomDrawings(count));
    return history;
}

// A game file "bench.dmg" of count drawings in a temporary folder, removed afterwards.
struct GameFile {
    explicit GameFile(std::int32_t count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        std::string bytes;
        for (const Record& record : RandomDrawings(count)) {
            RecordBytes encoded = EncodeRecord(record);
            bytes.append(encoded.begin(), encoded.end());
        }
        std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~GameFile() { std::filesystem::remove_all(folder); }
    GameFile(const GameFile&) = delete;
    std::filesystem::path folder;
    static constexpr const char* name = "bench.dmg";
};
}  // namespace bench
