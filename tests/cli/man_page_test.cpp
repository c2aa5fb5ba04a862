// The man page renders without a single warning, both through the formatter and through man,
// and names the reports, their columns and their fields as the list of reports has them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_fixture.h"
#include "cli/reports/report_input.h"
#include "support/mini_json.h"
#include "support/run_command.h"
#include "support/test_app.h"

namespace {
struct Rendered {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs command with standard error in a file of its own, so warnings are told from the page.
Rendered Render(const std::string& command) {
    TempFolder folder;
    const std::string errors = (folder.path / "errors").string();
    Rendered rendered;
    CommandOutput run = RunCommand(command + " 2>'" + errors + "'");
    rendered.out = run.out;
    rendered.status = ExitStatus(run.status);
    char buffer[4096];
    size_t n;
    if (FILE* file = std::fopen(errors.c_str(), "r")) {
        while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) rendered.err.append(buffer, n);
        std::fclose(file);
    }
    return rendered;
}

const std::string pagePath = std::string(QUORVANE_SOURCE_DIR) + "/man/quorvane.1";

// The page's source with roff's dashes and backslashes as themselves and every line break as a
// blank, so a list reads the same however its lines are broken.
std::string PageText() {
    std::ifstream file(pagePath);
    std::string text(std::istreambuf_iterator<char>(file), {});
    for (auto [from, to] : {std::pair{"\\-", "-"}, {"\\e", "\\"}, {"\n", " "}})
        for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += std::string_view(to).size())
            text.replace(at, std::string_view(from).size(), to);
    return text;
}

// The items of a list as the page writes it ("a, b (what b is), then c_a to c_d: prose") up to
// the first ":", ";" or "." outside brackets. "x to y" stands for the known names x to y.
std::vector<std::string> Listed(std::string_view text, const std::vector<std::string>& known = {}) {
    std::string plain;
    int depth = 0;
    for (char ch : text) {
        if (ch == '(') ++depth;
        if (depth == 0) {
            if (ch == ':' || ch == ';' || ch == '.') break;
            plain += ch;
        }
        if (ch == ')') --depth;
    }
    for (size_t at; (at = plain.find(" and ")) != std::string::npos;) plain.replace(at, 5, ",");
    std::vector<std::string> items;
    size_t start = 0;
    for (size_t end = 0; end != std::string::npos; start = end + 1) {
        end = plain.find(',', start);
        std::string item = plain.substr(start, end == std::string::npos ? std::string::npos : end - start);
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        if (item.starts_with("then ")) item.erase(0, 5);
        if (item.empty()) continue;
        const size_t to = item.find(" to ");
        const auto from = std::find(known.begin(), known.end(), item.substr(0, to));
        const auto last = to == std::string::npos ? known.end() : std::find(from, known.end(), item.substr(to + 4));
        if (last != known.end())
            items.insert(items.end(), from, last + 1);
        else
            items.push_back(item);
    }
    return items;
}

// The text behind start up to the next paragraph macro, or "" when start is not on the page.
std::string After(const std::string& text, std::string_view start) {
    const size_t at = text.find(start);
    if (at == std::string::npos) return "";
    const size_t from = at + start.size();
    return text.substr(from, text.find(" .", from) - from);
}
}  // namespace

TEST(ManPage, RendersWithoutWarnings) {
    const std::string& page = pagePath;
    for (const std::string& command :
         {"groff -man -Tutf8 -ww '" + page + "'", "MANWIDTH=80 man --warnings=w -l '" + page + "'"}) {
        Rendered rendered = Render(command);
        EXPECT_EQ(rendered.status, 0) << command;
        EXPECT_EQ(rendered.err, "") << command;
    }
    // Through a pipe man gives plain text, so the sections can be looked for.
    Rendered plain = Render("MANWIDTH=80 man -l '" + page + "'");
    for (const char* part : {"SYNOPSIS", "MENUS", "KEYS", "COMMANDS", "EXIT STATUS", "FILES", "EXAMPLES"})
        EXPECT_NE(plain.out.find(part), std::string::npos) << part;
}

TEST(ManPage, ListsTheReportsWithTheirColumnsAndFields) {
    const std::string page = PageText();
    std::vector<std::string> names, menuTexts;
    for (const ReportInfo& info : Reports()) {
        names.emplace_back(info.name);
        if (info.screen) menuTexts.emplace_back(info.menuText);
    }
    EXPECT_EQ(Listed(After(page, "is one of ").substr(0, After(page, "is one of ").find(", or the start"))), names);
    EXPECT_EQ(Listed(After(page, "Reports over a range of the current game file's records: ")), menuTexts);

    TestApp app;
    UseGame(app, SixtyDrawings());
    const std::string reports = page.substr(page.find(".SH REPORTS"));
    const std::vector<std::string> common = Listed(After(reports, "Every JSON document also holds "));
    for (const ReportInfo& info : Reports()) {
        const std::string entry = After(reports, ".TP .B " + std::string(info.name) + " ");
        ASSERT_NE(entry, "") << info.name << " has no entry under REPORTS";
        const CliRun run = Cli(app, {"report", std::string(info.name), "game.dmg", "--format", "json"});
        ASSERT_EQ(run.status, 0) << info.name << run.err;
        const JsonValue document = JsonReader::Read(run.out);
        std::vector<std::string> fields, columns;
        for (const auto& [key, value] : document.members)
            if (key != "rows") fields.push_back(key);
        ASSERT_FALSE(document["rows"].items.empty()) << info.name;
        for (const auto& [key, value] : document["rows"].items[0].members) columns.push_back(key);

        EXPECT_EQ(Listed(entry, columns), columns) << info.name;
        std::vector<std::string> documented = common;
        const std::string adds = After(entry, "adds ");
        for (const std::string& field : Listed(adds)) documented.push_back(field);
        EXPECT_EQ(documented, fields) << info.name;
    }
}
