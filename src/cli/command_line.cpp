#include "cli/command_line.h"

#include <sys/stat.h>
#include <algorithm>
#include <iostream>
#include <optional>

#include "cli/export_csv.h"
#include "cli/import_history.h"
#include "console/failure.h"
#include "console/text.h"
#include "disk/file_names.h"
#include "disk/replace_file.h"
#include "disk/whole_file.h"
#include "files/file_kind.h"

namespace {
constexpr std::string_view usage =
    "usage: quorvane\n"
    "       quorvane import SOURCE GAME.dmg [--append] [--skip-bad]\n"
    "       quorvane export FILE [-o OUT.csv]\n"
    "       quorvane --help | --version\n";

// --help prints helpIntro, the usage and helpDetails.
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
    "is a header and is skipped.\n"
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
    "  -o OUT.csv  write to OUT.csv instead\n"
    "\n"
    "Exit status: 0 done, 1 failed, 2 wrong usage.\n";

constexpr std::string_view version = "quorvane (Quorvane Daily) 1.0a\n";
constexpr size_t listedBadLines = 10;

struct UsageError {
    std::string message;
};
// Printed as "quorvane: " and the message.
struct CommandError {
    std::string message;
};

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

bool EndsWith(std::string_view name, std::string_view extension) {
    return name.size() >= extension.size() &&
           EqualsIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

// The kind of file by the name's extension, in any case; nullopt for any other name.
std::optional<FileKind> RecordKind(std::string_view name) {
    for (FileKind kind : fileKinds)
        if (EndsWith(name, KindInfo(kind).extension)) return kind;
    return std::nullopt;
}

std::filesystem::path Located(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path path(name);
    return path.is_relative() ? folder / path : path;
}

// A record file is matched against its folder without regard to case, as the full-screen
// program does, so the two never take GAME.DMG and game.dmg for different files.
std::filesystem::path LocatedRecordFile(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path path = Located(folder, name);
    return ConcerningFile(name, [&] { return FilePath(path.parent_path(), path.filename().string()); });
}

bool Exists(const std::filesystem::path& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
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
        err << "  line " << badLines[i].line << ": " << badLines[i].reason << ": " << badLines[i].text << "\n";
    if (badLines.size() > listedBadLines) err << "  and " << badLines.size() - listedBadLines << " more\n";
}

int Import(const Arguments& args, const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    const std::string& sourceName = args.operands[0];
    const std::string& gameName = args.operands[1];
    if (!EndsWith(gameName, ".dmg")) throw CommandError{gameName + ": the name of a game file ends in .dmg"};
    const std::filesystem::path gamePath = LocatedRecordFile(folder, gameName);

    const std::string text =
        ConcerningFile(sourceName, [&] { return ReadWholeFile(Located(folder, sourceName), FileSort::anyReadable); });
    if (text.empty()) throw CommandError{sourceName + ": the file is empty"};
    const ParsedHistory history = ParseHistory(text);
    if (!history.badLines.empty() && !args.skipBad) {
        const size_t bad = history.badLines.size();
        err << "quorvane: " << sourceName << ": " << bad << (bad == 1 ? " line" : " lines")
            << " cannot be read, nothing written (--skip-bad writes the others)\n";
        ListBadLines(err, history.badLines);
        return 1;
    }
    if (history.drawings.empty())
        throw CommandError{sourceName +
                           (history.badLines.empty() ? ": no drawings in the file" : ": no readable drawing")};

    std::string old = ConcerningFile(
        gameName, [&] { return Exists(gamePath) ? ReadWholeFile(gamePath, FileSort::regularOnly) : std::string(); });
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
    if (written > 0) {
        std::string bytes;
        bytes.reserve(written * recordSize);
        for (size_t i = first; i < history.drawings.size(); ++i)
            AppendRecordBytes(bytes, GameRecordOf(history.drawings[i]));
        // Bytes behind the last whole record stay behind.
        old.insert(existing.size() * recordSize, bytes);
        ConcerningFile(gameName, [&] { WriteWholeFile(gamePath, old); });
    }

    if (!history.badLines.empty()) {
        err << "quorvane: " << sourceName << ": skipped:\n";
        ListBadLines(err, history.badLines);
    }
    out << gameName << ": " << history.drawings.size() << (history.drawings.size() == 1 ? " drawing" : " drawings")
        << " read, " << written << " written";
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
    const std::string bytes =
        ConcerningFile(name, [&] { return ReadWholeFile(LocatedRecordFile(folder, name), FileSort::regularOnly); });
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
    ConcerningFile(outName, [&] { WriteWholeFile(Located(folder, outName), csv); });
    return 0;
}
}  // namespace

int RunCommandLine(const std::vector<std::string>& args, const std::filesystem::path& folder, std::ostream& out,
                   std::ostream& err) {
    try {
        Arguments parsed = Parse(args);
        if (parsed.help) {
            out << helpIntro << usage << helpDetails;
            return 0;
        }
        if (parsed.version) {
            out << version;
            return 0;
        }
        return parsed.command == "import" ? Import(parsed, folder, out, err) : Export(parsed, folder, out);
    } catch (const UsageError& error) {
        err << "quorvane: " << error.message << "\n" << usage;
        return 2;
    } catch (const CommandError& error) {
        err << "quorvane: " << error.message << "\n";
    } catch (const Failure& failure) {
        const std::string_view message = FailureMessage(failure.number);
        if (failure.file.empty())
            err << "quorvane: failure " << failure.number << " (" << message << ")\n";
        else if (message.empty())
            err << "quorvane: " << failure.file << ": failure " << failure.number << "\n";
        else
            err << "quorvane: " << failure.file << ": " << message << "\n";
    } catch (const std::bad_alloc&) {
        err << "quorvane: " << FailureMessage(failures::outOfMemory) << "\n";
    }
    return 1;
}

int RunCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunCommandLine(args, ".", std::cout, std::cerr);
}
