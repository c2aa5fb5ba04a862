#include "cli/command_line.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>

#include "cli/check_command.h"
#include "cli/command_errors.h"
#include "cli/command_files.h"
#include "cli/command_help.h"
#include "cli/escaped.h"
#include "cli/export_csv.h"
#include "cli/import_history.h"
#include "cli/report_command.h"
#include "cli/simulate_command.h"
#include "console/failure.h"
#include "console/text.h"
#include "disk/file_lock.h"
#include "disk/file_names.h"
#include "disk/replace_file.h"
#include "disk/whole_file.h"
#include "files/file_kind.h"

namespace {
constexpr std::string_view usageHead =
    "usage: quorvane\n"
    "       quorvane import SOURCE GAME.dmg [--append] [--skip-bad]\n"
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

constexpr std::string_view helpDetails =
    "\n"
    "import reads a history of drawings from a text or CSV file and writes it to\n"
    "the game file GAME.dmg, oldest drawing first, whatever the order of the\n"
    "source. A line holds a date, an optional draw time and the drawing, in fields\n"
    "separated by commas, semicolons, tabs or blanks. A first line without a date\n"
    "is a header and is skipped. SOURCE - reads standard input; a source of more\n"
    "than 256 MB is not read, nor a pipe or device named as SOURCE.\n"
    "  dates      MM/DD/YYYY, M/D/YYYY, MM/DD/YY, YYYY-MM-DD, DD.MM.YYYY; slash\n"
    "             dates are month first unless the file's own dates show the day\n"
    "             first (13/05/2026); a two-digit year is 19YY from 70, else 20YY\n"
    "  drawing    one field (407, 4071, 4-0-7, \"4 0 7\", \"4,0,7\") or three or\n"
    "             four one-digit fields\n"
    "  draw time  midday/evening, day/night, M/E or a clock time (12:59, 7:50 PM)\n"
    "Fields before the date and after the drawing (draw numbers, bonus balls,\n"
    "prizes) are ignored. A line that cannot be read is never guessed at: nothing\n"
    "is written and the first ten such lines are listed. Without --append the game\n"
    "file must be new or empty.\n"
    "  --append    add only the drawings after the game file's last record\n"
    "  --skip-bad  write the readable lines and say how many were skipped\n"
    "\n"
    "export writes a game (.dmg), bet (.dmb) or wheel (.dmw) file as CSV to\n"
    "standard output: a header row, then one row per record.\n"
    "  -o OUT.csv  write to OUT.csv instead, replacing an existing one\n"
    "\n";

std::string HelpDetails() {
    return std::string(helpDetails) + ScriptDetails() + "Exit status: 0 done, 1 failed, 2 wrong usage.\n";
}

constexpr std::string_view version = "quorvane (Quorvane Daily) 1.0a\n";
constexpr size_t listedBadLines = 10;
// The largest source an import reads, whole, into memory: histories of a million drawings are
// some 30 MB.
constexpr std::int64_t importSourceLimit = std::int64_t{256} << 20;
constexpr std::string_view importSourceLimitText = "256 MB";

struct Arguments {
    std::string command;
    std::vector<std::string> operands;
    bool help = false;
    bool version = false;
    bool append = false;
    bool skipBad = false;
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
        if (parsed.append || parsed.skipBad)
            throw UsageError{std::string(parsed.append ? "--append" : "--skip-bad") + " belongs to import"};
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

std::vector<Record> Records(std::string_view bytes) {
    std::vector<Record> records(bytes.size() / recordSize);
    for (size_t i = 0; i < records.size(); ++i) {
        RecordBytes raw;
        std::copy_n(bytes.data() + i * recordSize, recordSize, raw.begin());
        records[i] = DecodeRecord(raw);
    }
    return records;
}

std::string NumbersName(int numbers) { return numbers == 3 ? "three-number" : "four-number"; }

void ListBadLines(std::ostream& err, const std::vector<BadLine>& badLines) {
    for (size_t i = 0; i < std::min(badLines.size(), listedBadLines); ++i)
        err << "  line " << badLines[i].line << ": " << Escaped(badLines[i].reason) << ": " << Escaped(badLines[i].text)
            << "\n";
    if (badLines.size() > listedBadLines) err << "  and " << badLines.size() - listedBadLines << " more\n";
}

// The bytes step reads; a file past its bound (failure 6) is said in words.
std::string ReadBounded(const std::string& name, const std::string& tooLarge,
                        const std::function<std::string()>& step) {
    try {
        return ConcerningFile(name, step);
    } catch (const Failure& failure) {
        if (failure.number != failures::overflow) throw;
        throw CommandError{name + ": " + tooLarge};
    }
}

// A source that is no file to read (a pipe, a device) is refused at once: "-" reads standard
// input instead, with the same bound.
std::string ReadSource(const std::filesystem::path& folder, const std::string& sourceName) {
    const std::filesystem::path path = Located(folder, sourceName);
    struct stat info;
    if (sourceName != "-" && ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        throw CommandError{sourceName + ": not a plain file (a pipe or a device); - reads standard input"};
    const std::string tooLarge =
        "larger than " + std::string(importSourceLimitText) + ", the most an import reads; nothing written";
    return ReadBounded(sourceName, tooLarge, [&] {
        return sourceName == "-" ? ReadWholeStream(STDIN_FILENO, importSourceLimit)
                                 : ReadWholeFile(path, importSourceLimit);
    });
}

const std::string tooManyRecords =
    "more than " + std::to_string(maxRecordCount) + " records, the most a record file holds; not read";

// The work files a killed command left, removed as the full-screen program does at its start.
void RemoveStaleWorkFilesBeside(const std::filesystem::path& path) {
    RemoveStaleWorkFiles(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
}

int Import(const Arguments& args, const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    const std::string& sourceName = args.operands[0];
    const std::string& gameName = args.operands[1];
    if (!EndsWith(gameName, ".dmg")) throw CommandError{gameName + ": the name of a game file ends in .dmg"};
    const std::filesystem::path gamePath = LocatedRecordFile(folder, gameName);

    const std::string text = ReadSource(folder, sourceName);
    if (text.empty()) throw CommandError{sourceName + ": the file is empty"};
    const ParsedHistory history = ParseHistory(text);
    if (!history.badLines.empty() && !args.skipBad) {
        const size_t bad = history.badLines.size();
        err << "quorvane: " << Escaped(sourceName) << ": " << bad << (bad == 1 ? " line" : " lines")
            << " cannot be read, nothing written (--skip-bad writes the others)\n";
        ListBadLines(err, history.badLines);
        return 1;
    }
    if (history.drawings.empty())
        throw CommandError{sourceName +
                           (history.badLines.empty() ? ": no drawings in the file" : ": no readable drawing")};

    // The game file is read and written under its lock, as the full-screen program changes it.
    const FileLock lock = ConcerningFile(gameName, [&] { return FileLock(gamePath); });
    std::string old = ReadBounded(gameName, tooManyRecords, [&] {
        return lock.holdsFile() ? ReadWholeStream(lock.descriptor(), maxRecordBytes) : std::string();
    });
    const std::vector<Record> existing = Records(old);
    if (!existing.empty() && !args.append)
        throw CommandError{gameName + ": holds " + std::to_string(existing.size()) +
                           " records already; --append adds to them"};
    size_t first = 0;
    if (!existing.empty()) {
        int fileNumbers = existing.back().posD == noNumberMark ? 3 : 4;
        if (fileNumbers != history.numbers)
            throw CommandError{sourceName + ": a " + NumbersName(history.numbers) + " history cannot go into the " +
                               NumbersName(fileNumbers) + " game file " + gameName};
        AppendStart start = FindAppendStart(existing, history.drawings);
        if (!start.agrees)
            throw CommandError{gameName + " and " + sourceName + " disagree: " + start.reason + "; nothing written"};
        first = start.first;
    }

    const size_t written = history.drawings.size() - first;
    if (existing.size() + written > static_cast<size_t>(maxRecordCount))
        throw CommandError{gameName + ": would hold " + std::to_string(existing.size() + written) +
                           " records, more than the " + std::to_string(maxRecordCount) +
                           " a game file holds; nothing written"};
    if (written > 0) {
        std::string bytes;
        bytes.reserve(written * recordSize);
        for (size_t i = first; i < history.drawings.size(); ++i)
            AppendRecordBytes(bytes, GameRecordOf(history.drawings[i]));
        // Bytes behind the last whole record stay behind.
        old.insert(existing.size() * recordSize, bytes);
        ConcerningFile(gameName, [&] {
            RemoveStaleWorkFilesBeside(gamePath);
            WriteWholeFile(lock, old);
        });
    }

    if (!history.badLines.empty()) {
        err << "quorvane: " << Escaped(sourceName) << ": skipped:\n";
        ListBadLines(err, history.badLines);
    }
    out << Escaped(gameName) << ": " << history.drawings.size()
        << (history.drawings.size() == 1 ? " drawing" : " drawings") << " read, " << written << " written";
    if (written == 0) out << " (none after its last record)";
    out << ", " << history.badLines.size() << " skipped";
    if (written > 0)
        out << ", " << DateText(history.drawings[first].date) << " to " << DateText(history.drawings.back().date);
    out << "\n";
    return 0;
}

int Export(const Arguments& args, const std::filesystem::path& folder, std::ostream& out) {
    const std::string& name = args.operands[0];
    const std::optional<FileKind> kind = RecordKind(name);
    if (!kind) throw CommandError{name + ": not a game, bet or wheel file (.dmg, .dmb, .dmw)"};
    const std::string bytes = ReadBounded(
        name, tooManyRecords, [&] { return ReadWholeFile(LocatedRecordFile(folder, name), maxRecordBytes); });
    std::string csv = ExportCsv(Records(bytes), *kind);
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
            out << version;
            return 0;
        }
        return parsed.command == "import" ? Import(parsed, folder, out, err) : Export(parsed, folder, out);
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
