#include "cli/command_line.h"

#include <algorithm>
#include <array>
#include <iostream>

#include "build_version.h"
#include "cli/command.h"
#include "cli/command_errors.h"
#include "cli/command_files.h"
#include "cli/escaped.h"
#include "cli/export_command.h"
#include "cli/import/import_command.h"
#include "cli/reports/check_command.h"
#include "cli/reports/command_help.h"
#include "cli/reports/dashboard_command.h"
#include "cli/reports/report_command.h"
#include "cli/reports/search_command.h"
#include "cli/reports/simulate_command.h"
#include "console/failure.h"
#include "console/text.h"

namespace {
// The commands in the order the usage and --help give them.
const Command* const commands[] = {&importCommand, &exportCommand,   &reportCommand,   &searchCommand,
                                   &checkCommand,  &simulateCommand, &dashboardCommand};

// Every command has them.
constexpr std::array<OptionSpec, 2> commonOptions = {Flag("help", 'h'), Flag("version")};

std::string Usage() {
    std::string usage = "usage: quorvane\n";
    for (const Command* command : commands) usage += "       quorvane " + std::string(command->usage);
    return usage + "       quorvane --help | --version\n";
}

// --help prints helpIntro, the usage, each command's summary and the notes of the reports.
constexpr std::string_view helpIntro =
    "Quorvane Daily keeps the drawings of daily pick-3 and pick-4 lotteries and\n"
    "reports on them. Started without arguments it is the full-screen program,\n"
    "working on the files of the current folder.\n"
    "\n";
constexpr std::string_view exitStatuses = "Exit status: 0 done, 1 failed, 2 wrong usage.\n";

std::string Help() {
    std::string help = std::string(helpIntro) + Usage();
    for (const Command* command : commands) help += "\n" + command->summary();
    return help + "\n" + ReportNotes() + std::string(exitStatuses);
}

std::string HelpOf(const Command& command) {
    if (command.help) return command.help();
    return "usage: quorvane " + std::string(command.usage) + "\n" + command.summary() + "\n" +
           std::string(exitStatuses);
}

// The release and the commit, which the build writes into build_version.h.
std::string VersionText() {
    std::string text = "quorvane (Quorvane Daily) " QUORVANE_RELEASE;
    if (std::string_view(QUORVANE_COMMIT).empty()) return text + ", built outside a git checkout\n";
    text += ", commit " QUORVANE_COMMIT;
    return text + (QUORVANE_CHANGED ? " with changes not committed\n" : "\n");
}

bool Names(const OptionSpec& spec, std::string_view typed) {
    return typed == "--" + std::string(spec.name) || (spec.letter && typed == std::string{'-', spec.letter});
}

// The commands that have the option typed, for "--append belongs to import" and "-o belongs
// to export and dashboard"; empty when none does.
std::string OwnerOf(std::string_view typed) {
    std::vector<std::string_view> owners;
    for (const Command* command : commands)
        for (const OptionSpec& spec : command->options)
            if (Names(spec, typed)) {
                owners.push_back(command->name);
                break;
            }
    std::string list;
    for (size_t i = 0; i < owners.size(); ++i)
        list += std::string(i == 0 ? "" : i + 1 == owners.size() ? " and " : ", ") + std::string(owners[i]);
    return list;
}

std::vector<OptionSpec> OptionsOf(const Command& command) {
    std::vector<OptionSpec> options(command.options.begin(), command.options.end());
    options.insert(options.end(), commonOptions.begin(), commonOptions.end());
    return options;
}

// The options of every command, once each: what may come before the command's name.
std::vector<OptionSpec> EveryOption() {
    std::vector<OptionSpec> every(commonOptions.begin(), commonOptions.end());
    for (const Command* command : commands)
        for (const OptionSpec& spec : command->options)
            if (std::none_of(every.begin(), every.end(), [&](const OptionSpec& s) { return s.name == spec.name; }))
                every.push_back(spec);
    return every;
}

// What a command, --help or --version printed: lost to a full disk or a closed pipe, it must
// not pass for read.
void CheckWritten(std::ostream& out, std::string_view what) {
    out.flush();
    if (!out) throw CommandError{"standard output: " + std::string(what) + " could not be written"};
}

int Written(std::ostream& out, std::string_view text, std::string_view what) {
    out << text;
    CheckWritten(out, what);
    return 0;
}

const Command* Find(std::string_view name) {
    for (const Command* command : commands)
        if (command->name == name) return command;
    return nullptr;
}

int Run(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out, std::ostream& err,
        std::chrono::system_clock::time_point now) {
    // The first operand names the command; the options around it are the command's.
    const ReadArguments before = ReadOptions(args, EveryOption(), {}, true);
    const Command* command = before.operands.empty() ? nullptr : Find(before.operands.front());
    if (!command) {
        // quorvane --help frob still helps.
        const ReadArguments all = ReadOptions(args, EveryOption());
        if (all.Has("--help")) return Written(out, Help(), "the help");
        if (all.Has("--version")) return Written(out, VersionText(), "the version");
        throw UsageError{before.operands.empty() ? "no command given" : "unknown command " + before.operands.front()};
    }
    std::vector<std::string> rest(args);
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(before.read) - 1);
    ReadArguments read = ReadOptions(rest, OptionsOf(*command), OwnerOf);
    read.now = now;
    if (read.Has("--help")) return Written(out, HelpOf(*command), "the help");
    if (read.Has("--version")) return Written(out, VersionText(), "the version");
    const int status = command->run(read, folder, out, err);
    CheckWritten(out, "the " + std::string(command->name));
    return status;
}

