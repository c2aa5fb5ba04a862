// The arguments of one command of the command line: its options, with or without a value
// ("--last 50", "--last=50"), and its operands, in any order; "--" ends the options.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OptionSpec {
    std::string_view name;  // "--last"
    bool takesValue = false;
};

struct ReadArguments {
    std::vector<std::string> operands;
    std::map<std::string, std::string, std::less<>> options;  // a flag holds ""

    bool Has(std::string_view name) const { return options.find(name) != options.end(); }
    std::optional<std::string> Value(std::string_view name) const;
};

// Throws UsageError for an option not in specs, one given twice or one without its value.
// "-h" stands for "--help" when specs has it.
ReadArguments ReadOptions(const std::vector<std::string>& args, std::span<const OptionSpec> specs);

// The value of option as a whole number from low to high, digits only; a UsageError otherwise.
std::int64_t WholeNumber(std::string_view option, std::string_view value, std::int64_t low, std::int64_t high);
