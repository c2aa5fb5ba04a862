/*
 * Draws matching file names in a grid, moves a highlight with the arrow keys, and returns the
 * chosen name or erases its file. PickFile repeats PickOnce while its outcome asks for another
 * round. Each round searches the folder and draws everything anew, so an erased file leaves the
 * grid and no position outlives the list it belongs to. Positions count from 1, while the vector
 * behind them counts from 0.
 */
#include "files/file_picker.h"

#include <algorithm>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "disk/data_file.h"
#include "disk/file_lock.h"
#include "files/file_kind.h"
#include "files/find_files.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
// 21 rows of five, rows 3 to 23; a larger limit would run below the cleared area.
constexpr int pickerEntries = 105;
constexpr int gridNames = 100;  // rows 3-22; names 101-105 show on row 23 as the cursor passes
constexpr int cellWidth = 12;

// Pick 7 is on row 4, column 19. The columns are 4, 19, 34, 49 and 64, and the key handling tests
// the two outer ones by number.
int RowOf(int pick) { return 3 + (pick - 1) / 5; }
int ColOf(int pick) { return 4 + 15 * ((pick - 1) % 5); }

void DrawName(Console& console, const std::vector<std::string>& names, int pick, bool highlighted) {
    if (highlighted)
        console.SetColor(blackOnGrey);
    else
        console.SetColor(whiteOnBlue);
    console.WriteLineAt(RowOf(pick), ColOf(pick), GridName(names[static_cast<size_t>(pick) - 1]));
}

// The question before an erase; true for Enter, false for Esc.
bool ConfirmErase(App& app) {
    Console& console = app.console;
    // Any key but Enter and Esc sounds the tone and puts the question again.
    for (;;) {
        ErrorTone(console);
        constexpr std::string_view keyLine = "PRESS [ENTER] To ERASE FILE            [ESC] = Cancel";
        ShowStatusColored(app, keyLine, 14, 4);
        MarkStatusKeys(app, keyLine, {"Enter", "ESC"}, 15, 4);
        std::string key = console.WaitKey();
        if (key == keys::esc) return false;
        if (key == keys::enter) return true;
    }
}

// One showing of the grid: the name picked (nullopt when left), or again after an erase.
struct Outcome {
    std::optional<std::string> picked;
    bool again = false;
};

Outcome PickOnce(App& app, FileKind kind, PickMode mode, std::string_view pattern) {
    const FileKindInfo& info = KindInfo(kind);
    Console& console = app.console;

    console.SetColor(whiteOnBlue);
    console.WriteLineAt(1, 49, mode == PickMode::erase ? info.eraseTitle : info.selectTitle);
    console.SetColor(blackOnGrey);
    console.WriteAt(2, 3, std::string(76, ' '));
    console.WriteLineAt(2, 3, "DIRECTORY LISTING: " + std::string(info.listName));
    constexpr std::string_view keyLine = "MOVE HI-LITE AND PRESS [ENTER] TO SELECT FILE.          [ESC] = EXIT";
    ShowStatus(app, keyLine);
    MarkStatusKeys(app, keyLine, {"Enter", "ESC"}, 4, 7);
    ClearArea(console, 1, 80, 3, 23);

    // The last argument keeps folders and names the program cannot open out of the grid.
    std::vector<std::string> names = FindFiles(app.folder, pattern, pickerEntries, true);
    if (names.empty()) {
        ErrorTone(console);
        ShowStatusColored(app, "NO MATCHING FILES FOUND.   PRESS A KEY TO EXIT", 14, 4);
        console.WaitKey();
        // An empty outcome has again false, so PickFile stops and returns nullopt.
        return {};
    }

    const int count = static_cast<int>(names.size());
    for (int i = 1; i <= std::min(count, gridNames); ++i) DrawName(console, names, i, false);
    int pick = 1;
    DrawName(console, names, pick, true);
    console.SetColor(whiteOnBlue);

    for (;;) {
        std::string key = console.WaitKey();
        if (key == keys::esc) return {};
        if (key == keys::enter) {
            const std::string& name = names[static_cast<size_t>(pick) - 1];
            if (mode == PickMode::select) return {name};
            if (ConfirmErase(app)) {
                ShowWorking(console, "** ERASING FILE **", 31);
                {
                    // Under the file's lock: a change another program makes waits, and one it
                    // prepared on the file is refused.
                    const FileLock lock(app.folder / name);
                    DeleteFile(app.folder / name);
                }
                console.WriteAt(1, markerCol, std::string(20, ' '));
                // Cleared whichever file of the kind was erased, even if another one was current.
                KindFileName(app.state, kind) = "";
            }
            // Also taken when the question was answered with Esc: the new round restores the title
            // and key line and puts the highlight back on the first name.
            return {.picked = std::nullopt, .again = true};
        }

        int next = pick;
        bool refused = false;
        if (key == keys::up) {
            // Each branch judges the move from the old position; next may lie outside the list,
            // but it is used only when the move is not refused.
            refused = RowOf(pick) == 3;
            next = pick - 5;
        } else if (key == keys::down) {
            // With 7 names, down from pick 2 reaches 7, but from pick 3 it is refused, as there is
            // no name 8.
            refused = RowOf(pick) == 23 || pick + 5 > count;
            next = pick + 5;
        } else if (key == keys::right) {
            // Right stops at the end of a row instead of going on to the next one.
            refused = ColOf(pick) == 64 || pick + 1 > count;
            next = pick + 1;
        } else if (key == keys::left) {
            refused = ColOf(pick) == 4;
            next = pick - 1;
        } else {
            continue;  // other keys are ignored without a beep
        }
        if (refused) {
            Beep(console);
            continue;
        }
        // The old name is redrawn in plain colors, not removed, so names 101 to 105 stay visible
        // once passed.
        DrawName(console, names, pick, false);
        pick = next;
        DrawName(console, names, pick, true);
        console.SetColor(whiteOnBlue);
    }
}
}  // namespace

// Conversion comes before the cut: a character may take several bytes in UTF-8 but one in the code
// page, and the cell is measured in bytes.
std::string GridName(std::string_view diskName) {
    // The name on disk shown through the code page; the picked name stays the real one.
    const std::string shown = CutWithMark(Utf8ToCp437(diskName), cellWidth);
    // "a.dmg" gets seven spaces in front. The subtraction is unsigned, so it relies on the cut
    // leaving no more than 12 characters.
    return std::string(cellWidth - shown.size(), ' ') + shown;
}

std::optional<std::string> PickFile(App& app, FileKind kind, PickMode mode, std::string_view pattern) {
    for (;;) {
        Outcome outcome = PickOnce(app, kind, mode, pattern);
        if (!outcome.again) return outcome.picked;
    }
}
