// Writes the sample game: three years of twice-daily four-number drawings, the same bytes on
// every run. Usage: quorvane_sample <file>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "records/record.h"

namespace {
// splitmix64: a fixed seed gives the same drawings on every machine.
struct SampleDigits {
    std::uint64_t state = 0x5EED0FDA117D0E5ULL;
    char Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<char>('0' + z % 10);
    }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quorvane_sample <file>\n";
        return 2;
    }
    using namespace std::chrono;
    const sys_days start = year{2022} / January / 1;
    const sys_days stop = year{2024} / December / 31;
    SampleDigits digits;
    std::string bytes;
    for (sys_days day = start; day <= stop; day += days{1}) {
        const year_month_day date{day};
        char text[16];
        // MM/DD/YY, as the drawing entry stores a two-digit year.
        std::snprintf(text, sizeof text, "%02u/%02u/%02d", static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), static_cast<int>(date.year()) % 100);
        for (int drawing = 0; drawing < 2; ++drawing) {
            Record record;
            record.SetDate(text);
            for (int p = 0; p < 4; ++p) record.Position(p) = digits.Next();
            RecordBytes encoded = EncodeRecord(record);
            bytes.append(encoded.begin(), encoded.end());
        }
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::cerr << "quorvane_sample: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
