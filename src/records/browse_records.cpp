#include "records/browse_records.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "console/console.h"
#include "console/keys.h"
#include "disk/file_lock.h"
#include "disk/file_names.h"
#include "records/draw_labels.h"
#include "records/edit_records.h"
#include "records/record_file.h"
#include "records/record_screen.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
constexpr int boxColumn = 50;
constexpr int firstRow = 3;
constexpr int lastRow = 22;
constexpr int pageSize = lastRow - firstRow + 1;
// A drawing's draw name stands in the free columns after its numbers, short of the box.
constexpr int labelColumn = 31;
constexpr int labelWidth = 18;

void DrawLegend(App& app, FileKind kind) {
    Console& console = app.console;
    console.SetColor(blackOnGrey);
    console.WriteAt(24, 3, "[PGUP]-[PGDN]-[HOME]-[END]  [I]NSERT  [D]ELETE  [E]DIT  [P]RINT  [ESC]=EXIT");
    console.SetColor(redOnGrey);
    const struct {
        int col;
        const char* name;
    } names[] = {{4, "PGUP"}, {11, "PGDN"}, {18, "HOME"}, {25, "END"}, {32, "I"},
                 {42, "D"},   {52, "E"},    {60, "P"},    {69, "ESC"}};
    for (const auto& name : names) console.WriteAt(24, name.col, name.name);
    console.SetColor(whiteOnBlue);
    console.WriteAt(1, 49, kind == FileKind::wheel ? "             VIEW/EDIT WHEEL" : "          VIEW/EDIT DATABASE");
}

// The operation of a key "e", "i", "d" or "p", either case.
std::optional<RecordOperation> OperationOf(std::string_view key) {
    constexpr std::pair<char, RecordOperation> operations[] = {{'e', RecordOperation::edit},
                                                               {'i', RecordOperation::insert},
                                                               {'d', RecordOperation::remove},
                                                               {'p', RecordOperation::print}};
    for (auto [letter, operation] : operations)
        if (keys::IsLetter(key, letter)) return operation;
    return std::nullopt;
}

// Shows records from start on, with the draw names labels give them; returns the page mark:
// the last record shown when the page filled all its rows, else the record count + 1.
std::int64_t ShowPage(App& app, RecordFile& file, FileKind kind, std::int64_t start, const DrawLabels& labels,
                      bool& labelsShown) {
    std::int64_t count = file.recordCount();
    std::int64_t last = std::min(count, start + pageSize - 1);
    std::vector<Record> records;
    if (start <= last) records = file.ReadRecords(static_cast<std::int32_t>(start), static_cast<std::int32_t>(last));
    const bool showDate = kind == FileKind::game;
    app.console.SetColor(whiteOnBlue);
    for (size_t i = 0; i < records.size(); ++i) {
        const std::int64_t n = start + static_cast<std::int64_t>(i);
        app.console.WriteAt(firstRow + static_cast<int>(i), 4, ListingLine(n, records[i], showDate));
        if (const DrawLabel* label = labels.At(static_cast<std::int32_t>(n))) {
            app.console.WriteAt(firstRow + static_cast<int>(i), labelColumn,
                                DrawLabelText(*label).substr(0, labelWidth));
            labelsShown = true;
        }
    }
    return records.size() == pageSize ? last : count + 1;
}
}  // namespace

void BrowseRecords(App& app, FileKind kind, const std::string& name) {
    Console& console = app.console;
    // Up to the "** UPDATING FILE **" of the record operations at column 28.
    DrawRecordFrame(app, name, 27);
    bool firstPage = true;
    for (;;) {  // each record operation restarts the browser on a fresh count
        DrawLegend(app, kind);
        std::optional<RecordFile> file;
        FileStamp shown;
        std::int64_t count = 0;
        DrawLabels labels;
        bool labelsShown = false;  // the page holds names that the next must clear
        // Opening makes a missing file: one another program erased while it was browsed is not
        // made again, and the browser goes back to the menu.
        auto open = [&](bool again) {
            file.reset();
            if (again && !StampOf(FilePath(app.folder, name)).exists) {
                ReportProblem(app, "File Erased By Another Program");
                return false;
            }
            file.emplace(OpenRecordFile(app.folder, name));
            shown = file->Stamp();
            count = file->recordCount();
            if (kind == FileKind::game) labels = ReadDrawLabels(FilePath(app.folder, name));
            return true;
        };
        if (!open(!firstPage)) return;
        std::int64_t pageMark = ShowPage(app, *file, kind, 1, labels, labelsShown);
        bool emptyFile = firstPage && count == 0;
        if (emptyFile) {
            console.SetColor(7, 1);
            console.WriteAt(firstRow, 4, "** No Data In File **");
            console.SetColor(whiteOnBlue);
        }
        firstPage = false;

        auto turnTo = [&](std::int64_t start) {
            console.SetColor(whiteOnBlue);
            ClearArea(console, 1, labelsShown ? labelColumn + labelWidth - 1 : 40, firstRow, lastRow);
            labelsShown = false;
            pageMark = ShowPage(app, *file, kind, start, labels, labelsShown);
        };
        for (;;) {
            std::string key = console.WaitKey();
            if (key == keys::esc) {
                file->Close();
                return;
            }
            const bool pageKey = key == keys::home || key == keys::end || key == keys::pgUp || key == keys::pgDn;
            // A file another program has changed is read again, and the key turns its pages.
            if (pageKey && ChangedSince(FilePath(app.folder, name), shown)) {
                if (!open(true)) return;
                emptyFile = false;
            }
            if (emptyFile) {
                Beep(console);
                continue;
            }
            if (key == keys::home) {
                turnTo(1);
            } else if (key == keys::end) {
                turnTo(std::max<std::int64_t>(1, count - (pageSize - 1)));
            } else if (key == keys::pgUp) {
                std::int64_t m = pageMark - 2 * pageSize;
                turnTo(m < 1 ? 1 : m + 1);
            } else if (key == keys::pgDn) {
                turnTo(pageMark > count ? 1 : pageMark + 1);
            } else if (const std::optional<RecordOperation> operation = OperationOf(key)) {
                file->Close();
                EditRecords(app, kind, name, boxColumn, *operation, shown);
                console.SetColor(whiteOnBlue);
                ClearArea(console, 1, 80, firstRow, lastRow);
                break;
            }
        }
    }
}
