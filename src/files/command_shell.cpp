/*
 * Runs an interactive shell as a child process on the program's terminal and waits for it to end.
 * RunShell chooses the shell and passes the SpawnShell call to the terminal's RunOutside.
 * SpawnShell forks with the keyboard signals ignored in the parent, and the child reports a failed
 * start through a pipe. That error comes back as a number and is thrown only after the screen has
 * been set up again.
 */
#include "files/command_shell.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "console/console.h"
#include "console/failure.h"
#include "ui/app.h"

namespace {
bool IsExecutableFile(const char* path) {
    if (path == nullptr || path[0] != '/') return false;
    struct stat info;
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode) && ::access(path, X_OK) == 0;
}

const char* AccountShell() {
    // The entry lies in storage that a later account lookup may overwrite, so the pointer must be
    // used soon; ChooseShell returns a string copy.
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr ? account->pw_shell : nullptr;
}

// The dispositions the program holds while the shell runs, put back when it has ended.
class IgnoredSignals {
public:
    IgnoredSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        // saved[i] receives the old disposition of signals[i], so both arrays must keep the same
        // length and order.
        for (size_t i = 0; i < std::size(signals); ++i) ::sigaction(signals[i], &ignore, &saved[i]);
    }
    ~IgnoredSignals() {
        for (size_t i = 0; i < std::size(signals); ++i) ::sigaction(signals[i], &saved[i], nullptr);
    }
    IgnoredSignals(const IgnoredSignals&) = delete;
    IgnoredSignals& operator=(const IgnoredSignals&) = delete;

private:
    static constexpr int signals[] = {SIGINT, SIGQUIT};
    struct sigaction saved[2]{};
};

// Between fork and exec only async-signal-safe calls; a failing step sends its errno up the pipe.
[[noreturn]] void StartChild(const char* shell, const char* name, const char* folder, int report) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    // An ignored signal stays ignored across exec, so without this the shell would inherit the
    // parent's deaf SIGINT and SIGQUIT. The signal mask below is inherited in the same way.
    for (int signo : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE}) ::sigaction(signo, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::chdir(folder) == 0) {
        char* const argv[] = {const_cast<char*>(name), nullptr};
        ::execv(shell, argv);
    }
    // Reached when chdir fails or execv returns, which it does only on failure.
    int err = errno;
    ssize_t ignored = ::write(report, &err, sizeof err);
    (void)ignored;
    ::_exit(127);
}
}  // namespace

std::string ChooseShell(const char* fromEnvironment, const char* fromAccount) {
    if (IsExecutableFile(fromEnvironment)) return fromEnvironment;
    if (IsExecutableFile(fromAccount)) return fromAccount;
    return "/bin/sh";
}

int SpawnShell(const std::string& shell, const std::filesystem::path& folder) {
    // "/bin/bash" gives "bash". Without a slash, npos + 1 wraps to 0 and the whole string is kept.
    std::string name = shell.substr(shell.find_last_of('/') + 1);
    // Both strings are built before the fork, because the child must not allocate memory.
    std::string where = std::filesystem::absolute(folder).string();
    int report[2];
    // Close-on-exec shuts the child's write end when the shell starts, which the parent reads as
    // end of file.
    if (::pipe2(report, O_CLOEXEC) != 0) return errno;

    // In force before the fork and until after waitpid, so a Ctrl-C meant for the shell cannot end
    // the program.
    IgnoredSignals ignored;
    pid_t child = ::fork();
    if (child < 0) {
        int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        return err;
    }
    // StartChild never returns, so the rest runs in the parent. It must close its own write end,
    // or the read would never see the end of the pipe.
    if (child == 0) StartChild(shell.c_str(), name.c_str(), where.c_str(), report[1]);
    ::close(report[1]);

    // The pipe closes unread when exec succeeds; otherwise it carries the child's errno.
    int childError = 0;
    ssize_t got;
    do got = ::read(report[0], &childError, sizeof childError);
    while (got < 0 && errno == EINTR);
    ::close(report[0]);

    int status = 0;
    // Also collects a child that failed to start, so no zombie is left.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // Only a complete int means a failed start; the shell's own exit status is dropped.
    return got == sizeof childError ? childError : 0;
}

void RunShell(App& app) {
    Console& console = app.console;
    console.SetColor(7, 0);
    console.ClearScreen();
    const std::string banner = "TYPE EXIT TO RETURN TO QUORVANE ";
    console.WriteLine(banner);
    console.Present();

    const std::string shell = ChooseShell(std::getenv("SHELL"), AccountShell());
    const std::filesystem::path folder = app.folder;
    int err = console.GetTerminal().RunOutside(banner, [&] { return SpawnShell(shell, folder); });

    console.SetColor(whiteOnBlue);
    console.SetBorder(1);
    console.ClearScreen();
    if (err != 0) ThrowErrno(err, shell);
}
