// PgDn in the record browser of a full game file (999,999 records), from the key to its page
// drawn by the real curses code into a pseudo terminal. Each page key first looks whether
// another program has changed the file: a file changed within the last seconds has its bytes
// read for that, one left alone for longer only its times.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <chrono>
#include <thread>

#include "console/keys.h"
#include "records/browse_records.h"
#include "scripted_curses.h"

namespace {
void TimePgDn(benchmark::State& state, const bench::GameFile& file) {
    bench::TimeReportKeys(
        state, file, [](App& app, const std::string& name) { BrowseRecords(app, FileKind::game, name); }, {keys::pgDn},
        0);
}

void BrowsePgDnJustChanged(benchmark::State& state) {
    const bench::GameFile file(static_cast<std::int32_t>(state.range(0)));
    // Changed "now" for as long as the run lasts: a time ahead of the clock counts as recent.
    const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 3600, 0}};
    ::utimensat(AT_FDCWD, (file.folder / bench::GameFile::name).c_str(), later, 0);
    TimePgDn(state, file);
}
BENCHMARK(BrowsePgDnJustChanged)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);

void BrowsePgDnSettled(benchmark::State& state) {
    const bench::GameFile file(static_cast<std::int32_t>(state.range(0)));
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // past the window of recent changes
    TimePgDn(state, file);
}
BENCHMARK(BrowsePgDnSettled)->Arg(999999)->UseManualTime()->Unit(benchmark::kMillisecond);
}  // namespace
