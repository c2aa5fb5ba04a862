/*
 * Runs a check without root rights, in a forked child under another user when started as root, and
 * passes its number back as the exit status; 253 to 255 stand for a killed child, an exception and
 * a failed switch of user.
 */
#include "files/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>

namespace {
int Guarded(const std::function<int()>& check) {
    try {
        return check();
    } catch (...) {
        return 254;
    }
}
}  // namespace

std::optional<int> RunUnprivileged(const std::function<int()>& check) {
    if (::geteuid() != 0) return Guarded(check);
    std::fflush(nullptr);
    pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        // Groups go first, as giving up the root user ends the right to change them.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
            ::setresuid(nobody, nobody, nobody) != 0)
            ::_exit(255);
        ::_exit(Guarded(check));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return std::nullopt;
    if (!WIFEXITED(status)) return 253;
    if (WEXITSTATUS(status) == 255) return std::nullopt;
    return WEXITSTATUS(status);
}
