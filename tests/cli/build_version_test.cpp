// --version names the commit the program was built from, looked up by a script at every build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/run_command.h"
#include "support/test_app.h"

namespace {
namespace fs = std::filesystem;

// Single quotes keep the shell from reading spaces or $ in a path. The text must hold no single
// quote itself.
std::string Quote(const std::string& text) { return "'" + text + "'"; }

// Runs git in tree and returns its output without the final newlines, so that it can be compared
// or put into another string. Error output is dropped; a caller that cares about failure passes
// status.
std::string Git(const fs::path& tree, const std::string& arguments, int* status = nullptr) {
    CommandOutput run = RunCommand("git -C " + Quote(tree.string()) + " " + arguments + " 2>/dev/null");
    if (status != nullptr) *status = ExitStatus(run.status);
    while (!run.out.empty() && run.out.back() == '\n') run.out.pop_back();
    return run.out;
}

// Asks through the shell, so a missing git is just a status other than 0 and the tests can skip.
bool HaveGit() { return ExitStatus(RunCommand("git --version >/dev/null 2>&1").status) == 0; }

// Runs the build's script over tree and returns the header it leaves.
std::string VersionHeader(const fs::path& tree, const fs::path& header) {
    // CMake takes the -D values only if they stand before -P. The script's own output is captured
    // and ignored, as the header alone is judged.
    RunCommand(Quote(QUORVANE_CMAKE) + " -DSOURCE=" + Quote(tree.string()) +
               " -DRELEASE=9.9z -DOUTPUT=" + Quote(header.string()) + " -P " +
               Quote(std::string(QUORVANE_SOURCE_DIR) + "/tools/build_version.cmake") + " 2>&1");
    // If the script wrote no header, the text stays empty and Define answers "(missing)".
    std::ifstream in(header);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns the value as it stands in the header, quotes included, which is why the tests expect
// "\"9.9z\"". The space at the end of the key keeps a name from matching a longer one that begins
// with it.
std::string Define(const std::string& header, const std::string& name) {
    const std::string key = "#define " + name + " ";
    const size_t at = header.find(key);
    if (at == std::string::npos) return "(missing)";
    // For "#define QUORVANE_CHANGED 0" at the start, the key is 25 long and the newline is at 26,
    // which leaves one character, "0".
    return header.substr(at + key.size(), header.find('\n', at) - at - key.size());
}
}  // namespace

// The commit named is one of the checkout's history (the program may be older than the newest
// commit, or than an edit made since).
TEST(BuildVersion, TheProgramNamesTheCommitOfItsSource) {
    const char* binary = std::getenv("QUORVANE_BIN");
    if (binary == nullptr || *binary == '\0') GTEST_SKIP() << "QUORVANE_BIN is not set";
    if (!HaveGit()) GTEST_SKIP() << "git is not installed";
    int status = 0;
    // Only the status matters: it tells whether the source lies in a checkout with a commit, and
    // so which of the two texts the program must print.
    Git(QUORVANE_SOURCE_DIR, "rev-parse --short=12 HEAD", &status);
    const std::string version = RunCommand(Quote(binary) + " --version").out;
    if (status != 0) {
        EXPECT_EQ(version, "quorvane (Quorvane Daily) 1.0a, built outside a git checkout\n");
        return;
    }
    std::smatch match;
    ASSERT_TRUE(std::regex_match(
        version, match,
        std::regex("quorvane \\(Quorvane Daily\\) 1\\.0a, commit ([0-9a-f]{12})( with changes not committed)?\n")))
        << version;
    // Git counts a commit as its own ancestor, so a program built from HEAD itself passes as well.
    Git(QUORVANE_SOURCE_DIR, "merge-base --is-ancestor " + match[1].str() + " HEAD", &status);
    EXPECT_EQ(status, 0) << match[1].str() << " is no commit of this checkout's history";
}

TEST(BuildVersion, TheScriptFollowsTheCheckoutAndLeavesAnUnchangedHeaderAlone) {
    if (!HaveGit()) GTEST_SKIP() << "git is not installed";
    TempFolder folder;
    const fs::path tree = folder.path / "tree";
    const fs::path header = folder.path / "build_version.h";
    fs::create_directory(tree);
    std::ofstream(tree / "a.txt") << "one\n";

    std::string text = VersionHeader(tree, header);
    EXPECT_EQ(Define(text, "QUORVANE_RELEASE"), "\"9.9z\"");
    EXPECT_EQ(Define(text, "QUORVANE_COMMIT"), "\"\"") << "no checkout, though the folder may lie inside one";

    // The identity is given on the command line so that the commits work on a machine where git
    // has none set.
    const std::string who = "-c user.name=t -c user.email=t@example.invalid ";
    Git(tree, "init -q");
    Git(tree, "add a.txt");
    Git(tree, who + "commit -q -m one");
    text = VersionHeader(tree, header);
    EXPECT_EQ(Define(text, "QUORVANE_COMMIT"), "\"" + Git(tree, "rev-parse --short=12 HEAD") + "\"");
    EXPECT_EQ(Define(text, "QUORVANE_CHANGED"), "0");

    // Nothing new: the header keeps its time, so nothing that includes it is rebuilt.
    fs::last_write_time(header, fs::file_time_type::clock::now() - std::chrono::hours(1));
    // The time is read back rather than kept from the call above, since the file system may round
    // what it is given. An hour in the past, it cannot be mistaken for the time of a fresh write.
    const auto before = fs::last_write_time(header);
    EXPECT_EQ(VersionHeader(tree, header), text);
    EXPECT_EQ(fs::last_write_time(header), before);

    std::ofstream(tree / "a.txt") << "two\n";
    // The edit is not committed yet, so the commit stays the same and only the changed mark turns
    // to 1.
    EXPECT_EQ(Define(VersionHeader(tree, header), "QUORVANE_CHANGED"), "1");
    Git(tree, who + "commit -q -a -m two");
    text = VersionHeader(tree, header);
    // The second commit has to replace the first in the header and clear the mark again.
    EXPECT_EQ(Define(text, "QUORVANE_COMMIT"), "\"" + Git(tree, "rev-parse --short=12 HEAD") + "\"");
    EXPECT_EQ(Define(text, "QUORVANE_CHANGED"), "0");
}
