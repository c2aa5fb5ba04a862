/*
 * Sorts the words of one command into options and operands against a list of known specs, and
 * turns option values into bounded numbers. ReadOptions makes a single pass and stores an option
 * under its name with the dashes, the spelling Value expects later. Input that breaks a rule
 * leaves as a UsageError, so a returned ReadArguments holds only options found in specs, none of
 * them twice.
 */
#include "cli/option_reader.h"

#include <algorithm>

#include "cli/command_errors.h"

std::optional<std::string> ReadArguments::Value(std::string_view name) const {
    auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

ReadArguments ReadOptions(const std::vector<std::string>& args, std::span<const OptionSpec> specs) {
    ReadArguments read;
    bool options = true;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        if (!options || arg.size() < 2 || arg[0] != '-') {
            read.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options = false;
            continue;
        }
        if (arg == "-h") arg = "--help";
        std::optional<std::string> value;
        if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
            value = arg.substr(equals + 1);
            arg.resize(equals);
        }
        auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == arg; });
        if (spec == specs.end()) throw UsageError{"unknown option " + arg};
        if (read.Has(arg)) throw UsageError{arg + " is given twice"};
        if (!spec->takesValue) {
            if (value) throw UsageError{arg + " takes no value"};
            value = "";
        } else if (!value) {
            if (i + 1 == args.size()) throw UsageError{arg + " needs a value"};
            // The next word is the value whatever it looks like: "--last --first" gives --last the
            // value "--first".
            value = args[++i];
        }
        read.options.emplace(arg, *value);
    }
    return read;
}

std::int64_t WholeNumber(std::string_view option, std::string_view value, std::int64_t low, std::int64_t high) {
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    // At most 18 digits, leading zeros included, keep the number below 10^18, so the sum cannot
    // overflow 64 bits. An empty value, a sign or a space fails here too.
    bool digits = !value.empty() && value.size() <= 18 &&
                  std::all_of(value.begin(), value.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    std::int64_t number = 0;
    if (digits)
        for (char ch : value) number = number * 10 + (ch - '0');
    if (!digits || number < low || number > high)
        throw UsageError{std::string(option) + " takes a whole number from " + range + ", not \"" + std::string(value) +
                         "\""};
    return number;
}
