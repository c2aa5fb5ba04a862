// Every example of the README and the man page, run as a reader would type it: the import
// examples on the lines they show, the report and check examples on a small game. An example
// that shows its output must print exactly that; the others must run without a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/test_app.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

struct Example {
    std::string where;    // the document and the command, for a failure
    std::string command;  // as typed, continuation lines joined
    std::string shown;    // the output shown below it, "" for none
    bool cron = false;    // a crontab line: grep may find nothing
};

struct Examples {
    std::vector<Example> commands;
    std::vector<std::pair<std::string, std::string>> dataFiles;  // name, the lines shown
};

// The blocks of a document: ``` fences in Markdown, .EX to .EE in a man page.
std::vector<std::string> Blocks(const std::string& text, bool manPage) {
    std::vector<std::string> blocks;
    std::istringstream lines(text);
    std::string block;
    bool inside = false;
    for (std::string line; std::getline(lines, line);) {
        const bool open = manPage ? line == ".EX" : line.starts_with("```");
        const bool close = manPage ? line == ".EE" : line.starts_with("```");
        if (inside && close) {
            blocks.push_back(block);
            block.clear();
            inside = false;
        } else if (!inside && open) {
            inside = true;
        } else if (inside) {
            if (manPage) {
                line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
                line = std::regex_replace(line, std::regex(R"(\\e)"), "\\");
            }
            block += line + "\n";
        }
    }
    return blocks;
}

// A block without a command is a file the next command reads: the first .csv it names.
Examples Parse(const std::string& document, bool manPage) {
    Examples found;
    std::string pendingData;
    static const std::regex cronLine(R"(^[0-9]+ [0-9]+ \* \* \* (.*)$)");
    static const std::regex csvName(R"(([A-Za-z0-9_.-]+\.csv))");
    for (const std::string& block : Blocks(document, manPage)) {
        std::vector<std::string> lines;
        std::istringstream in(block);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        const bool commands = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.starts_with("$ ") || std::regex_search(l, cronLine);
        });
        if (!commands) {
            pendingData = block;
            continue;
        }
        Example* current = nullptr;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::smatch cron;
            if (lines[i].starts_with("$ ") || std::regex_match(lines[i], cron, cronLine)) {
                Example example;
                example.cron = !lines[i].starts_with("$ ");
                example.command = example.cron ? cron[1].str() : lines[i].substr(2);
                while (example.command.ends_with("\\") && i + 1 < lines.size())
                    example.command = example.command.substr(0, example.command.size() - 1) + lines[++i];
                example.where = (manPage ? "man page: " : "README: ") + example.command;
                std::smatch csv;
                if (!pendingData.empty() && std::regex_search(example.command, csv, csvName)) {
                    found.dataFiles.emplace_back(csv[1].str(), pendingData);
                    pendingData.clear();
                }
                found.commands.push_back(example);
                current = &found.commands.back();
            } else if (current != nullptr) {
                current->shown += lines[i] + "\n";
            }
        }
    }
    return found;
}

// The small game: 300 pick-3 drawings, one a day from 10/01/2025; the next to last is 2 1 1,
// which ticket 112 of mine.dmb wins boxed.
constexpr int gameDays = 300;
const sys_days firstDay = sys_days{2025y / October / 1};

std::string Digits(int day) {
    if (day == gameDays - 2) return "211";
    std::uint32_t state = static_cast<std::uint32_t>(day) * 2654435761u + 12345u;
    std::string digits;
    for (int k = 0; k < 3; ++k) {
        state = state * 1103515245u + 12345u;
        digits += static_cast<char>('0' + (state >> 16) % 10);
    }
    return digits;
}

std::string CsvDate(int day) {
    const year_month_day date{firstDay + days{day}};
    std::ostringstream text;
    text << unsigned(date.month()) << "/" << unsigned(date.day()) << "/" << int(date.year());
    return text.str();
}

// Drawings from day first to day last (after the game's own when past gameDays - 1), as a
// download of one drawing a day.
std::string Download(int first, int last) {
    std::string csv = "Date,Numbers\n";
    for (int day = first; day <= last; ++day)
        csv += CsvDate(day) + "," + (day >= gameDays ? "123" : Digits(day)) + "\n";
    return csv;
}

// Yesterday by the local clock, as M/D/YYYY.
std::string YesterdayAsCsv() {
    const std::time_t now = std::time(nullptr) - 24 * 60 * 60;
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
           std::to_string(local.tm_year + 1900);
}

