// The title screen: a card of four cells filled digit by digit with a tone each.
#include "console/console.h"
#include "disk/replace_file.h"
#include "shell/program.h"
#include "ui/app.h"
#include "ui/frames.h"

// The card covers columns 30 to 50 and rows 10 to 14. Frame and letters are drawn at once; the
// digits then appear one by one, each after its tone.
void ShowTitle(App& app) {
    Console& console = app.console;

    console.SetColor(0, 1);
    console.SetBorder(1);
    console.ClearScreen();
    console.SetColor(15);

    console.SetColor(blackOnGrey);
    ClearArea(console, 30, 20, 10, 14);
    FillShadowed(console, 10, 14, 30, 20);
    // FillShadowed leaves 14 on 1 set, so the card's colours are set again before the frame is
    // drawn.
    console.SetColor(blackOnGrey);
    // The rules cover columns 30 to 49, so the corners and side joints must come after them to
    // replace the rule at column 30.
    for (int row : {10, 12, 14}) console.WriteAt(row, 30, Repeat(20, '\xCD'));
    console.WriteAt(10, 30, "\xC9");
    console.WriteAt(10, 50, "\xBB");
    console.WriteAt(14, 30, "\xC8");
    console.WriteAt(14, 50, "\xBC");
    console.WriteAt(12, 30, "\xCC");
    console.WriteAt(12, 50, "\xB9");
    for (int row : {11, 13}) {
        console.WriteAt(row, 30, "\xBA");
        console.WriteAt(row, 50, "\xBA");
    }
    // Three dividers make four cells, the first being columns 31 to 34, with its letter and digit
    // at column 33.
    for (int col : {35, 40, 45}) {
        console.WriteAt(10, col, "\xCB");
        console.WriteAt(12, col, "\xCE");
        console.WriteAt(14, col, "\xCA");
        console.WriteAt(11, col, "\xBA");
        console.WriteAt(13, col, "\xBA");
    }
    const struct {
        int hertz, fg, col;
        const char* letter;
        const char* digit;
    } steps[] = {{250, 4, 33, "A", "5"}, {400, 0, 38, "B", "7"}, {600, 4, 43, "C", "9"}, {800, 0, 48, "D", "4"}};
    for (const auto& step : steps) {
        console.SetColor(step.fg, 7);
        console.WriteAt(11, step.col, step.letter);
    }
    for (const auto& step : steps) {
        console.Tone(step.hertz, 0.25);
        console.SetColor(step.fg, 7);
        console.WriteAt(13, step.col, step.digit);
        // The last digit has no pause of its own, as the name lines follow it directly and then
        // hold for 2.
        if (step.hertz != 800) console.Pause(1);
    }

    console.SetColor(whiteOnBlue);
    console.WriteAt(6, 31, "  Q U O R V A N E  ");
    console.WriteAt(8, 32, "    D A I L Y   ");
    console.Pause(2);
}

void RunProgram(App& app) {
    RemoveStaleWorkFiles(app.folder);
    ShowTitle(app);
    MainMenuLoop(app);
    // The colour is set before the clear, which fills the screen with it.
    app.console.SetColor(7, 0);
    app.console.ClearScreen();
    app.console.Present();
}
