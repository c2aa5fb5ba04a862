/*
 * Checks the arguments of an export, then streams one record file through CsvExport to standard
 * output or to a named file. Usage, file kind and draw labels are settled before any output
 * starts, so those errors leave no partial CSV. Both destinations share the produce lambda, which
 * reads, converts and hands text to whatever write function it is given.
 */
#include "cli/export_command.h"

#include <array>
#include <optional>
#include <ostream>

#include "cli/command_errors.h"
#include "cli/command_files.h"
#include "cli/export_csv.h"
#include "disk/file_names.h"
#include "disk/replace_file.h"
#include "disk/whole_file.h"
#include "files/file_kind.h"

namespace {
// A threshold, not a limit: text is handed on once it holds at least 65536 bytes, so a piece may
// be longer.
constexpr size_t writePiece = 1 << 16;
constexpr std::array<OptionSpec, 2> options = {{{"output", 'o', "a file name", false, true}, drawOption}};

int RunExport(const ReadArguments& args, const std::filesystem::path& folder, std::ostream& out, std::ostream&) {
    const std::optional<std::string> output = args.Value("--output");
    if (output && output->empty()) throw UsageError{"-o needs a file name"};
    // Tested before the count, so export "" reports an empty name rather than a second or missing
    // FILE.
    for (const std::string& operand : args.operands)
        if (operand.empty()) throw UsageError{"a file name is empty"};
    if (args.operands.empty()) throw UsageError{"export needs FILE"};
    if (args.operands.size() > 1) throw UsageError{"export takes one FILE"};
    const std::string& name = args.operands[0];
    const std::optional<FileKind> kind = RecordKind(name);
    if (!kind) throw CommandError{name + ": not a game, bet or wheel file (.dmg, .dmb, .dmw)"};
    const DrawSelection draws = ReadDrawSelection(args);
    if (!draws.All() && kind != FileKind::game) throw UsageError{"--draw is for a game file (.dmg)"};
    const std::filesystem::path inPath = LocatedRecordFile(folder, name);
    // Bets and wheels get empty labels, which also keeps the Draw column out of their CSV.
    const DrawLabels labels = kind == FileKind::game ? LabelsForDraws(inPath, name, draws) : DrawLabels();
    // The rows are made as the records are read and written a piece at a time: neither the
    // file nor its CSV is ever held whole.
    auto produce = [&](const WriteBytes& write) {
        // Built inside the lambda, so every run of produce starts again at record 1 with a fresh
        // header.
        CsvExport csv(*kind, labels, draws);
        std::string text = csv.Header();
        ReadBounded(name, tooManyRecords, [&] {
            ReadFileInPieces(inPath, maxRecordBytes, [&](std::string_view piece) {
                csv.Take(piece, text);
                if (text.size() >= writePiece) {
                    write(text);
                    // CsvExport only appends, so without this clear the rows already written would
                    // go out again.
                    text.clear();
                }
            });
            return std::string();
        });
        // The rows left below the threshold; for a file without records this is the header alone.
        write(text);
    };
    if (!output) {
        produce([&](std::string_view bytes) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Checked after each piece, so a closed pipe ends the export without reading the rest
            // of a long file.
            if (!out) throw CommandError{"standard output: the CSV could not be written"};
        });
        // Buffered bytes may fail only when flushed, after every write seemed to succeed.
        out.flush();
        if (!out) throw CommandError{"standard output: the CSV could not be written"};
        return 0;
    }
    RefuseRecordFileName(*output, "CSV");
    FilePiece whole;
    // The lambda refers to locals of this function, so it must run before RunExport returns.
    whole.produce = produce;
    WriteOutputFile(folder, *output, whole);
    return 0;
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
