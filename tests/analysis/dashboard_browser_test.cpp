// The dashboard as a browser shows it, made by the builder and by the dashboard command:
// headless Chromium opens the page, and a copy of it with a probe script reports what was laid
// out. The page itself has no script; the probe only reads.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/dashboard.h"
#include "cli/command_line.h"
#include "drawing_sets.h"
#include "support/run_command.h"
#include "support/test_app.h"

namespace {
// The browser test is skipped when nothing is installed at this path.
constexpr const char* browser = "/usr/bin/chromium";

// Every picture and every text of a picture inside its box, the picture inside the page's width,
// and no page wider than the window.
constexpr std::string_view probe = R"(<script>
const lines = ["title=" + document.title];
for (const s of document.querySelectorAll("section")) lines.push("section=" + s.id + " " + s.querySelectorAll("svg").length);
const width = document.documentElement.clientWidth;
if (document.documentElement.scrollWidth > width) lines.push("outside=the page is wider than the window");
for (const svg of document.querySelectorAll("svg")) {
  const box = svg.getBoundingClientRect();
  const where = svg.closest("section").id;
  if (box.left < 0 || box.right > width + 0.5) lines.push("outside=" + where + " picture");
  for (const t of svg.querySelectorAll("text")) {
    const r = t.getBoundingClientRect();
    if (r.left < box.left - 0.5 || r.right > box.right + 0.5 || r.top < box.top - 0.5 || r.bottom > box.bottom + 0.5)
      lines.push("outside=" + where + ": " + t.textContent);
  }
}
const pre = document.createElement("pre");
pre.id = "probe";
pre.textContent = "\n" + lines.join("\n") + "\n";
document.body.append(pre);
</script>
)";

// Runs Chromium once on a local page and returns its standard output, which holds the page's DOM
// when the action is --dump-dom. Standard error goes to the log, overwriting that of an earlier
// run, so a log describes the last run that was given its name.
std::string Browser(const std::filesystem::path& profile, const std::string& action, const std::filesystem::path& page,
                    const std::filesystem::path& log) {
    // Logging to stderr is what brings the page's console messages into the log that ConsoleLines
    // reads. The window size is fixed because the probe measures the layout against the window's
    // width.
    std::string command = std::string(browser) +
                          " --headless --disable-gpu --no-first-run --disable-background-networking"
                          " --disable-component-update --disable-sync --window-size=1280,1000"
                          " --enable-logging=stderr --v=0 --user-data-dir=" +
                          profile.string() + " " + action;
    // The sandbox needs a user of its own; as root it cannot start.
    if (geteuid() == 0) command += " --no-sandbox";
    command += " file://" + page.string() + " 2>" + log.string();
    return RunCommand(command).out;
}

// Picks the page's console messages out of the browser's own chatter by the mark Chromium puts on
// them. A log that cannot be opened gives an empty list.
std::vector<std::string> ConsoleLines(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find(":CONSOLE") != std::string::npos) lines.push_back(line);
    return lines;
}

