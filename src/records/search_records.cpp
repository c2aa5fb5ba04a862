/*
 * Compares a pattern of numbers with a range of records in a game or bet file and pages through
 * that range with the equal positions marked. SearchRecords lists the first page, asks for the
 * range and then the pattern, and hands both to Results, whose key loop runs until Esc. No record
 * is filtered out: the range is shown whole, with a match count on each line. After the results
 * the range is kept and the pattern asked again; leaving the pattern leads back to the range, and
 * leaving the range ends the search.
 */
#include "records/search_records.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "console/number_format.h"
#include "records/enter_drawing.h"
#include "records/record_file.h"
#include "records/record_range.h"
#include "records/record_screen.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/number_field.h"
#include "ui/status.h"
#include "ui/widgets.h"

namespace {
// The listing fills rows 3 to 22, so a page is 22 - 3 + 1 = 20 records and the rule on row 23
// stays untouched.
constexpr int firstRow = 3;
constexpr int lastRow = 22;
constexpr int pageSize = lastRow - firstRow + 1;
// Must agree with ListingLine as written from column 4: number, date and gaps take 18 characters,
// which puts A at 4 + 18 = 22 and the others two columns apart.
constexpr int positionCols[] = {22, 24, 26, 28};

void DrawFrame(App& app, const std::string& name) {
    ShowStatus(app, "");
    DrawRecordFrame(app, name);
    app.console.SetColor(whiteOnBlue);
    app.console.WriteAt(1, 49, "             SEARCH DATABASE");
}

// The file's first records as the browser's first page; returns the record count.
std::int32_t ListFirstPage(App& app, const std::string& name, bool showDate) {
    RecordFile file = OpenRecordFile(app.folder, name);
    const std::int32_t count = file.recordCount();
    std::vector<Record> records;
    // Records count from 1, so an empty file has no range to read and leaves the page blank.
    if (count > 0) records = file.ReadRecords(1, std::min(count, pageSize));
    file.Close();
    app.console.SetColor(whiteOnBlue);
    for (size_t i = 0; i < records.size(); ++i)
        app.console.WriteAt(firstRow + static_cast<int>(i), 4,
                            ListingLine(static_cast<std::int64_t>(i) + 1, records[i], showDate));
    return count;
}

// The range panel's two prompts; nullopt when the user left at the first.
std::optional<RecordRange> AskRange(App& app, int c, std::int32_t count) {
    for (;;) {
        DrawRangePanel(app.console, c);
        Prompt(app, "Enter Number Of First Record To Search (Default = 1)");
        auto first = AskNumber(app, {.row = 10, .col = c + 9, .low = 1, .high = count, .byDefault = 1});
        if (!first) return std::nullopt;
        Prompt(app, "Enter Number Of Last Record To Search (Default = " + TrimmedNumber(count) + ")");
        // The first answer is the low bound here, which keeps the range from running backwards.
        auto last = AskNumber(app, {.row = 13, .col = c + 9, .low = *first, .high = count, .byDefault = count});
        // Esc at the second prompt discards the first answer too and starts again on a fresh
        // panel.
        if (!last) continue;
        app.console.SetColor(whiteOnBlue);
        ClearArea(app.console, c - 1, 20, 7, 16);
        return RecordRange{*first, *last};
    }
}

// Holds references to the file name and the pattern, so both must outlive it; SearchRecords keeps
// them in locals while Run is working.
struct Results {
    App& app;
    const std::string& name;
    const Record& pattern;
    RecordRange range;
    bool showDate;
    // Where the shown page ends, for PgUp and PgDn to count from: its last record when the page is
    // full, otherwise one past the range.
    std::int32_t pageMark = 0;

    // Records s onwards of the range, the equal positions blinking with a beep each.
    void ShowPage(std::int32_t s) {
        Console& console = app.console;
        const std::int32_t last = std::min(range.last, s + pageSize - 1);
        std::vector<Record> records;
        {
            // Opened afresh for each page and closed before drawing, so the file is not held open
            // while Run waits for a key.
            RecordFile file = OpenRecordFile(app.folder, name);
            if (s <= last) records = file.ReadRecords(s, last);
            file.Close();
        }
        console.SetColor(whiteOnBlue);
        for (size_t i = 0; i < records.size(); ++i) {
            const int row = firstRow + static_cast<int>(i);
            const Record& record = records[i];
            console.WriteAt(row, 4, ListingLine(s + static_cast<std::int64_t>(i), record, showDate));
            const unsigned equal = MatchedPositions(pattern, record);
            for (int p = 0; p < 4; ++p) {
                if ((equal & (1u << p)) == 0) continue;
                console.SetColor(31, 1);
                Beep(console);
                console.WriteAt(row, positionCols[p], std::string(1, record.Position(p)));
                console.SetColor(whiteOnBlue);
            }
            // The number of set bits is the number of equal positions; it stands under the
            // "Matched" heading.
            console.WriteAt(row, 33, FormatNumber("####", std::popcount(equal)));
        }
        pageMark = records.size() == pageSize ? last : range.last + 1;
    }

