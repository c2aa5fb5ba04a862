// A command of the command line as the table of commands holds it: the program's usage and
// --help, the command's own --help and the reading of its options are all written from these.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "cli/option_reader.h"

struct Command {
    std::string_view name;  // "import"
    // Its usage after "quorvane ", a line end after each line; a second line is indented to
    // stand under the first's options in "usage: quorvane ...".
    std::string_view usage;
    std::string (*summary)();  // its paragraphs of quorvane --help
    // quorvane NAME --help; without it the usage and the summary.
    std::string (*help)();
    // Besides --help and --version, which every command has.
    std::span<const OptionSpec> options;
    // The arguments after the command's name; relative names are taken from folder. Returns
    // the exit status; throws UsageError, CommandError and the Failure of a file it names.
    int (*run)(const ReadArguments& args, const std::filesystem::path& folder, std::ostream& out, std::ostream& err);
};
