// The master chart's numbers and the reading of the game file, for the largest range a
// 16-bit record number names (32,767) and the largest a six-digit field names (999,999).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/master_chart.h"
#include "analysis/report_frame.h"
#include "records/record.h"
#include "records/record_file.h"

namespace {
std::vector<Record> Drawings(std::int32_t count) {
    std::vector<Record> records(static_cast<size_t>(count));
    std::uint64_t state = 12345;
    for (auto& record : records) {
        record.SetDate("01/01/24");
        for (int p = 0; p < 4; ++p) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            record.Position(p) = static_cast<char>('0' + (state >> 33) % 10);
        }
    }
    return records;
}

// A game file of count drawings in a folder of its own, removed afterwards.
struct GameFile {
    explicit GameFile(std::int32_t count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvane-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        std::string bytes;
        for (const Record& record : Drawings(count)) {
            RecordBytes encoded = EncodeRecord(record);
            bytes.append(encoded.begin(), encoded.end());
        }
        std::ofstream(folder / "bench.dmg", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~GameFile() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

void ComputeChart(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    PositionHistory history;
    const std::vector<Record> records = Drawings(count);
    AppendDrawings(history, records);
    for (auto _ : state) benchmark::DoNotOptimize(ComputeMasterChart(history));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ComputeChart)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

void LoadHistory(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    GameFile file(count);
    for (auto _ : state) benchmark::DoNotOptimize(LoadPositionHistory(file.folder, "bench.dmg", 1, count));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(LoadHistory)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

void ReadRecordsOnly(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    GameFile file(count);
    for (auto _ : state) {
        RecordFile records = OpenRecordFile(file.folder, "bench.dmg");
        benchmark::DoNotOptimize(records.ReadRecords(1, count));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ReadRecordsOnly)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);
}  // namespace
