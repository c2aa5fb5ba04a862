/*
 * Builds small dialogue pieces on the status line and the console: a prompt, a wait for Enter or
 * Esc, an accept question made of both, and a panel for a record range.
 */
#include "ui/widgets.h"

#include "console/console.h"
#include "console/keys.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

void Prompt(App& app, std::string_view text) {
    ShowStatus(app, text);
    // Has to follow ShowStatus, which leaves 15 on 1 set.
    app.console.SetColor(blackOnGrey);
}

bool EnterOrEsc(App& app) {
    for (;;) {
        std::string key = app.console.WaitKey();
        if (key == keys::enter) return true;
        if (key == keys::esc) return false;
        Beep(app.console);
    }
}

bool AcceptRecord(App& app) {
    constexpr std::string_view keyLine = "PRESS [ENTER] TO ACCEPT        [ESC] = RESTART";
    ShowStatus(app, keyLine);
    // Needs the very text just shown, since the marks are placed from its centring: 46 characters
    // start at column 18, so "Enter" lands at 25 and "ESC" at 50.
    MarkStatusKeys(app, keyLine, {"Enter", "ESC"}, 4, 7);
    return EnterOrEsc(app);
}

void DrawRangePanel(Console& console, int c) {
    console.SetColor(blackOnGrey);
    FillShadowed(console, 7, 15, c, 18);
    // Set again so that the labels do not depend on the colours FillShadowed leaves.
    console.SetColor(blackOnGrey);
    console.WriteAt(9, c + 2, "First");
    console.WriteAt(10, c + 2, "Record ......");
    console.WriteAt(12, c + 2, "Last");
    console.WriteAt(13, c + 2, "Record ......");
}
