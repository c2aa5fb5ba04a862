// What the tests of the command line share: a run of it in a test folder, a table of runs and
// what each must give, downloads to import, a game of sixty drawings, and CSV read back into
// fields.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <ctime>
#include <span>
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

// A run and the exit status it must give, with a part of what it writes on each stream; a run
// that fails writes nothing on standard output.
struct CliCase {
    std::vector<std::string> args;
    int status;
    std::string_view out;
    std::string_view err;
};

inline void ExpectCliCases(const TestApp& app, std::span<const CliCase> cases) {
    for (const CliCase& c : cases) {
        const CliRun run = Cli(app, c.args);
        const std::string args = testing::PrintToString(c.args);
        EXPECT_EQ(run.status, c.status) << args << run.err;
        EXPECT_TRUE(Contains(run.out, c.out)) << args << run.out;
        EXPECT_TRUE(Contains(run.err, c.err)) << args << run.err;
        if (c.status != 0) {
            EXPECT_EQ(run.out, "") << args;
        }
    }
}

// Downloads as they come. Newest first, a draw name beside the date:
inline const char* const download =
    "Draw Date,Draw Time,Winning Numbers\n"
    "12/19/2026,Evening,4-0-7\n"
    "12/19/2026,Midday,1-2-3\n"
    "01/05/2026,Evening,9-9-9\n";

// A state lottery's: newest first, three drawings a day, the prize columns quoted; the 7/31
// Night row doubled, as real downloads have it.
inline const char* const threeADay =
    "Date,Draw,DrawTime,Digit1,Digit2,Digit3,Winners,TotalPayout\n"
    "8/1/25,Night,11:34pm,7,9,0,\"1,048\",\"$76,295 \"\n"
    "8/1/25,Evening,6:59pm,6,4,8,\"1,767\",\"$171,499 \"\n"
    "8/1/25,Midday,12:29pm,7,6,3,\"1,596\",\"$147,641 \"\n"
    "7/31/25,Night,11:34pm,1,2,3,\"1,048\",\"$76,295 \"\n"
    "7/31/25,Night,11:34pm,1,2,3,\"1,048\",\"$76,295 \"\n"
    "7/31/25,Evening,6:59pm,4,4,4,\"1,767\",\"$171,499 \"\n";

// One row a date, a column of drawings for each draw.
inline const char* const wide =
    "Draw Date,Midday Daily #,Midday Daily Sum,Evening Daily #,Evening Daily Sum\n"
    "08/01/2025,407,11,123,6\n"
    "07/31/2025,555,15,,\n";

// Sparse: bytes of zeros that take no room on the disk.
inline void WriteSparse(const TestApp& app, std::string_view name, off_t size) {
    app.WriteFile(name, "");
    ASSERT_EQ(::truncate(app.PathOf(name).c_str(), size), 0);
}

// count lines of the one drawing, a draw number before each: the same line twice without a draw
// time would be refused, a repeat or two drawings alike.
inline std::string Lines(std::string_view line, int count) {
    std::string text;
    text.reserve((line.size() + 8) * static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) text.append(std::to_string(i)).append(",").append(line);
    return text;
}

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

// game.dmg holds records.
inline void UseGame(TestApp& app, const std::vector<Record>& records) { app.WriteRecords("game.dmg", records); }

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
