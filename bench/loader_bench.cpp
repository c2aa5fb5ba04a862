// Reading a range of a game file into the four position arrays: the block loader beside the
// record-by-record way it replaced (whole Records first, then one value per position each), and
// the reading of the Records alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "analysis/report_frame.h"
#include "bench_game.h"
#include "records/record_file.h"

namespace {
// The former loader: slices of decoded Records, then wide values appended per position.
struct RecordWiseHistory {
    std::array<std::vector<std::int16_t>, positionCount> positions;
};
RecordWiseHistory LoadRecordWise(const std::filesystem::path& folder, const char* name, std::int32_t first,
                                 std::int32_t last) {
    RecordFile file = OpenRecordFile(folder, name);
    RecordWiseHistory history;
    for (auto& values : history.positions) values.reserve(static_cast<size_t>(last - first + 1));
    for (std::int64_t start = first; start <= last; start += 8192) {
        auto stop = static_cast<std::int32_t>(std::min<std::int64_t>(last, start + 8191));
        const std::vector<Record> records = file.ReadRecords(static_cast<std::int32_t>(start), stop);
        for (int p = 0; p < positionCount; ++p)
            for (const Record& record : records)
                history.positions[static_cast<size_t>(p)].push_back(ReadPositionValue(record.Position(p)));
    }
    file.Close();
    return history;
}

void LoadRecordByRecord(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    bench::GameFile file(count);
    for (auto _ : state) benchmark::DoNotOptimize(LoadRecordWise(file.folder, file.name, 1, count));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(LoadRecordByRecord)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

void LoadInBlocks(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    bench::GameFile file(count);
    for (auto _ : state) benchmark::DoNotOptimize(LoadPositionHistory(file.folder, file.name, 1, count));
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(LoadInBlocks)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);

// The records alone, decoded in one piece, without the position arrays.
void ReadRecordsOnly(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    bench::GameFile file(count);
    for (auto _ : state) {
        RecordFile records = OpenRecordFile(file.folder, file.name);
        benchmark::DoNotOptimize(records.ReadRecords(1, count));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ReadRecordsOnly)->Arg(32767)->Arg(999999)->Unit(benchmark::kMillisecond);
}  // namespace
