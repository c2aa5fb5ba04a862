/*
 * Reads a command's arguments through getopt_long, with stricter rules laid on top. The specs
 * become a table of long names and a string of letters; the loop then sorts each returned code
 * into an operand, a missing value, an unknown option or a value to store, and whatever follows
 * "--" is added as operands at the end. Options are stored under "--" and their long name even
 * when typed by letter, so lookups must use that form. getopt_long keeps its state in globals, so
 * two readings must not run at once.
 */
#include "cli/option_reader.h"

#include <getopt.h>
#include <algorithm>

#include "cli/command_errors.h"

std::string ShownName(const OptionSpec& spec) {
    return spec.namedByLetter ? std::string{'-', spec.letter} : "--" + std::string(spec.name);
}

// front() needs no check for an empty list: ReadOptions stores a value, "" for a flag, in each
// entry it leaves behind.
std::optional<std::string> ReadArguments::Value(std::string_view name) const {
    auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second.front();
}

std::vector<std::string> ReadArguments::Values(std::string_view name) const {
    auto found = options.find(name);
    return found == options.end() ? std::vector<std::string>() : found->second;
}

namespace {
// What getopt_long returns for the option at index i of the specs.
int Code(const OptionSpec& spec, size_t i) { return spec.letter ? spec.letter : 256 + static_cast<int>(i); }

[[noreturn]] void Unknown(std::string typed, const std::function<std::string(std::string_view)>& ownerOf) {
    const std::string owner = ownerOf ? ownerOf(typed) : std::string();
    if (!owner.empty()) throw UsageError{typed + " belongs to " + owner};
    throw UsageError{"unknown option " + typed};
}
}  // namespace

ReadArguments ReadOptions(const std::vector<std::string>& args, std::span<const OptionSpec> specs,
                          const std::function<std::string(std::string_view)>& ownerOf, bool stopAtOperand) {
    // getopt_long reorders and points into its argv: it gets copies of its own. The leading
    // "-" returns the operands in place, whatever POSIXLY_CORRECT says, and ":" tells a
    // missing value from an unknown option.
    std::vector<std::string> copies(args);
    std::vector<char*> argv;
    std::string program = "quorvane";
    argv.push_back(program.data());
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(args.size()) + 1;

    std::vector<std::string> names;
    // longs keeps c_str() pointers into these strings. Without the reserve, a growing vector would
    // move them and leave the pointers of short names dangling.
    names.reserve(specs.size());
    std::vector<option> longs;
    std::string shorts = "-:";
    for (size_t i = 0; i < specs.size(); ++i) {
        const OptionSpec& spec = specs[i];
        names.emplace_back(spec.name);
        // With a null flag pointer getopt_long returns the last field itself. An option without a
        // letter gets 256 plus its index, 258 for specs[2], which no letter and none of the codes
        // 1, ':' and '?' can equal.
        longs.push_back(
            {names.back().c_str(), spec.needs.empty() ? no_argument : required_argument, nullptr, Code(spec, i)});
        if (spec.letter) shorts += std::string(1, spec.letter) + (spec.needs.empty() ? "" : ":");
    }
    longs.push_back({nullptr, 0, nullptr, 0});
    auto specOf = [&](int code) -> const OptionSpec* {
        for (size_t i = 0; i < specs.size(); ++i)
            if (Code(specs[i], i) == code) return &specs[i];
        return nullptr;
    };

    ReadArguments read;
    // The parser's state is global: each reading starts it afresh, and reports nothing itself.
    optind = 0;
    opterr = 0;
    for (;;) {
        int index = -1;
        const int code = getopt_long(argc, argv.data(), shorts.c_str(), longs.data(), &index);
        if (code == -1) break;
        // The argument the option was read from: the one before its value when that stood apart.
        const std::string last = argv[optind - 1];
        if (code == 1) {
            read.operands.push_back(optarg);
            if (stopAtOperand) {
                // argv has the program name in front, so argv[optind - 1] is args[optind - 2]. For
                // "--last 5 x" optind is 4 after x, and read becomes 3.
                read.read = static_cast<size_t>(optind - 1);
                return read;
            }
            continue;
        }
        if (code == ':') {
            const OptionSpec& spec = *specOf(optopt);
            const std::string typed =
                last.starts_with("--") ? "--" + std::string(spec.name) : std::string{'-', spec.letter};
            throw UsageError{typed + " needs " + std::string(spec.needs)};
        }
        // optopt is 0 for an unknown long name, the letter for an unknown short option, and a
        // known option's code when a flag was given a value, as in "--summary=1".
        if (code == '?') {
            const OptionSpec* spec = specOf(optopt);
            if (optopt == 0 || !spec)
                Unknown(optopt == 0 ? last.substr(0, last.find('=')) : std::string{'-', static_cast<char>(optopt)},
                        ownerOf);
            throw UsageError{"--" + std::string(spec->name) + " takes no value"};
        }
        const OptionSpec& spec = *specOf(code);
        // index is set only for long names. The comparison below is of addresses, not text: in
        // "--last 50" optarg is the whole last argument, so the name stands one before it; in
        // "--last=50" it points inside that argument.
        if (index >= 0) {
            // getopt_long takes any unambiguous start of a name; the name must be written whole.
            const std::string typed = optarg && optarg == argv[optind - 1] ? argv[optind - 2] : last;
            const std::string name = typed.substr(0, typed.find('='));
            if (name != "--" + std::string(spec.name)) Unknown(name, ownerOf);
        }
        std::vector<std::string>& values = read.options["--" + std::string(spec.name)];
        if (!values.empty() && !spec.repeatable) throw UsageError{ShownName(spec) + " is given twice"};
        values.push_back(optarg ? optarg : "");
    }
    // Operands before "--" were returned in place by the loop, so only those after it are left
    // here.
    for (int i = optind; i < argc; ++i) {
        read.operands.push_back(argv[i]);
        if (stopAtOperand) {
            read.read = static_cast<size_t>(i);
            return read;
        }
    }
    read.read = args.size();
    return read;
}

std::int64_t WholeNumber(std::string_view option, std::string_view value, std::int64_t low, std::int64_t high) {
    const std::string range = std::to_string(low) + " to " + std::to_string(high);
    // Eighteen digits stay below 10^18, so the sum cannot overflow 64 bits. Signs and blanks are
    // refused, while leading zeros pass: "007" is 7.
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
