/*
 * Shows the names in the working folder page by page and turns the pages on key presses. The
 * folder is read once on entry, so later changes on disk do not appear until the listing is opened
 * again. One counter, the number of names up to the end of the current page, tells both where the
 * next page starts and when to wrap.
 */
#include "files/directory_listing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "files/file_picker.h"
#include "files/find_files.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
constexpr int listedEntries = 500;
constexpr int pageNames = 100;  // rows 3-22, five a row

void ClearList(Console& console) { ClearArea(console, 1, 80, 3, 23); }

// Names shown + 1 onwards; returns the number of the last name written.
size_t ShowPage(Console& console, const std::vector<std::string>& names, size_t shown) {
    console.SetColor(whiteOnBlue);
    // With 230 names the pages end at 100, 200 and 230.
    size_t last = std::min(names.size(), shown + pageNames);
    for (size_t i = shown; i < last; ++i) {
        int onPage = static_cast<int>(i - shown);
        // The eighth name on a page has onPage 7 and lands on row 4, column 33.
        console.WriteLineAt(3 + onPage / 5, 3 + 15 * (onPage % 5), GridName(names[i]));
    }
    return last;
}

void ShowNothingFound(App& app) {
    Console& console = app.console;
    console.SetColor(blackOnGrey);
    Beep(console);
    constexpr std::string_view keyLine = "NO FILES FOUND.   PRESS [ESC] TO EXIT";
    ShowStatus(app, keyLine);
    MarkStatusKeys(app, keyLine, {"ESC"}, 4, 7);
    console.SetColor(whiteOnBlue);
}
}  // namespace

void ListDirectory(App& app) {
    Console& console = app.console;
    console.SetColor(blackOnGrey);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteLineAt(2, 3, "DIRECTORY LISTING");
    constexpr std::string_view keyLine = "[PGDN] = CONTINUE        [ESC] = EXIT";
    ShowStatus(app, keyLine);
    MarkStatusKeys(app, keyLine, {"PGDN", "ESC"}, 4, 7);
    console.SetColor(whiteOnBlue);
    ClearList(console);

    // Entries that sort after the first 500 are not shown; folders are listed too, as regularOnly
    // is left off.
    const std::vector<std::string> names = FindFiles(app.folder, "*.*", listedEntries);
    size_t shown = 0;
    auto show = [&] {
        if (names.empty())
            ShowNothingFound(app);
        else
            shown = ShowPage(console, names, shown);
    };
    show();
    for (;;) {
        std::string key = console.WaitKey();
        if (key == keys::esc) return;
        if (key == keys::home) {
            ClearList(console);
            shown = 0;
            show();
        } else if (key == keys::pgDn) {
            ClearList(console);
            // After the last page shown equals the name count, so PgDn starts over. An empty list
            // gets here as well and repeats its message and beep.
            if (shown >= names.size()) shown = 0;
            show();
        }
    }
}
