/*
 * Holds the key loops that report views wait in and the drawing of their key lines. The loops know
 * nothing of the report: they call back to show or print, beep at other keys and return on Esc.
 */
#include "analysis/report_keys.h"

#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

void DrawTargetPanel(App& app) {
    Console& console = app.console;
    console.SetColor(whiteOnBlue);
    DrawFrame(console, 3, 78, 16, 23);
    console.WriteAt(20, 3, "\xCC" + Repeat(74, '\xCD') + "\xB9");
    console.SetColor(yellowOnBlue);
    console.WriteAt(21, 5, "Select a target number from the line below or press [ESC] TO EXIT REPORT.");
    console.WriteAt(22, 5, "Press the [P] key to print the report to your line printer.");
    ShowKeyLine(app, "[1]  [2]  [3]  [4]  [5]  [6]  [7]  [8]  [9]  [0]  [P]rint  [ESC]");
}

void ViewTargets(App& app, const std::function<void(int target)>& show, const std::function<void()>& print) {
    // P only beeps until a first target has been shown, so print can count on one.
    bool shown = false;
    for (;;) {
        const std::string key = app.console.WaitKey();
        if (key == keys::esc) return;
        // The length is tested first, so an empty or longer key text is never taken for a digit.
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            show(key[0] - '0');
            shown = true;
        } else if (keys::IsLetter(key, 'p') && shown) {
            print();
        } else {
            Beep(app.console);
        }
    }
}

void ViewPrintable(App& app, const std::function<void()>& print) {
    for (;;) {
        const std::string key = app.console.WaitKey();
        if (key == keys::esc) return;
        if (keys::IsLetter(key, 'p'))
            print();
        else
            Beep(app.console);
    }
}

void DiscardTypedKeys(Console& console) {
    // ReadKey gives an empty text once no key is waiting, which ends the loop.
    while (!console.ReadKey().empty()) {}
}

void ShowKeyLine(App& app, std::string_view legend) {
    ShowStatus(app, legend);
    const int column = StatusColumn(legend);
    app.console.SetColor(redOnGrey);
    // Writes the words between brackets again in red, over the line ShowStatus has just put there.
    // With the legend at column 20, the P of a leading "[P]" lands on 20 + 0 + 1 = 21. A bracket
    // left open ends the search.
    for (size_t open = legend.find('['); open != std::string_view::npos; open = legend.find('[', open + 1)) {
        size_t close = legend.find(']', open + 1);
        if (close == std::string_view::npos) break;
        app.console.WriteAt(24, column + static_cast<int>(open) + 1, legend.substr(open + 1, close - open - 1));
    }
    app.console.SetColor(whiteOnBlue);
}
