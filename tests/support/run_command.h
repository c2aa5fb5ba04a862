// A command run through the shell, for tests that drive the built program or a tool.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct CommandOutput {
    std::string out;  // standard output; redirect in the command for the rest
    int status = -1;  // the raw wait status, -1 when the command could not start
};

inline CommandOutput RunCommand(const std::string& command) {
    CommandOutput run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

// The exit status, or -1 when the command did not exit normally.
inline int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
