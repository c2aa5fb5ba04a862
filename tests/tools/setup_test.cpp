// The set-up script over a fake package manager on PATH: it installs only what is missing, and
// waits, saying so, while another install holds the lock, up to its bound. And the README names
// every package the set-up installs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/run_command.h"
#include "support/test_app.h"

namespace {
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Script(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body;
    fs::permissions(path, fs::perms::owner_all);
}

struct SetupRun {
    int status;
    std::string out;
    std::string aptCalls;  // one line of arguments a call
};

// Runs the set-up for packages a and b; apt-get fails with failure (a lock message, say) for
// the first failures calls; dpkg-query reports installed what is in installed.
SetupRun RunSetup(int failures, const std::string& failure, const std::string& installed = "", int waitLimit = 20) {
    TempFolder folder;
    const fs::path bin = folder.path / "bin";
    fs::create_directory(bin);
    Script(bin / "dpkg-query", "case \" " + installed + " \" in *\" $3 \"*) printf 'install ok installed';; esac\n");
    Script(bin / "sudo", "exec \"$@\"\n");
    const std::string calls = (folder.path / "calls").string();
    Script(bin / "apt-get", "echo \"$*\" >> '" + calls + "'\nn=$(wc -l < '" + calls + "')\nif [ $n -le " +
                                std::to_string(failures) + " ]; then echo '" + failure + "' >&2; exit 100; fi\n");
    CommandOutput run = RunCommand("PATH='" + bin.string() + "':$PATH SETUP_LOCK_WAIT=" + std::to_string(waitLimit) +
                                   " SETUP_LOCK_POLL=0.05 bash '" + QUORVANE_SOURCE_DIR + "/tools/setup.sh' a b 2>&1");
    return {ExitStatus(run.status), run.out, ReadText(calls)};
}

const std::string lockHeld = "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)";
const std::string waitLine = "another install holds the package manager's lock: waiting for it (up to 20 s)\n";
}  // namespace

TEST(SetupScript, WaitsWhileAnotherInstallHoldsTheLock) {
    SetupRun setup = RunSetup(3, lockHeld);
    EXPECT_EQ(setup.status, 0) << setup.out;
    EXPECT_EQ(setup.out, "installing: a b\n" + waitLine);
    EXPECT_EQ(setup.aptCalls,
              "update -qq\nupdate -qq\nupdate -qq\nupdate -qq\n"
              "install -y -qq --no-install-recommends a b\n");

    // The lock of the package lists, and the frontend's own message, are waited for too.
    setup = RunSetup(1, "E: Unable to lock directory /var/lib/apt/lists/");
    EXPECT_EQ(setup.status, 0);
    EXPECT_NE(setup.out.find(waitLine), std::string::npos) << setup.out;
}

TEST(SetupScript, GivesUpAtItsBoundAndAtOnceOnAnyOtherFailure) {
    SetupRun held = RunSetup(1000, lockHeld, "", 1);
    EXPECT_NE(held.status, 0);
    EXPECT_NE(held.out.find("waiting for it (up to 1 s)"), std::string::npos) << held.out;
    EXPECT_TRUE(held.out.ends_with(lockHeld + "\nthe package manager's lock was still held after 1 s: giving up\n"))
        << held.out;
    EXPECT_EQ(held.aptCalls.find("install"), std::string::npos);

    SetupRun broken = RunSetup(1, "E: Unable to locate package b");
    EXPECT_EQ(broken.status, 100);
    EXPECT_EQ(broken.out, "installing: a b\nE: Unable to locate package b\n");
    EXPECT_EQ(broken.aptCalls, "update -qq\n");
}

TEST(SetupScript, InstallsOnlyWhatIsMissing) {
    SetupRun some = RunSetup(0, "", "a");
    EXPECT_EQ(some.out, "installing: b\n");
    EXPECT_EQ(some.aptCalls, "update -qq\ninstall -y -qq --no-install-recommends b\n");
    SetupRun none = RunSetup(0, "", "a b");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.aptCalls, "");
}

TEST(SetupScript, TheReadmeNamesEveryPackageItInstalls) {
    const std::string makefile = ReadText(fs::path(QUORVANE_SOURCE_DIR) / "Makefile");
    const std::string readme = ReadText(fs::path(QUORVANE_SOURCE_DIR) / "README.md");
    static const std::regex list(R"(\n([A-Z_]*PACKAGES) = ([^\n]*))");
    int lists = 0;
    for (auto it = std::sregex_iterator(makefile.begin(), makefile.end(), list); it != std::sregex_iterator(); ++it) {
        ++lists;
        std::istringstream names((*it)[2].str());
        for (std::string name; names >> name;)
            EXPECT_NE(readme.find("`" + name + "`"), std::string::npos) << (*it)[1].str() << ": " << name;
    }
    EXPECT_GE(lists, 1);
}