// A failure names its file by the path it was raised with; the user sees the file as they named
// it: the argument that names it (the name on disk may differ in case), else the path as seen
// from the folder.
std::string ShownFile(const std::string& file, const std::filesystem::path& folder,
                      const std::vector<std::string>& args) {
    const std::string failed = std::filesystem::path(file).lexically_normal().string();
    for (bool exact : {true, false})
        for (const std::string& arg : args) {
            const std::string named = Located(folder, arg).lexically_normal().string();
            if (exact ? named == failed : EqualsIgnoringCase(named, failed)) return arg;
        }
    const std::string inFolder = (folder / "").string();
    return file.starts_with(inFolder) && file.size() > inFolder.size() ? file.substr(inFolder.size()) : file;
}
}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out,
                   std::ostream& err, const std::function<std::chrono::system_clock::time_point()>& now) {
    try {
        return Run(args, folder, out, err, now());
    } catch (const UsageError& error) {
        err << "quorvane: " << Escaped(error.message) << "\n" << Usage();
        return 2;
    } catch (const CommandError& error) {
        // Names and quoted lines come from the user's files: never raw bytes to the terminal.
        err << "quorvane: " << Escaped(error.message) << "\n";
    } catch (const Failure& failure) {
        const std::string_view message = FailureMessage(failure.number);
        const std::string file = failure.file.empty() ? "" : ShownFile(failure.file, folder, args);
        // Every command explains the record limit as import and export do.
        if (failure.number == failures::overflow && !file.empty())
            err << "quorvane: " << Escaped(file) << ": " << tooManyRecords << "\n";
        else if (file.empty())
            err << "quorvane: failure " << failure.number << " (" << message << ")\n";
        else if (message.empty())
            err << "quorvane: " << Escaped(file) << ": failure " << failure.number << "\n";
        else
            err << "quorvane: " << Escaped(file) << ": " << message << "\n";
    } catch (const std::bad_alloc&) {
        err << "quorvane: " << FailureMessage(failures::outOfMemory) << "\n";
    }
    return 1;
}

int RunCommandLine(int argc, char** argv) {
    // argv[0] is the program's name and is left out.
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunCommandLine(args, ".", std::cout, std::cerr);
}
