// What a command of the command line reports instead of its work: wrong usage (exit status 2,
// the usage follows) or a failure of its own (exit status 1); each is one line after
// "quorvane: ". The platform's failures come as a Failure that names its file.
#pragma once
#include <string>

struct UsageError {
    std::string message;
};

struct CommandError {
    std::string message;
};
