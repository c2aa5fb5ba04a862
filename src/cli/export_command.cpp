#include "cli/export_command.h"

#include <array>
#include <optional>
#include <ostream>

#include "cli/command_errors.h"
#include "cli/command_files.h"
#include "cli/export_csv.h"
#include "console/failure.h"
#include "disk/file_names.h"
#include "disk/replace_file.h"
#include "disk/whole_file.h"
#include "files/file_kind.h"

namespace {
constexpr std::array<OptionSpec, 2> options = {{{"output", 'o', "a file name", false, true}, drawOption}};

// The kind of file by the name's extension, in any case; nullopt for any other name.
std::optional<FileKind> RecordKind(std::string_view name) {
    for (FileKind kind : fileKinds)
        if (EndsWith(name, KindInfo(kind).extension)) return kind;
    return std::nullopt;
}

int RunExport(const ReadArguments& args, const std::filesystem::path& folder, std::ostream& out, std::ostream&) {
    const std::optional<std::string> output = args.Value("--output");
    if (output && output->empty()) throw UsageError{"-o needs a file name"};
    for (const std::string& operand : args.operands)
        if (operand.empty()) throw UsageError{"a file name is empty"};
    if (args.operands.empty()) throw UsageError{"export needs FILE"};
    if (args.operands.size() > 1) throw UsageError{"export takes one FILE"};
    const std::string& name = args.operands[0];
    const std::optional<FileKind> kind = RecordKind(name);
    if (!kind) throw CommandError{name + ": not a game, bet or wheel file (.dmg, .dmb, .dmw)"};
    const DrawSelection draws = ReadDrawSelection(args);
    if (!draws.All() && kind != FileKind::game) throw UsageError{"--draw is for a game file (.dmg)"};
    const std::filesystem::path path = LocatedRecordFile(folder, name);
    const std::string bytes = ReadBounded(name, tooManyRecords, [&] { return ReadWholeFile(path, maxRecordBytes); });
    const DrawLabels labels = kind == FileKind::game ? LabelsForDraws(path, name, draws) : DrawLabels();
    std::string csv = ExportCsv(DecodedRecords(bytes), *kind, labels, draws);
    if (!output) {
        out << csv;
        out.flush();
        if (!out) throw CommandError{"standard output: the CSV could not be written"};
        return 0;
    }
    const std::string& outName = *output;
    // A slip of the arguments must not put CSV in place of records.
    if (RecordKind(outName)) throw CommandError{outName + ": will not write CSV over a game, bet or wheel file"};
    const std::filesystem::path outPath = Located(folder, outName);
    RemoveStaleWorkFilesBeside(outPath);
    // The CSV replaces whatever the name holds, so a file another export gave the name while
    // this one wrote is replaced in turn (under its lock now): the last to finish wins.
    for (int attempt = 0;; ++attempt) {
        try {
            WriteWholeFile(outPath, csv);
            return 0;
        } catch (const Failure& failure) {
            if (failure.number != failures::fileAlreadyExists || attempt == 10) throw;
        }
    }
}
}  // namespace

const Command exportCommand = {
    "export",
    "export FILE [-o OUT.csv] [--draw NAME]...\n",
    [] {
        return std::string(
            "export writes a game (.dmg), bet (.dmb) or wheel (.dmw) file as CSV to\n"
            "standard output: a header row, then one row per record. A game file whose\n"
            "import kept draw names gets a last column, Draw (Evening 6:59pm); import\n"
            "reads an export back, a bet file to the same bytes.\n"
            "  -o OUT.csv    write to OUT.csv instead, replacing an existing one\n"
            "  --draw NAME   only the records of this draw name (repeatable)\n");
    },
    nullptr,
    options,
    RunExport,
};
