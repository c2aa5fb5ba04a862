// What the tests of report, check and simulate share: a run of the command line in a test
// folder, a game of sixty drawings, and CSV read back into fields.
#pragma once
#include <chrono>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "support/test_app.h"

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun Cli(const TestApp& app, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, app.folder.path, out, err);
    return {status, out.str(), err.str()};
}

// The same run with the clock at now: what today and yesterday mean to --since and --until.
inline CliRun Cli(const TestApp& app, const std::vector<std::string>& args, std::chrono::system_clock::time_point now) {
    std::ostringstream out, err;
    const int status = RunCommandLine(args, app.folder.path, out, err, [now] { return now; });
    return {status, out.str(), err.str()};
}

// A moment of local time.
inline std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

inline bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A drawing a day from 01/01/24 to 02/29/24, digits from a fixed generator. Record 31 has no
// readable date, and records 40 to 44 hold the numbers of records 12 to 16 in another order,
// so the quads report has something to list.
inline std::vector<Record> SixtyDrawings() {
    std::vector<Record> records;
    std::uint32_t state = 2024;
    auto digit = [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<char>('0' + (state >> 16) % 10);
    };
    for (int i = 0; i < 60; ++i) {
        const int month = i < 31 ? 1 : 2, day = i < 31 ? i + 1 : i - 30;
        Record record = Drawing(DrawingDate(month, day, "24"), digit(), digit(), digit(), digit());
        if (i + 1 == 31) record.SetDate("");
        if (i + 1 >= 40 && i + 1 <= 44) {
            const Record& earlier = records[static_cast<size_t>(i - 28)];
            record.posA = earlier.posD, record.posB = earlier.posC, record.posC = earlier.posB,
            record.posD = earlier.posA;
        }
        records.push_back(record);
    }
    return records;
}

// game.dmg holds records, and is the current game file of the screens.
inline void UseGame(TestApp& app, const std::vector<Record>& records) {
    app.WriteRecords("game.dmg", records);
    app.state.gameFileName = "game.dmg";
    app.state.currentFileName = "game.dmg";
}

// The lines of CSV split at commas (the reports' values hold none).
inline std::vector<std::vector<std::string>> CsvRows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string>& fields = rows.emplace_back();
        size_t start = 0;
        for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
            fields.push_back(line.substr(start, comma - start));
        fields.push_back(line.substr(start));
    }
    return rows;
}
