// The arguments of one command of the command line: its options and its operands, in any
// order; "--" ends the options. Every command reads them by the same rules: "--last 50",
// "--last=50", "-oFILE" and "-o FILE" alike; an option given twice is refused unless each
// repeat adds a value (--column); an abbreviated option is no option.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct OptionSpec {
    std::string_view name;  // "last" for --last
    char letter = 0;        // 'o' for -o, or 0
    // The value it takes, as the refusal of a missing one says it ("a value", "a file name");
    // empty for an option without a value.
    std::string_view needs;
    bool repeatable = false;
    bool namedByLetter = false;  // messages call it -o, as its usage does
};

constexpr OptionSpec Flag(std::string_view name, char letter = 0) { return {name, letter, {}, false, false}; }
constexpr OptionSpec WithValue(std::string_view name, std::string_view needs = "a value") {
    return {name, 0, needs, false, false};
}
// Each time it is given adds a value.
constexpr OptionSpec Repeatable(std::string_view name, std::string_view needs) { return {name, 0, needs, true, false}; }

// How messages call the option: "--last", or "-o".
std::string ShownName(const OptionSpec& spec);

// Several lists of options as one, for a command's table entry.
template <size_t... N>
constexpr auto JoinedOptions(const std::array<OptionSpec, N>&... lists) {
    std::array<OptionSpec, (N + ...)> all{};
    size_t at = 0;
    ((std::copy(lists.begin(), lists.end(), all.begin() + at), at += lists.size()), ...);
    return all;
}

struct ReadArguments {
    std::vector<std::string> operands;
    // By "--name"; a flag holds one "" a time it is given.
    std::map<std::string, std::vector<std::string>, std::less<>> options;
    size_t read = 0;  // how many of the arguments were read
    // When the command line was run: what "today" means to the options that take dates.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now();

    bool Has(std::string_view name) const { return options.find(name) != options.end(); }
    // The value of an option given once.
    std::optional<std::string> Value(std::string_view name) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string> Values(std::string_view name) const;
};

// Throws UsageError for an option not in specs ("unknown option --x", or "--x belongs to
// import" when ownerOf names the one command that has it), one given twice, one without its
// value and a value for an option that takes none. stopAtOperand: the reading ends with the
// first operand, the one operand then, args[read - 1].
ReadArguments ReadOptions(const std::vector<std::string>& args, std::span<const OptionSpec> specs,
                          const std::function<std::string(std::string_view typed)>& ownerOf = {},
                          bool stopAtOperand = false);

// The value of option as a whole number from low to high, digits only; a UsageError otherwise.
std::int64_t WholeNumber(std::string_view option, std::string_view value, std::int64_t low, std::int64_t high);
