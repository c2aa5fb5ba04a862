#include "records/add_records.h"

#include <algorithm>
#include <optional>
#include <string>

#include "console/console.h"
#include "disk/file_lock.h"
#include "disk/file_names.h"
#include "files/new_file.h"
#include "records/enter_drawing.h"
#include "records/record_edits.h"
#include "records/record_file.h"
#include "records/record_screen.h"
#include "ui/app.h"

namespace {
constexpr int boxColumn = 50;
constexpr int listed = 20;

// The last 20 records (at most) on rows 3-22 with "<--- LAST" beside the last one; on the
// first listing an empty file shows "** No Data In File **" instead. Returns the stamp of the
// file as listed.
FileStamp ListLatestRecords(App& app, FileKind kind, const std::string& name, bool firstListing) {
    Console& console = app.console;
    RecordFile file = OpenRecordFile(app.folder, name);
    const FileStamp listedStamp = file.Stamp();
    std::int32_t count = file.recordCount();
    std::int32_t first = std::max<std::int32_t>(1, count - (listed - 1));
    std::vector<Record> records = file.ReadRecords(first, count);
    file.Close();

    const bool showDate = kind == FileKind::game;
    console.SetColor(whiteOnBlue);
    int row = 3;
    for (const Record& record : records) {
        // The trailing blanks wipe the end marker of an earlier, shorter listing.
        console.WriteAt(row++, 4, ListingLine(first++, record, showDate) + std::string(13, ' '));
    }
    console.SetColor(7, 1);
    if (records.empty()) {
        if (firstListing) console.WriteAt(3, 4, "** No Data In File **");
    } else {
        console.WriteAt(row - 1, 32, "<--- LAST");
    }
    console.SetColor(whiteOnBlue);
    return listedStamp;
}
}  // namespace

void AddRecords(App& app, FileKind kind, AddMode mode, const std::string& file) {
    Console& console = app.console;
    DrawRecordFrame(app, file);
    std::string name = file;
    if (mode == AddMode::create) {
        const std::optional<std::string> named = NameNewFile(app, kind);
        if (!named) return;
        name = *named;
    }
    console.SetColor(whiteOnBlue);
    console.WriteAt(1, 55, "ADD RECORDS TO DATABASE");

    for (bool firstListing = true;; firstListing = false) {
        // The user types the record against the latest records listed (a drawing is not
        // entered twice): a file changed meanwhile is listed again instead of written.
        const FileStamp shown = ListLatestRecords(app, kind, name, firstListing);
        const std::optional<Record> record =
            EnterDrawing(app, kind == FileKind::game ? EntryKind::drawing : EntryKind::ticket, boxColumn);
        if (!record) return;

        console.SetColor(31, 1);
        console.WriteAt(1, 25, "** UPDATING FILE **");
        ChangeAsShown(app, FilePath(app.folder, name), shown,
                      [&](const FileLock& lock) { AppendRecord(lock, *record); });
        console.SetColor(whiteOnBlue);
        console.WriteAt(1, 25, std::string(21, ' '));
    }
}
