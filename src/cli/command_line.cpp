#include "cli/command_line.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "build_version.h"

#include "cli/check_command.h"
#include "cli/command_errors.h"
#include "cli/command_files.h"
#include "cli/command_help.h"
#include "cli/escaped.h"
#include "cli/export_csv.h"
#include "cli/import_command.h"
#include "cli/report_command.h"
#include "cli/simulate_command.h"
#include "console/failure.h"
#include "console/text.h"
#include "disk/file_names.h"
#include "disk/replace_file.h"
#include "disk/whole_file.h"
#include "files/file_kind.h"

namespace {
constexpr std::string_view usageHead =
    "usage: quorvane\n"
    "       quorvane import SOURCE GAME.dmg [--append] [--skip-bad] [--dry-run]\n"
    "                       [--column NAME]... [--draw NAME]...\n"
    "       quorvane export FILE [-o OUT.csv]\n";

std::string Usage() {
    return std::string(usageHead) + std::string(scriptUsage) + "       quorvane --help | --version\n";
}

// report, check and simulate, each with a parser of its own.
struct ScriptCommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out);
};
constexpr ScriptCommand scriptCommands[] = {
    {"report", RunReportCommand},
    {"check", RunCheckCommand},
    {"simulate", RunSimulateCommand},
};

// --help prints helpIntro, the usage and HelpDetails.
constexpr std::string_view helpIntro =
    "Quorvane Daily keeps the drawings of daily pick-3 and pick-4 lotteries and\n"
    "reports on them. Started without arguments it is the full-screen program,\n"
    "working on the files of the current folder.\n"
    "\n";

constexpr std::string_view exportHelp =
    "\n"
    "export writes a game (.dmg), bet (.dmb) or wheel (.dmw) file as CSV to\n"
    "standard output: a header row, then one row per record.\n"
    "  -o OUT.csv  write to OUT.csv instead, replacing an existing one\n"
    "\n";

std::string HelpDetails() {
    return std::string(ImportHelp()) + std::string(exportHelp) + ScriptDetails() +
           "Exit status: 0 done, 1 failed, 2 wrong usage.\n";
}

// The release and the commit, which the build writes into build_version.h.
std::string VersionText() {
    std::string text = "quorvane (Quorvane Daily) " QUORVANE_RELEASE;
    if (std::string_view(QUORVANE_COMMIT).empty()) return text + ", built outside a git checkout\n";
    text += ", commit " QUORVANE_COMMIT;
    return text + (QUORVANE_CHANGED ? " with changes not committed\n" : "\n");
}

struct Arguments {
    std::string command;
    std::vector<std::string> operands;
    bool help = false;
    bool version = false;
    bool append = false;
    bool skipBad = false;
    bool dryRun = false;
    ImportOptions import;  // --column, --draw
    std::optional<std::string> output;
};

Arguments Parse(const std::vector<std::string>& args) {
    Arguments parsed;
    bool options = true;
    auto setOutput = [&](std::string value) {
        if (parsed.output) throw UsageError{"-o is given twice"};
        if (value.empty()) throw UsageError{"-o needs a file name"};
        parsed.output = std::move(value);
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--help" || arg == "-h")
                parsed.help = true;
            else if (arg == "--version")
                parsed.version = true;
            else if (arg == "--append")
                parsed.append = true;
            else if (arg == "--skip-bad")
                parsed.skipBad = true;
            else if (arg == "--dry-run")
                parsed.dryRun = true;
            else if (arg == "--column" || arg == "--draw") {
                if (i + 1 == args.size()) throw UsageError{arg + " needs a name"};
                (arg == "--column" ? parsed.import.columns : parsed.import.draws).push_back(args[++i]);
            } else if (arg.starts_with("--column="))
                parsed.import.columns.push_back(arg.substr(9));
            else if (arg.starts_with("--draw="))
                parsed.import.draws.push_back(arg.substr(7));
            else if (arg == "-o" || arg == "--output") {
                if (i + 1 == args.size()) throw UsageError{arg + " needs a file name"};
                setOutput(args[++i]);
            } else if (arg.starts_with("--output="))
                setOutput(arg.substr(9));
            else if (arg.starts_with("-o") && arg[2] != '-')
                setOutput(arg.substr(2));
            else
                throw UsageError{"unknown option " + arg};
        } else if (parsed.command.empty()) {
            parsed.command = arg;
        } else {
            parsed.operands.push_back(arg);
        }
    }
    if (parsed.help || parsed.version) return parsed;
    if (parsed.command.empty()) throw UsageError{"no command given"};
    for (const std::string& operand : parsed.operands)
        if (operand.empty()) throw UsageError{"a file name is empty"};
    if (parsed.command == "import") {
        if (parsed.output) throw UsageError{"-o belongs to export"};
        if (parsed.operands.size() < 2) throw UsageError{"import needs SOURCE and GAME.dmg"};
        if (parsed.operands.size() > 2) throw UsageError{"import takes SOURCE and GAME.dmg only"};
    } else if (parsed.command == "export") {
        const char* importOnly = parsed.append                    ? "--append"
                                 : parsed.skipBad                 ? "--skip-bad"
                                 : parsed.dryRun                  ? "--dry-run"
                                 : !parsed.import.columns.empty() ? "--column"
                                 : !parsed.import.draws.empty()   ? "--draw"
                                                                  : nullptr;
        if (importOnly) throw UsageError{std::string(importOnly) + " belongs to import"};
        if (parsed.operands.empty()) throw UsageError{"export needs FILE"};
        if (parsed.operands.size() > 1) throw UsageError{"export takes one FILE"};
    } else {
        throw UsageError{"unknown command " + parsed.command};
    }
    return parsed;
}

