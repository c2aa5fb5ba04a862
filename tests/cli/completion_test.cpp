// The bash completion, driven as bash drives it (COMP_WORDS and COMP_CWORD), over a folder of
// files; and its lists against what the program's own help names, so neither drifts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/test_app.h"

namespace {
using Words = std::set<std::string>;

std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

bool HaveBash() { return ExitStatus(RunCommand("bash -c true 2>/dev/null").status) == 0; }

// What completing the last of words offers, in folder; words as bash splits the line (an = is
// a word of its own).
Words Complete(const TempFolder& folder, const std::vector<std::string>& words) {
    std::string array;
    for (const std::string& word : words) array += " " + Quote(word);
    const std::string script = "source " + Quote(std::string(QUORVANE_SOURCE_DIR) + "/completion/quorvane.bash") +
                               "; COMP_WORDS=(" + array + "); COMP_CWORD=" + std::to_string(words.size() - 1) +
                               "; _quorvane; printf '%s\\n' \"${COMPREPLY[@]}\"";
    CommandOutput run = RunCommand("cd " + Quote(folder.path.string()) + " && bash -c " + Quote(script) + " 2>&1");
    Words offered;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) offered.insert(line);
    return offered;
}

// Every option (--name or -o) a text names.
Words OptionsIn(const std::string& text) {
    static const std::regex option("(^|[^a-z-])(--[a-z][a-z-]*|-o)\\b");
    Words found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        found.insert((*it)[2].str());
    return found;
}

std::string ProgramSays(const std::string& arguments) {
    return RunCommand(Quote(std::getenv("QUORVANE_BIN")) + " " + arguments + " 2>&1").out;
}
}  // namespace

TEST(Completion, CommandsReportsOptionsValuesAndFiles) {
    if (!HaveBash()) GTEST_SKIP() << "bash is not installed";
    TempFolder folder;
    for (const char* name :
         {"a.dmg", "B.DMG", "c.dmb", "d.dmw", "e.csv", "f.txt", "i.html", "sub/g.dmg", "sub/h.csv"}) {
        std::filesystem::create_directories((folder.path / name).parent_path());
        std::ofstream(folder.path / name) << "";
    }
    const Words reports = {"master-chart", "pairs",     "triples",   "quads",           "breakdown",        "ranking",
                           "skip-trace",   "hot-range", "shadowing", "source-analysis", "consecutive-hits", "patterns"};
    const struct {
        std::vector<std::string> words;
        Words offered;
    } cases[] = {
        {{"quorvane", ""}, {"import", "export", "report", "search", "check", "simulate", "dashboard"}},
        {{"quorvane", "s"}, {"search", "simulate"}},
        {{"quorvane", "-"}, {"--help", "--version"}},
        {{"quorvane", "report", ""}, reports},
        {{"quorvane", "report", "s"}, {"skip-trace", "shadowing", "source-analysis"}},
        // The files each operand takes, with folders to go into; the extension in any case.
        {{"quorvane", "report", "m", ""}, {"a.dmg", "B.DMG", "sub"}},
        {{"quorvane", "report", "m", "sub/"}, {"sub/g.dmg"}},
        {{"quorvane", "report", "m", "a.dmg", ""}, {}},
        {{"quorvane", "check", ""}, {"c.dmb", "sub"}},
        {{"quorvane", "check", "c.dmb", ""}, {"a.dmg", "B.DMG", "sub"}},
        {{"quorvane", "check", "--recent", "7", "c.dmb", ""}, {"a.dmg", "B.DMG", "sub"}},
        {{"quorvane", "simulate", ""}, {"c.dmb", "sub"}},
        {{"quorvane", "search", ""}, {"a.dmg", "B.DMG", "sub"}},
        {{"quorvane", "search", "a.dmg", ""}, {}},
        {{"quorvane", "check", "c.dmb", "--play", ""}, {"straight", "box", "combo"}},
        {{"quorvane", "simulate", "c.dmb", "--prizes", ""}, {"e.csv", "sub"}},
        // A source is a download or a list of tickets, written into a game or a bet file.
        {{"quorvane", "import", ""}, {"e.csv", "f.txt", "sub"}},
        {{"quorvane", "import", "--draw", "evening", "e.csv", ""}, {"a.dmg", "B.DMG", "c.dmb", "sub"}},
        {{"quorvane", "import", "--append", "f.txt", ""}, {"a.dmg", "B.DMG", "c.dmb", "sub"}},
        {{"quorvane", "export", ""}, {"a.dmg", "B.DMG", "c.dmb", "d.dmw", "sub"}},
        {{"quorvane", "export", "a.dmg", "-o", ""}, {"e.csv", "sub"}},
        {{"quorvane", "dashboard", ""}, {"a.dmg", "B.DMG", "sub"}},
        {{"quorvane", "dashboard", "a.dmg", "-o", ""}, {"i.html", "sub"}},
        {{"quorvane", "dashboard", "a.dmg", "--number", "="}, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        // Option values, also after an = (which bash makes a word of its own).
        {{"quorvane", "report", "m", "a.dmg", "--format", ""}, {"text", "plain", "csv", "json", "svg"}},
        {{"quorvane", "check", "c.dmb", "--format", ""}, {"text", "csv", "json"}},
        {{"quorvane", "report", "sk", "--format", "=", ""}, {"text", "plain", "csv", "json", "svg"}},
        {{"quorvane", "report", "sk", "--format", "=", "c"}, {"csv"}},
        {{"quorvane", "report", "sk", "--format=", "csv", "a"}, {}},
        {{"quorvane", "report", "sk", "--mode", ""}, {"a", "b", "c", "d", "s"}},
        {{"quorvane", "import", "--draw", "e"}, {"evening"}},
        {{"quorvane", "report", "m", "--recent", ""}, {}},
        {{"quorvane", "import", "x.csv", "--column", ""}, {}},
        // After -- a word with a dash is a file, not an option.
        {{"quorvane", "check", "--", "-"}, {}},
        {{"quorvane", "frob", ""}, {}},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const std::string& word : c.words) line += word + " ";
        EXPECT_EQ(Complete(folder, c.words), c.offered) << line;
    }
}