// Collects three pages first, each with the title it should bear, then loads every one twice: once
// with the probe added, to check title, sections and layout, and once as it is, to check that it
// draws without a console message.
TEST(DashboardInBrowser, ShowsItsTitleAPictureASectionAndNothingOutside) {
    if (!std::filesystem::exists(browser)) GTEST_SKIP() << "chromium is not installed";
    TempFolder folder;
    // A short range, where a picture is narrowest beside its title, and a long one of many years,
    // built here; and one the dashboard command makes of a game file of daily drawings.
    struct Page {
        std::string name, title, html;
    };
    std::vector<Page> pages;
    struct Case {
        std::int32_t drawings;
        bool threeNumbers;
    } cases[] = {{10, true}, {3000, false}};
    for (const Case& c : cases) {
        const PositionHistory history = drawings::RandomHistory(c.drawings, 17, c.threeNumbers);
        std::vector<int> years;
        // Spreads the drawings evenly over twelve years from 2012 in integer arithmetic: of 3000,
        // number 2999 gives 2012 + 35988 / 3000 = 2023. The sequence never goes back.
        for (int i = 0; i < c.drawings; ++i) years.push_back(2012 + i * 12 / c.drawings);
        const PictureCaption caption{"ga.dmg", 1, c.drawings, "01/02/12", "12/30/23"};
        const std::string name = std::to_string(c.drawings);
        pages.push_back({name, "DASHBOARD: GA.DMG, RECORDS 1 TO " + name + " (01/02/12 TO 12/30/23)",
                         DashboardHtml(history, caption, years)});
    }
    {
        TestApp app;
        std::vector<Record> records;
        // A small generator with a fixed seed, so that each run has the same sequence of digits.
        // The unsigned state wraps on overflow by definition, and the digit is taken from the
        // upper half because the low bits of such a generator repeat quickly.
        std::uint32_t state = 7;
        auto digit = [&] {
            state = state * 1103515245u + 12345u;
            return static_cast<char>('0' + (state >> 16) % 10);
        };
        using namespace std::chrono;
        // The end day is excluded, so the last record is 02/28/26. With the leap day of 2024 that
        // makes 366 + 365 + 365 = 1096 records.
        for (sys_days day = sys_days{2023y / March / 1}; day < sys_days{2026y / March / 1}; day += days{1}) {
            const year_month_day date{day};
            // The four digit() calls are arguments of one call and may be evaluated in any order,
            // so which digit lands in which position can differ between compilers. The checks
            // below do not look at the digits.
            records.push_back(Drawing(DrawingDate(static_cast<int>(static_cast<unsigned>(date.month())),
                                                  static_cast<int>(static_cast<unsigned>(date.day())),
                                                  std::to_string(static_cast<int>(date.year()) % 100)),
                                      digit(), digit(), digit(), digit()));
        }
        app.WriteRecords("game.dmg", records);
        std::ostringstream out, err;
        // Fatal on failure, as there would be no page to read; the command's error text is shown
        // with it.
        ASSERT_EQ(RunCommandLine({"dashboard", "game.dmg", "--since", "2023-06-01", "-o", "command.html"},
                                 app.folder.path, out, err),
                  0)
            << err.str();
        // March, April and May hold 31 + 30 + 31 = 92 days, so the first drawing since June 1 is
        // record 93. The html is kept as a string because app ends with this block.
        pages.push_back({"command", "DASHBOARD: GAME.DMG, RECORDS 93 TO 1096 (06/01/23 TO 02/28/26)",
                         app.ReadFile("command.html")});
    }
    for (const Page& made : pages) {
        const std::string& html = made.html;
        const std::string& name = made.name;
        const auto page = folder.path / (name + ".html");
        // The temporary stream is closed at the end of the statement, so the page is completely
        // written before the browser opens it.
        std::ofstream(page) << html;
        std::string probed = html;
        // Placed at the end of the body, so the script runs when all sections before it have been
        // parsed. A page without a closing body tag makes insert throw.
        probed.insert(probed.rfind("</body>"), probe);
        const auto probePage = folder.path / (name + "-probe.html");
        std::ofstream(probePage) << probed;

        const std::string dom = Browser(folder.path / "profile", "--dump-dom", probePage, folder.path / "probe.log");
        // The script's own text is in the dump too, but it never spells out this opening tag, so
        // the search finds the element the script made. If the script did not run, from is npos
        // and the next check stops the test.
        const size_t from = dom.find("<pre id=\"probe\">"), to = dom.find("</pre>", from);
        ASSERT_NE(from, std::string::npos) << name << ": the probe did not run\n" << dom.substr(0, 400);
        std::istringstream report(dom.substr(from, to - from));
        std::map<std::string, std::string> sections;
        std::vector<std::string> outside;
        std::string title;
        for (std::string line; std::getline(report, line);) {
            if (line.rfind("title=", 0) == 0) title = line.substr(6);
            // "section=" takes 8 characters; the id runs from there to the first blank, and the
            // number of pictures follows it.
            if (line.rfind("section=", 0) == 0)
                sections[line.substr(8, line.find(' ') - 8)] = line.substr(line.find(' ') + 1);
            if (line.rfind("outside=", 0) == 0) outside.push_back(line.substr(8));
        }
        EXPECT_EQ(title, made.title);
        // A map compares without regard to the order on the page, so this checks which sections
        // there are and that each has one picture.
        EXPECT_EQ(sections, (std::map<std::string, std::string>{{"master-chart", "1"},
                                                                {"skip-trace", "1"},
                                                                {"hot-range", "1"},
                                                                {"pairs", "1"},
                                                                {"patterns", "1"},
                                                                {"timeline", "1"}}))
            << name;
        // The probe adds a line for a text or picture that sticks out by more than half a pixel,
        // so rounding in the layout does not count.
        EXPECT_EQ(outside, std::vector<std::string>{}) << name;
        // This would also catch an error thrown by the probe itself.
        EXPECT_EQ(ConsoleLines(folder.path / "probe.log"), std::vector<std::string>{}) << name << ", the probe";

        // The page as it is, with nothing added: no console message, and a picture of it.
        const auto shot = folder.path / (name + ".png");
        Browser(folder.path / "profile", "--screenshot=" + shot.string(), page, folder.path / "page.log");
        EXPECT_EQ(ConsoleLines(folder.path / "page.log"), std::vector<std::string>{}) << name;
        // If no picture was made, the read fails and the eight zero bytes stay, which do not match
        // the PNG signature.
        std::ifstream png(shot, std::ios::binary);
        std::string signature(8, '\0');
        png.read(signature.data(), 8);
        EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n") << name;
    }
}
}  // namespace
