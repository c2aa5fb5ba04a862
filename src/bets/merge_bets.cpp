/*
 * Joins two bet files into a new one, the records of the first followed by those of the second.
 * MergeBetFiles asks for the names and completes them, and WriteMergedBets collects both inputs in
 * memory before it writes the target in one go. A missing input therefore stops the merge before
 * that write.
 */
#include "bets/merge_bets.h"

#include <sys/stat.h>
#include <string>

#include "console/console.h"
#include "console/failure.h"
#include "disk/file_names.h"
#include "disk/replace_file.h"
#include "records/record_edits.h"
#include "records/record_file.h"
#include "ui/app.h"
#include "ui/entry_field.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
// Adds to the end of bytes and leaves what is there, so the order of the calls is the order of the
// records in the merged file.
void AppendRecords(const std::filesystem::path& folder, std::string_view name, std::string& bytes) {
    const std::filesystem::path path = FilePath(folder, name);
    // Opening would create a missing file; a missing input is an error instead.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) throw Failure{failures::fileNotFound, path};
    RecordFile file = OpenRecordFile(folder, name);
    file.ForEachRecord(1, file.recordCount(),
                       [&](std::int32_t, const Record& record) { AppendRecordBytes(bytes, record); });
    file.Close();
}

// The three names; false on Esc at the first.
bool AskNames(App& app, std::string names[3]) {
    // Esc at the second or third name blanks the fields and asks all three again; names typed
    // before are overwritten.
    Console& console = app.console;
    const char* prompts[] = {"Enter Name Of First Bet File To Merge", "Enter Name Of Second Bet File To Merge",
                             "Enter Name Of New Bet File To Hold Merged Files"};
    for (;;) {
        console.SetColor(whiteOnBlue);
        console.WriteAt(12, 33, "FILE # 1  ........");
        console.WriteAt(13, 33, "FILE # 2  ........");
        console.WriteAt(14, 33, "NEW FILE  ........");
        bool restart = false;
        for (int i = 0; i < 3 && !restart; ++i) {
            ShowStatus(app, prompts[i]);
            std::optional<std::string> typed = EnterText(console, 8, 12 + i, 43, 15);
            if (!typed) {
                if (i == 0) return false;
                restart = true;
            } else {
                names[i] = *typed;
            }
        }
        if (!restart) return true;
    }
}
}  // namespace

void WriteMergedBets(const std::filesystem::path& folder, std::string_view first, std::string_view second,
                     std::string_view target, const ReplaceFault& fault) {
    // Taken before the inputs are read and held until the target is written.
    const FileLock lock(FilePath(folder, target));
    std::string bytes;
    AppendRecords(folder, first, bytes);
    AppendRecords(folder, second, bytes);
    // Checks the sum, not each file: inputs of 300 and 200 records are checked as 500, before
    // anything is written.
    CheckRecordCount(static_cast<std::int64_t>(bytes.size() / recordSize));
    WriteWholeFile(lock, bytes, fault);
}

std::optional<std::string> MergeBetFiles(App& app) {
    Console& console = app.console;
    DrawTitleRow(console, {.label = "MERGE BET FILES", .wide = true});
    console.WriteAt(2, 3, doubleRule);
    ClearArea(console, 1, 80, 3, 23);
    DrawFrame(console, 31, 52, 11, 15);

    std::string names[3];
    if (!AskNames(app, names)) return std::nullopt;
    for (std::string& name : names) {
        // The name is checked as typed, before the extension is added: "week1" is checked and
        // "week1.dmb" is used.
        CheckPlainName(name);
        name += ".dmb";
    }

    ShowStatus(app, "Merging Files.  Creating New Bet File");
    ShowWorking(console);
    const std::string target = ResolveName(app.folder, names[2]);
    WriteMergedBets(app.folder, names[0], names[1], target);
    // Reached only when the merge has succeeded; a failure thrown earlier leaves the current bet
    // file as it was.
    app.state.betFileName = target;
    ClearMarker(console);
    return target;
}
