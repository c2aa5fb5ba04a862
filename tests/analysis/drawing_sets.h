// Small drawing sets for the report tests: drawings written as "ABCD" texts (three digits for a
// three-number drawing), random histories, a game file in a TestApp and the printed lines.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/report_frame.h"
#include "support/test_app.h"

namespace drawings {
inline std::vector<Record> Records(const std::vector<std::string>& texts) {
    std::vector<Record> records;
    for (const std::string& t : texts)
        records.push_back(Drawing("01/01/24", t[0], t[1], t[2], t.size() > 3 ? t[3] : noNumberMark));
    return records;
}

// The drawings as records firstRecord, firstRecord + 1, ...
inline PositionHistory History(const std::vector<std::string>& texts, std::int32_t firstRecord = 1) {
    PositionHistory history;
    history.firstRecord = firstRecord;
    AppendDrawings(history, Records(texts));
    return history;
}

// count drawings of digits, now and then a damaged byte (read as 0) or an "A" in A to C; "A"
// in every D when threeNumbers.
inline PositionHistory RandomHistory(std::int32_t count, std::uint64_t seed, bool threeNumbers = false) {
    std::vector<Record> records(static_cast<size_t>(count));
    for (auto& record : records)
        for (int p = 0; p < 4; ++p) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const auto roll = (seed >> 33) % 103;
            record.Position(p) = roll < 100 ? static_cast<char>('0' + roll % 10) : roll == 100 || p == 3 ? 'x' : 'A';
            if (p == 3 && threeNumbers) record.Position(p) = noNumberMark;
        }
    PositionHistory history;
    AppendDrawings(history, records);
    return history;
}

// The records as the game file name, current and chosen.
// count four-number drawings whose positions run through the digits.
inline std::vector<Record> RunningDigits(int count) {
    std::vector<Record> records;
    for (int i = 0; i < count; ++i)
        records.push_back(Drawing("01/01/24", static_cast<char>('0' + i % 10), static_cast<char>('0' + (i / 10) % 10),
                                  static_cast<char>('0' + (i / 100) % 10), static_cast<char>('0' + (i / 1000) % 10)));
    return records;
}

inline void UseRecords(TestApp& app, const std::vector<Record>& records, std::string_view name = "game.dmg") {
    app.WriteRecords(name, records);
}

inline void UseGame(TestApp& app, const std::vector<std::string>& texts, std::string_view name = "game.dmg") {
    UseRecords(app, Records(texts), name);
}

// Records firstRecord to the last of the drawings, read back from a file through the loader,
// so damaged bytes read as a report sees them.
inline PositionHistory LoadedHistory(const std::vector<std::string>& texts, std::int32_t firstRecord = 1) {
    TestApp files;
    files.WriteRecords("h.dmg", Records(texts));
    return LoadPositionHistory(files.folder.path, "h.dmg", firstRecord, static_cast<std::int32_t>(texts.size()));
}

// The printout split at its CR LF line ends.
inline std::vector<std::string> Lines(const std::string& printed) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = printed.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(printed.substr(at, end - at));
    EXPECT_EQ(at, printed.size()) << "text after the last line end";
    return lines;
}
}  // namespace drawings
