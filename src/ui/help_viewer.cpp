/*
 * Shows a topic's help text in a framed window and turns its pages until Esc. ShowHelp draws the
 * screen with a blinking marker, finds and reads the file under HelpTrap, splits it into lines and
 * hands them to a Viewer. The Viewer keeps the page number for the label and, apart from it, the
 * next line to show, which ShowPage moves on as it writes. Each paging key sets these two first;
 * the window is then cleared and filled again.
 */
#include "ui/help_viewer.h"

#include <algorithm>
#include <system_error>

#include "console/console.h"
#include "console/failure.h"
#include "console/keys.h"
#include "console/number_format.h"
#include "console/text.h"
#include "disk/name_on_disk.h"
#include "disk/whole_file.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"
#include "ui/traps.h"

namespace {
constexpr int pageLines = 15;
constexpr int firstRow = 5;
constexpr int textCol = 7;
constexpr int lineWidth = 70;  // columns 7-76, inside the frame
constexpr char endOfText = '\x1A';

bool IsFile(const std::filesystem::path& path) {
    // The overload with an error code does not throw, so a folder that is missing or can't be read
    // counts as having no file.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

struct Viewer {
    App& app;
    std::vector<std::string> lines;
    int pageCount = 1;
    int page = 1;
    // After ShowPage this is the line behind the last one shown, and lineCount() + 1 at the end of
    // the text. The paging keys reckon from there, not from the top of the window.
    int nextLine = 1;  // 1-based, as the line numbers of the file

    int lineCount() const { return static_cast<int>(lines.size()); }

    // ShowPage writes each line at its own length and may stop before the last row, so the old
    // page has to be blanked first. The area stays inside the frame.
    void ClearWindow() {
        app.console.SetColor(blackOnGrey);
        ClearArea(app.console, 6, 71, 5, 19);
    }

    void ShowPage() {
        Console& console = app.console;
        console.SetColor(blackOnGrey);
        for (int row = firstRow; row < firstRow + pageLines && nextLine <= lineCount(); ++row) {
            console.WriteLineAt(row, textCol, lines[static_cast<size_t>(nextLine - 1)]);
            ++nextLine;
        }
        // The bottom rule again first, so a shorter label leaves nothing of a longer one.
        console.WriteAt(21, 6, Repeat(71, '\xCD'));
        console.WriteLineAt(21, 33, "[Page " + TrimmedNumber(page) + " Of " + TrimmedNumber(pageCount) + "]");
    }
};

void DrawScreen(App& app, std::string_view topic) {
    Console& console = app.console;
    console.SetColor(whiteOnBlue);
    console.WriteAt(1, 3, std::string(76, ' '));
    console.WriteAt(1, 3, "HELP: ");
    console.SetColor(yellowOnBlue);
    console.WriteLine(UpperCase(topic));
    console.SetColor(whiteOnBlue);
    console.WriteAt(1, 55, "READ DAILY 3/4 HELP FILE");
    console.WriteAt(2, 3, doubleRule);
    ClearArea(console, 1, 80, 3, 23);

    constexpr std::string_view keyLine = "[PGUP]-[PGDN]-[HOME]-[END]      [ESC] = EXIT HELP";

    ShowStatus(app, keyLine);
    MarkStatusKeys(app, keyLine, {"PGUP", "PGDN", "HOME", "END", "ESC"}, 4, 7);

    console.SetColor(blackOnGrey);
    FillShadowed(console, 4, 21, 5, 73);
    // FillShadowed has left 14 on 1 set; DrawFrame uses the current colours and would blank the
    // window in blue.
    console.SetColor(blackOnGrey);
    DrawFrame(console, 5, 77, 4, 21);

    ShowWorking(console);
    console.SetColor(blackOnGrey);
}
}  // namespace

std::vector<std::filesystem::path> InstalledHelpFolders() { return {QUORVANE_HELP_DIR, QUORVANE_SOURCE_HELP_DIR}; }

std::string HelpFileName(std::string_view topic) {
    if (topic == "wheels") return "wheel.hlp";
    return std::string(topic) + ".hlp";
}

std::filesystem::path FindHelpFile(const App& app, std::string_view fileName) {
    if (std::filesystem::path own = app.folder / NameOnDisk(app.folder, fileName); IsFile(own)) return own;
    for (const auto& folder : app.helpFolders) {
        // Unlike in the working folder, the name must match here as it is spelled.
        std::filesystem::path installed = folder / std::string(fileName);
        if (IsFile(installed)) return installed;
    }
    return app.folder / std::string(fileName);
}

std::vector<std::string> SplitHelpLines(std::string_view text) {
    if (size_t stop = text.find(endOfText); stop != std::string_view::npos) text = text.substr(0, stop);
    std::vector<std::string> lines;
    size_t start = 0;
    // Text that ends with a line end gives no empty line after it, while two line ends in a row
    // give one between them: "A", CR LF, CR LF, "B" makes three lines.
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        // The part past column 70 is dropped, not wrapped, because start moves on to the line's
        // real end.
        lines.emplace_back(text.substr(start, std::min<size_t>(end - start, lineWidth)));
        start = end;
        // CR is tested before LF, so the pair counts as one line end.
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

void ShowHelp(App& app, std::string_view topic) {
    Console& console = app.console;
    DrawScreen(app, topic);

    std::filesystem::path path = FindHelpFile(app, HelpFileName(topic));
    std::string text;
    // On a failure HelpTrap gives false and the viewer leaves before any page is shown.
    if (!HelpTrap(app, [&] { text = ReadWholeFile(path, helpTextLimit); })) return;

    Viewer viewer{app, SplitHelpLines(text)};
    // The lines are copies, so the raw text is no longer needed.
    text.clear();
    // An empty file still gets its one (empty) page.
    viewer.pageCount = std::max(1, (viewer.lineCount() + pageLines - 1) / pageLines);

    ClearMarker(console);
    console.SetColor(blackOnGrey);
    viewer.ShowPage();

    for (;;) {
        std::string key = console.WaitKey();
        if (key == keys::esc) return;
        if (key == keys::home && viewer.page != 1) {
            viewer.page = 1;
            // ShowPage starts at nextLine, so the page number alone would not bring back the first
            // lines.
            viewer.nextLine = 1;
        } else if (key == keys::end && viewer.nextLine <= viewer.lineCount()) {
            viewer.page = viewer.pageCount;
            // The last page is filled from the end: of 40 lines it shows 26 to 40. The test above
            // holds only if lines remain behind a full window, so there are at least 16 and the
            // start can't fall below 2.
            viewer.nextLine = viewer.lineCount() - (pageLines - 1);
        } else if (key == keys::pgDn && viewer.page != viewer.pageCount) {
            // nextLine already stands at the first line of the following page.
            ++viewer.page;
        } else if (key == keys::pgUp && viewer.page != 1) {
            --viewer.page;
            // Goes back over the page on show and the one before it: with 16 to 30 shown, nextLine
            // is 31 and becomes 1. After End on 40 lines, a second PgUp would reach -4, which the
            // lower bound turns into 1.
            viewer.nextLine = std::max(1, viewer.nextLine - 2 * pageLines);
        } else {
            // A key that would change nothing, such as Home on page 1, lands here too and skips
            // the redraw.
            Beep(console);
            continue;
        }
        viewer.ClearWindow();
        viewer.ShowPage();
    }
}