    void TurnTo(std::int32_t s) {
        app.console.SetColor(whiteOnBlue);
        // A shorter page would otherwise leave old lines below it; 40 columns take in the listing
        // and the match count.
        ClearArea(app.console, 1, 40, firstRow, lastRow);
        ShowPage(s);
    }

    // The result screen's keys until Esc.
    void Run() {
        Console& console = app.console;
        const std::int32_t first = range.first;
        const std::int32_t last = range.last;
        ShowPage(first);
        for (;;) {
            std::string key = console.WaitKey();
            if (key == keys::esc) return;
            if (key == keys::home) {
                TurnTo(first);
            } else if (key == keys::end) {
                // The last full page, or the whole range when it is shorter: 1 to 50 gives max(30,
                // 0) + 1 = 31, while 5 to 10 gives max(-10, 4) + 1 = 5.
                TurnTo(std::max(last - pageSize, first - 1) + 1);
            } else if (key == keys::pgUp) {
                std::int32_t m = pageMark - 2 * pageSize;
                // From the full page 41 to 60 the mark is 60, so m is 20 and the page starts at
                // 21; a start before the range becomes its first record.
                TurnTo(m >= first ? m + 1 : first);
            } else if (key == keys::pgDn) {
                // At the end of the range the mark is last or last + 1, and PgDn wraps round to
                // the first page.
                TurnTo(pageMark < last ? pageMark + 1 : first);
            }
        }
    }
};

void ShowResultFrame(App& app) {
    Console& console = app.console;
    console.SetColor(whiteOnBlue);
    ClearArea(console, 1, 80, firstRow, lastRow);
    console.SetColor(blackOnGrey);
    console.WriteAt(2, 32, "Matched");
    constexpr std::string_view keyLine = "[PGUP]-[PGDN]-[HOME]-[END]        [ESC] = QUIT";
    ShowStatus(app, keyLine);
    MarkStatusKeys(app, keyLine, {"PGUP", "PGDN", "HOME", "END", "ESC"}, 4, 7);
}
}  // namespace

unsigned MatchedPositions(const Record& pattern, const Record& record) {
    unsigned equal = 0;
    const int positions = record.posD == noNumberMark ? 3 : 4;
    for (int p = 0; p < positions; ++p) {
        char wanted = pattern.Position(p);
        // Skipped positions leave their bit clear: pattern "1", blank, "3", "4" against 1 2 3 5
        // sets bits 0 and 2, giving 5.
        if (wanted == ' ' || wanted == noNumberMark) continue;
        if (wanted == record.Position(p)) equal |= 1u << p;
    }
    return equal;
}

void SearchRecords(App& app, FileKind kind, const std::string& name, int boxColumn) {
    Console& console = app.console;
    const int c = boxColumn;
    const bool showDate = kind == FileKind::game;
    DrawFrame(app, name);
    RecordRange range;
    bool backToPattern = false;
    for (;;) {
        const std::int32_t count = ListFirstPage(app, name, showDate);
        auto askRange = [&] {
            const std::optional<RecordRange> asked = AskRange(app, c, count);
            if (asked) range = *asked;
            return asked.has_value();
        };
        // Skipped after a result screen: range still holds the earlier answers, and only the
        // pattern is asked again.
        if (!backToPattern && !askRange()) return;
        backToPattern = false;

        std::optional<Record> pattern;
        for (;;) {
            pattern = EnterDrawing(app, EntryKind::pattern, c);
            if (pattern) break;
            // Left at position A: the range again.
            console.SetColor(whiteOnBlue);
            ClearArea(console, c - 1, 25, 10, 16);
            if (!askRange()) return;
        }

        ShowResultFrame(app);
        Results results{app, name, *pattern, range, showDate};
        results.Run();
        console.SetColor(blackOnGrey);
        // The frame is drawn once, before the loop, so the heading added to its row 2 has to be
        // wiped here.
        console.WriteAt(2, 32, std::string(10, ' '));
        console.SetColor(whiteOnBlue);
        ClearArea(console, 1, 80, firstRow, lastRow);
        backToPattern = true;
    }
}