class Folder {
public:
    explicit Folder(const Examples& examples) {
        const fs::path bin = folder.path / "bin";
        fs::create_directory(bin);
        fs::create_symlink(std::getenv("QUORVANE_BIN"), bin / "quorvane");
        fs::create_directory(folder.path / "game");
        for (const auto& [name, text] : examples.dataFiles) Write(name, text);
        // The next week's and the next day's downloads overlap the game's last drawings.
        for (const char* name : {"week.csv", "pick3-week.csv"}) Write(name, Download(gameDays - 3, gameDays + 3));
        // The night's download: the game's last drawing, then one of yesterday, as the
        // recipe's --since yesterday finds it when cron runs it after midnight.
        Write("today.csv", Download(gameDays - 1, gameDays - 1) + YesterdayAsCsv() + ",123\n");
        std::vector<Record> tickets;
        for (const char* numbers : {"407", "550", "112", "123", "906"})
            tickets.push_back(Drawing("", numbers[0], numbers[1], numbers[2]));
        Write("mine.dmb", EncodedRecords(tickets));
        // The game itself through import, as a reader's would be made.
        Write("history.csv", Download(0, gameDays - 1));
        RunCommand("cd " + Quote(folder.path.string()) + " && " + Quote(std::getenv("QUORVANE_BIN")) +
                   " import history.csv game/pick3.dmg >/dev/null 2>&1");
    }

    // Runs command in a fresh working folder; an import that makes a new game file finds none.
    CommandOutput Run(const std::string& command, bool withGame = true) const {
        const fs::path work = folder.path / "work";
        fs::remove_all(work);
        fs::create_directory(work);
        for (const auto& entry : fs::directory_iterator(folder.path))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), work / entry.path().filename());
        if (withGame && fs::exists(folder.path / "game/pick3.dmg"))
            fs::copy_file(folder.path / "game/pick3.dmg", work / "pick3.dmg");
        return RunCommand("cd " + Quote(work.string()) + " && PATH=" + Quote((folder.path / "bin").string()) +
                          ":\"$PATH\" sh -c " + Quote(command) + " 2>" + Quote((folder.path / "stderr").string()));
    }
    std::string Errors() const { return ReadText(folder.path / "stderr"); }
    fs::path Path() const { return folder.path; }

private:
    void Write(const std::string& name, const std::string& text) const { std::ofstream(folder.path / name) << text; }
    TempFolder folder;
};

void RunAll(const std::string& document, bool manPage) {
    const Examples examples = Parse(ReadText(fs::path(QUORVANE_SOURCE_DIR) / document), manPage);
    ASSERT_GE(examples.commands.size(), 5u) << document;
    Folder folder(examples);
    ASSERT_TRUE(fs::exists(folder.Path() / "game/pick3.dmg"));
    int run = 0;
    for (Example example : examples.commands) {
        std::string command = std::regex_replace(example.command, std::regex(R"(\s+#\s.*$)"), "");
        command = std::regex_replace(command, std::regex(R"(^cd \S+ && )"), "");
        // Only the program's own examples (not the apt lines), and not the full-screen program.
        if (!command.starts_with("quorvane ")) continue;
        ++run;
        const bool newGame =
            command.find("quorvane import") != std::string::npos && command.find("--append") == std::string::npos;
        const CommandOutput output = folder.Run(command, !newGame);
        const int status = ExitStatus(output.status);
        if (example.cron) {
            // Only the lines of a win get through, and this day's drawing is one.
            EXPECT_EQ(status, 0) << example.where << "\n" << folder.Errors();
            EXPECT_NE(output.out, "") << example.where;
            std::istringstream lines(output.out);
            for (std::string line; std::getline(lines, line);)
                EXPECT_TRUE(std::regex_search(line, std::regex("straight|box"))) << example.where << ": " << line;
            continue;
        }
        EXPECT_EQ(status, 0) << example.where << "\n" << folder.Errors();
        EXPECT_EQ(folder.Errors(), "") << example.where;
        if (!example.shown.empty()) {
            EXPECT_EQ(output.out, example.shown) << example.where;
        }
    }
    EXPECT_GE(run, 5);
}

bool CanRun() {
    const char* binary = std::getenv("QUORVANE_BIN");
    return binary != nullptr && *binary != '\0';
}
}  // namespace

TEST(Examples, TheReadmesPrintWhatTheySay) {
    if (!CanRun()) GTEST_SKIP() << "QUORVANE_BIN is not set";
    RunAll("README.md", false);
}

TEST(Examples, TheManPagesPrintWhatTheySay) {
    if (!CanRun()) GTEST_SKIP() << "QUORVANE_BIN is not set";
    RunAll("man/quorvane.1", true);
}
