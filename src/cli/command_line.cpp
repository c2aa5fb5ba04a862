#include "cli/command_line.h"

#include <sys/stat.h>
#include <algorithm>
#include <iostream>
#include <optional>

#include "cli/append_start.h"
#include "cli/drawing_dates.h"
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
    "       quorvane import SOURCE GAME.dmg [--append] [--skip-bad] [--dry-run]\n"
    "                       [--column NAME]... [--draw NAME]...\n"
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
    "source. A first line without a date is a header. When its names, split by\n"
    "commas, semicolons or tabs, show a column of dates and one of drawings, only\n"
    "those and the draw-time columns are read; winners, prizes, sums, bonus or\n"
    "multiplier columns are ignored whatever they hold:\n"
    "  date       Date, Draw Date, DrawDate, ...\n"
    "  draw time  Draw, Draw Time, DrawTime, Time, Session, ...: a draw name, a\n"
    "             clock time or both in two columns (Night, 11:34pm)\n"
    "  drawing    Winning Numbers, Numbers, Result, Pick 3, ... or one digit a\n"
    "             column: Digit1-Digit3, Ball 1-Ball 4, N1-N4, A-D\n"
    "Otherwise each line is read by its shape: a date, an optional draw time and\n"
    "the drawing, in fields split by commas, semicolons, tabs or blanks; fields\n"
    "before the date and after the drawing are ignored.\n"
    "  dates      MM/DD/YYYY, M/D/YYYY, MM/DD/YY, YYYY-MM-DD, DD.MM.YYYY; slash\n"
    "             dates are month first unless the file's own dates show the day\n"
    "             first (13/05/2026); a two-digit year is 19YY from 70, else 20YY\n"
    "  drawing    one field (407, 4071, 4-0-7, \"4 0 7\", \"4,0,7\") or three or\n"
    "             four one-digit fields\n"
    "  draw time  a clock time (12:59, 7:50 PM, 19:50) orders the day; names alone\n"
    "             order it morning, midday (day, noon, mid, M), afternoon,\n"
    "             evening (eve, E), night (late)\n"
    "An exact repeat of a drawing is dropped and counted. A line that cannot be\n"
    "read is never guessed at, nor are two different drawings for one date and\n"
    "draw: nothing is written and the first ten such lines are listed. Without\n"
    "--append the game file must be new or empty.\n"
    "  --append       add only the drawings after the game file's last record\n"
    "  --skip-bad     write the others and say how many lines were skipped\n"
    "  --dry-run      read, check and report everything, write nothing\n"
    "  --column NAME  the column of drawings to read (case-blind), needed where\n"
    "                 several hold drawings; more than one give each date's\n"
    "                 drawings in that order; an empty cell is no drawing\n"
    "  --draw NAME    only the drawings of this draw name (repeatable)\n"
    "\n"
    "A download with a draw name and a clock time, three drawings a day:\n"
    "  Date,Draw,DrawTime,Digit1,Digit2,Digit3,Winners,TotalPayout\n"
    "  8/1/25,Night,11:34pm,7,9,0,\"1,048\",\"$76,295 \"\n"
    "  8/1/25,Evening,6:59pm,6,4,8,\"1,767\",\"$171,499 \"\n"
    "  $ quorvane import pick3.csv pick3.dmg\n"
    "Only its evening drawings, into a game file of their own:\n"
    "  $ quorvane import --draw evening pick3.csv evening.dmg\n"
    "A wide file, one row a date and a column for each drawing:\n"
    "  Draw Date,Midday Daily #,Midday Daily Sum,Evening Daily #,Evening Daily Sum\n"
    "  08/01/2025,407,11,123,6\n"
    "  $ quorvane import daily.csv daily.dmg --column \"Midday Daily #\" \\\n"
    "        --column \"Evening Daily #\"\n"
    "\n"
    "export writes a game (.dmg), bet (.dmb) or wheel (.dmw) file as CSV to\n"
    "standard output: a header row, then one row per record.\n"
    "  -o OUT.csv  write to OUT.csv instead\n"
    "\n"
    "Exit status: 0 done, 1 failed, 2 wrong usage.\n";