// The kind of file by the name's extension, in any case; nullopt for any other name.
std::optional<FileKind> RecordKind(std::string_view name) {
    for (FileKind kind : fileKinds)
        if (EndsWith(name, KindInfo(kind).extension)) return kind;
    return std::nullopt;
}

int Export(const Arguments& args, const std::filesystem::path& folder, std::ostream& out) {
    const std::string& name = args.operands[0];
    const std::optional<FileKind> kind = RecordKind(name);
    if (!kind) throw CommandError{name + ": not a game, bet or wheel file (.dmg, .dmb, .dmw)"};
    const std::string bytes = ReadBounded(
        name, tooManyRecords, [&] { return ReadWholeFile(LocatedRecordFile(folder, name), maxRecordBytes); });
    std::string csv = ExportCsv(DecodedRecords(bytes), *kind);
    if (!args.output) {
        out << csv;
        out.flush();
        if (!out) throw CommandError{"standard output: the CSV could not be written"};
        return 0;
    }
    const std::string& outName = *args.output;
    // A slip of the arguments must not put CSV in place of records.
    if (RecordKind(outName)) throw CommandError{outName + ": will not write CSV over a game, bet or wheel file"};
    ConcerningFile(outName, [&] {
        const std::filesystem::path outPath = Located(folder, outName);
        RemoveStaleWorkFilesBeside(outPath);
        WriteWholeFile(outPath, csv);
    });
    return 0;
}
}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out,
                   std::ostream& err) {
    try {
        // The first word that is no option names the command.
        auto word = std::find_if(args.begin(), args.end(), [](const std::string& a) { return !a.starts_with("-"); });
        for (const ScriptCommand& command : scriptCommands) {
            if (word == args.end() || *word != command.name) continue;
            std::vector<std::string> rest(args.begin(), word);
            rest.insert(rest.end(), word + 1, args.end());
            const int status = command.run(rest, folder, out);
            out.flush();
            if (!out) throw CommandError{"standard output: the " + std::string(command.name) + " could not be written"};
            return status;
        }
        Arguments parsed = Parse(args);
        if (parsed.help) {
            out << helpIntro << Usage() << HelpDetails();
            return 0;
        }
        if (parsed.version) {
            out << VersionText();
            return 0;
        }
        if (parsed.command == "import")
            return RunImport({parsed.operands[0], parsed.operands[1], parsed.append, parsed.skipBad, parsed.dryRun,
                              std::move(parsed.import)},
                             folder, out, err);
        return Export(parsed, folder, out);
    } catch (const UsageError& error) {
        err << "quorvane: " << Escaped(error.message) << "\n" << Usage();
        return 2;
    } catch (const CommandError& error) {
        // Names and quoted lines come from the user's files: never raw bytes to the terminal.
        err << "quorvane: " << Escaped(error.message) << "\n";
    } catch (const Failure& failure) {
        const std::string_view message = FailureMessage(failure.number);
        if (failure.file.empty())
            err << "quorvane: failure " << failure.number << " (" << message << ")\n";
        else if (message.empty())
            err << "quorvane: " << Escaped(failure.file) << ": failure " << failure.number << "\n";
        else
            err << "quorvane: " << Escaped(failure.file) << ": " << message << "\n";
    } catch (const std::bad_alloc&) {
        err << "quorvane: " << FailureMessage(failures::outOfMemory) << "\n";
    }
    return 1;
}

int RunCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunCommandLine(args, ".", std::cout, std::cerr);
}