// The lists in the script against the program's help: a command, report or option added to the
// program and not to the completion (or the reverse) fails here.
TEST(Completion, ListsWhatTheProgramsHelpNames) {
    if (!HaveBash()) GTEST_SKIP() << "bash is not installed";
    const char* binary = std::getenv("QUORVANE_BIN");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "QUORVANE_BIN is not set";
    TempFolder folder;

    // The commands and their options as the usage lines give them; report, search, check and
    // simulate have a help of their own.
    const std::string help = ProgramSays("--help");
    const std::string usage =
        help.substr(help.find("usage:"), help.find("\n\n", help.find("usage:")) - help.find("usage:"));
    Words commands;
    std::map<std::string, std::string> usageOf;
    std::string current;
    std::istringstream lines(usage);
    static const std::regex head(R"(^(?:usage:)?\s+quorvane(?: ([a-z]+))?)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_search(line, match, head)) {
            current = match[1].str();
            if (!current.empty()) commands.insert(current);
        }
        usageOf[current] += line + "\n";
    }
    EXPECT_EQ(Complete(folder, {"quorvane", ""}), commands);
    for (const std::string& command : commands) {
        Words named = command == "report" || command == "search" || command == "check" || command == "simulate" ||
                              command == "dashboard"
                          ? OptionsIn(ProgramSays(command + " --help"))
                          : OptionsIn(usageOf[command]);
        named.insert("--help");
        EXPECT_EQ(Complete(folder, {"quorvane", command, "-"}), named) << command;
    }
    EXPECT_EQ(Complete(folder, {"quorvane", "-"}), OptionsIn(usageOf[""]));

    // The report names: the indented first words of report --help's list.
    const std::string reportHelp = ProgramSays("report --help");
    const size_t from = reportHelp.find("one of these");
    const std::string list = reportHelp.substr(from, reportHelp.find("\n\n", from) - from);
    Words reports;
    static const std::regex name(R"(\n  ([a-z][a-z-]+)  )");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator(); ++it)
        reports.insert((*it)[1].str());
    EXPECT_EQ(reports.size(), 12u);
    EXPECT_EQ(Complete(folder, {"quorvane", "report", ""}), reports);
}