constexpr std::string_view version = "quorvane (Quorvane Daily) 1.0a\n";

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
    bool dryRun = false;
    std::vector<std::string> columns;
    std::vector<std::string> draws;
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
            else if (arg == "--dry-run")
                parsed.dryRun = true;
            else if (arg == "--column" || arg == "--draw") {
                if (i + 1 == args.size()) throw UsageError{arg + " needs a name"};
                (arg == "--column" ? parsed.columns : parsed.draws).push_back(args[++i]);
            } else if (arg.starts_with("--column="))
                parsed.columns.push_back(arg.substr(9));
            else if (arg.starts_with("--draw="))
                parsed.draws.push_back(arg.substr(7));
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
        const char* importOnly = parsed.append             ? "--append"
                                 : parsed.skipBad          ? "--skip-bad"
                                 : parsed.dryRun           ? "--dry-run"
                                 : !parsed.columns.empty() ? "--column"
                                 : !parsed.draws.empty()   ? "--draw"
                                                           : nullptr;
        if (importOnly) throw UsageError{std::string(importOnly) + " belongs to import"};
        if (parsed.operands.empty()) throw UsageError{"export needs FILE"};
        if (parsed.operands.size() > 1) throw UsageError{"export takes one FILE"};
    } else {
        throw UsageError{"unknown command " + parsed.command};
    }
    return parsed;
}

CommandError FailureOn(const std::string& name, const Failure& failure) {
    std::string_view message = FailureMessage(failure.number);
    return {name + ": " + (message.empty() ? "failure " + std::to_string(failure.number) : std::string(message))};
}

bool EndsWith(std::string_view name, std::string_view extension) {
    return name.size() >= extension.size() &&
           EqualsIgnoringCase(name.substr(name.size() - extension.size()), extension);
}

// "game", "bet" or "wheel" by the name's extension, in any case; empty for any other name.
std::string_view RecordKind(std::string_view name) {
    for (std::string_view kind : {"game", "bet", "wheel"})
        if (EndsWith(name, KindInfo(kind).extension)) return kind;
    return {};
}

std::filesystem::path Located(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path path(name);
    return path.is_relative() ? folder / path : path;
}

