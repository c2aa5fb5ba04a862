// What a command of the command line reports instead of its work: wrong usage (exit status 2,
// the usage follows) or a failure (exit status 1); each is one line after "quorvane: ".
#pragma once
#include <string>

#include "console/failure.h"

struct UsageError {
    std::string message;
};

struct CommandError {
    std::string message;
};

// name, ": " and the failure's message (its number where the table has none).
CommandError FailureOn(const std::string& name, const Failure& failure);
