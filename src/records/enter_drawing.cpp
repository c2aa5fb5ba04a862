/*
 * Runs the entry as a loop of passes: draw the grid, take the date of a drawing, take the four
 * positions, ask for acceptance. Leaving the first field of a pass ends the entry with nullopt,
 * while leaving a later field or declining the finished record starts a new pass.
 */
#include "records/enter_drawing.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "records/record_screen.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/widgets.h"

std::optional<Record> EnterDrawing(App& app, EntryKind kind, int boxColumn) {
    Console& console = app.console;
    const int c = boxColumn;
    const bool game = kind == EntryKind::drawing;
    const bool search = kind == EntryKind::pattern;
    // Outlives the passes, but an accepted pass has set all four positions again, and for a
    // drawing the date too; a ticket or pattern keeps its blank dateText.
    Record record;

    for (;;) {  // each pass draws the box afresh, which blanks every typed value
        console.SetColor(blackOnGrey);
        FillShadowed(console, game ? 8 : 10, 14, c, 21);
        DrawEntryGrid(app, c);

        if (game) {
            console.WriteAt(9, c + 4, "DATE ../../..");
            DateEntry date = EnterDate(app, c, record);
            if (date == DateEntry::escAtMonth) return std::nullopt;
            if (date == DateEntry::escLater) continue;
        }

        // An empty answer (search only for A-C) stores a blank; an empty D has no fourth position.
        const std::optional<char> emptyAtoC = search ? std::optional<char>(' ') : std::nullopt;
        auto a = EnterPosition(app, "ENTER THE NUMBER FOR POSITION A", c + 3, 4, emptyAtoC);
        if (!a) {
            // A drawing's first field is the month, so leaving A only starts it over.
            if (game) continue;
            return std::nullopt;
        }
        auto b = EnterPosition(app, "ENTER THE NUMBER FOR POSITION B", c + 8, 0, emptyAtoC);
        if (!b) continue;
        auto cc = EnterPosition(app, "ENTER THE NUMBER FOR POSITION C", c + 13, 4, emptyAtoC);
        if (!cc) continue;
        auto d = EnterPosition(app, "ENTER THE NUMBER FOR POSTIION D", c + 18, 0, noNumberMark);
        if (!d) continue;

        record.posA = *a;
        record.posB = *b;
        record.posC = *cc;
        record.posD = *d;

        if (AcceptRecord(app)) return record;
    }
}