// A record file is matched against its folder without regard to case, as the full-screen
// program does, so the two never take GAME.DMG and game.dmg for different files.
std::filesystem::path LocatedRecordFile(const std::filesystem::path& folder, const std::string& name) {
    std::filesystem::path path = Located(folder, name);
    try {
        return FilePath(path.parent_path(), path.filename().string());
    } catch (const Failure& failure) {
        throw FailureOn(name, failure);
    }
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

std::string Counted(size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The lines that stop an import, or that --skip-bad left out: the first ten of each kind.
void ListRefusedLines(std::ostream& err, const ParsedHistory& history) {
    for (const BadLine& bad : history.badLines)
        err << "  line " << bad.line << ": " << bad.reason << ": " << bad.text << "\n";
    if (static_cast<size_t>(history.badLineCount) > history.badLines.size())
        err << "  and " << static_cast<size_t>(history.badLineCount) - history.badLines.size() << " more\n";
    const std::vector<Conflict>& conflicts = history.conflicts;
    for (size_t i = 0; i < std::min(conflicts.size(), listedLines); ++i) {
        const std::vector<int>& lines = conflicts[i].lines;
        err << "  lines ";
        for (size_t k = 0; k < lines.size(); ++k)
            err << (k == 0 ? "" : k + 1 == lines.size() ? " and " : ", ") << lines[k];
        err << ": " << conflicts[i].reason << "\n";
    }
    if (conflicts.size() > listedLines) err << "  and " << conflicts.size() - listedLines << " more conflicts\n";
}

// "01/02/2016 Midday 12:29pm 123 (line 3330)"
std::string DrawingText(const ImportedDrawing& drawing) {
    std::string draw = DrawTimeText(drawing.draw);
    return DateText(drawing.date) + " " + (draw.empty() ? "" : draw + " ") + std::string(NumbersText(drawing.numbers)) +
           " (line " + std::to_string(drawing.line) + ")";
}

int Import(const Arguments& args, const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    const std::string& sourceName = args.operands[0];
    const std::string& gameName = args.operands[1];
    if (!EndsWith(gameName, ".dmg")) throw CommandError{gameName + ": the name of a game file ends in .dmg"};
    const std::filesystem::path gamePath = LocatedRecordFile(folder, gameName);

    // Read as it comes: a long download is never held whole.
    const std::filesystem::path sourcePath = Located(folder, sourceName);
    std::error_code unknown;
    const std::uintmax_t sizeHint = std::filesystem::file_size(sourcePath, unknown);
    HistoryReader reader({args.columns, args.draws}, unknown ? 0 : static_cast<size_t>(sizeHint));
    size_t size = 0;
    try {
        ReadFileInPieces(sourcePath, FileSort::anyReadable, [&](std::string_view piece) {
            size += piece.size();
            reader.Read(piece);
        });
    } catch (const Failure& failure) {
        throw FailureOn(sourceName, failure);
    }
    if (size == 0) throw CommandError{sourceName + ": the file is empty"};
    const ParsedHistory history = reader.Finish();
    if (!history.refusal.empty()) {
        err << "quorvane: " << sourceName << ": nothing written: " << history.refusal
            << (history.choices.empty() ? "\n" : ":\n");
        for (const std::string& choice : history.choices) err << "  " << choice << "\n";
        return 1;
    }
    size_t conflicting = 0;
    for (const Conflict& conflict : history.conflicts) conflicting += conflict.lines.size();
    const size_t skipped = static_cast<size_t>(history.badLineCount) + conflicting;
    if (skipped > 0 && !args.skipBad) {
        const size_t bad = static_cast<size_t>(history.badLineCount);
        err << "quorvane: " << sourceName << ": ";
        if (bad > 0) err << Counted(bad, "line", "lines") << " cannot be read";
        if (bad > 0 && conflicting > 0) err << " and " << conflicting << " conflict";
        if (bad == 0) err << conflicting << " lines conflict";
        err << ", nothing written (--skip-bad " << (conflicting > 0 ? "drops them and " : "") << "writes the others)\n";
        ListRefusedLines(err, history);
        return 1;
    }
    if (history.drawings.empty())
        throw CommandError{sourceName + (history.otherDraws > 0 ? ": no drawing of the draws --draw names"
                                         : skipped == 0         ? ": no drawings in the file"
                                                                : ": no readable drawing")};

    std::string old;
    try {
        if (Exists(gamePath)) old = ReadWholeFile(gamePath, FileSort::regularOnly);
    } catch (const Failure& failure) {
        throw FailureOn(gameName, failure);
    }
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
    if (written > 0 && !args.dryRun) {
        const size_t records = existing.size() * recordSize;
        std::string bytes;
        bytes.reserve(old.size() + written * recordSize);
        bytes.append(old, 0, records);
        AppendGameRecords(bytes, std::span(history.drawings).subspan(first));
        // Bytes behind the last whole record stay behind.
        bytes.append(old, records);
        try {
            // The bytes go to the replacement as they are, not copied once more.
            const FilePiece whole[] = {{0, 0, std::move(bytes)}};
            ReplaceFile(gamePath, whole);
        } catch (const Failure& failure) {
            throw FailureOn(gameName, failure);
        }
    }

    if (skipped > 0) {
        err << "quorvane: " << sourceName << ": skipped:\n";
        ListRefusedLines(err, history);
    }
    out << gameName << ": " << (args.dryRun ? "dry run, nothing written: " : "")
        << Counted(history.drawings.size(), "drawing", "drawings") << " read, " << written
        << (args.dryRun ? " to write" : " written");
    if (written == 0) out << " (none after its last record)";
    out << ", " << skipped << " skipped";
    if (history.duplicates > 0)
        out << ", " << Counted(history.duplicates, "duplicate line", "duplicate lines") << " dropped";
    if (history.emptyCells > 0)
        out << ", " << Counted(history.emptyCells, "empty cell", "empty cells") << " (no drawing that day)";
    if (history.otherDraws > 0)
        out << ", " << Counted(history.otherDraws, "drawing", "drawings") << " of other draws left out";
    if (written > 0)
        out << ", " << DateText(history.drawings[first].date) << " to " << DateText(history.drawings.back().date);
    out << "\ncolumns: " << history.columns << "\n";
    if (args.dryRun && written > 0)
        out << "first to write: " << DrawingText(history.drawings[first]) << "\n"
            << "last to write: " << DrawingText(history.drawings.back()) << "\n";
    return 0;
}

int Export(const Arguments& args, const std::filesystem::path& folder, std::ostream& out) {
    const std::string& name = args.operands[0];
    const std::string_view kind = RecordKind(name);
    if (kind.empty()) throw CommandError{name + ": not a game, bet or wheel file (.dmg, .dmb, .dmw)"};
    std::string bytes;
    try {
        bytes = ReadWholeFile(LocatedRecordFile(folder, name), FileSort::regularOnly);
    } catch (const Failure& failure) {
        throw FailureOn(name, failure);
    }
    std::string csv = ExportCsv(Records(bytes), kind);
    if (!args.output) {
        out << csv;
        out.flush();
        if (!out) throw CommandError{"standard output: the CSV could not be written"};
        return 0;
    }
    const std::string& outName = *args.output;
    // A slip of the arguments must not put CSV in place of records.
    if (!RecordKind(outName).empty())
        throw CommandError{outName + ": will not write CSV over a game, bet or wheel file"};
    try {
        WriteWholeFile(Located(folder, outName), csv);
    } catch (const Failure& failure) {
        throw FailureOn(outName, failure);
    }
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
        err << "quorvane: failure " << failure.number << " (" << FailureMessage(failure.number) << ")\n";
    } catch (const std::bad_alloc&) {
        err << "quorvane: " << FailureMessage(failures::outOfMemory) << "\n";
    }
    return 1;
}

int RunCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunCommandLine(args, ".", std::cout, std::cerr);
}
