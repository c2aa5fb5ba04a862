/*
 * Writes the centred status line on row 24 and remembers its text in the app's state. The three
 * ShowStatus variants share one helper and differ in colours and blanked width. MarkStatusKeys
 * recolours key names on a line already shown. ReportError picks a message and hands it to
 * ReportProblem, which sounds the tone, shows the text and waits for a key.
 */
#include "ui/status.h"

#include <string>

#include "console/console.h"
#include "console/failure.h"
#include "console/number_format.h"
#include "console/screen.h"
#include "console/text.h"
#include "ui/app.h"

namespace {
void ShowStatusLine(App& app, std::string_view text, ColorPair colors, int blankCol, int blankWidth) {
    Console& console = app.console;
    console.SetColor(colors);
    console.WriteAt(24, blankCol, std::string(blankWidth, ' '));
    console.WriteAt(24, StatusColumn(text), text);
    console.SetColor(whiteOnBlue);
    // Stored last, so a text too long to be written leaves the previous statusText in place.
    app.state.statusText = text;
}
}  // namespace

int StatusColumn(std::string_view text) {
    // With 80 columns, 29 characters give (80 - 29 + 1) / 2 = 26, and 46 give 17.5, which rounds
    // to 18. The size is cast first so that the subtraction is not done in unsigned arithmetic.
    double centre = (screenCols - static_cast<double>(text.size()) + 1) / 2;
    return static_cast<int>(RoundHalfEven(centre));
}

void ShowStatus(App& app, std::string_view text) { ShowStatusLine(app, text, blackOnGrey, 3, 76); }

void ShowStatusColored(App& app, std::string_view text, int fg, int bg) { ShowStatusLine(app, text, {fg, bg}, 3, 76); }

void ShowStatusWide(App& app, std::string_view text) { ShowStatusLine(app, text, blackOnGrey, 1, 80); }

void MarkStatusKeys(App& app, std::string_view text, std::initializer_list<std::string_view> names, int fg, int bg) {
    const std::string lowered = LowerCase(text);
    const int column = StatusColumn(text);
    app.console.SetColor(fg, bg);
    // The search goes on behind the last match, so names must come in the order of the text; one
    // that is not found is skipped and the position stays.
    size_t from = 0;
    for (std::string_view name : names) {
        const std::string bracketed = "[" + LowerCase(name) + "]";
        size_t at = lowered.find(bracketed, from);
        if (at == std::string::npos) continue;
        app.console.WriteAt(24, column + static_cast<int>(at) + 1, name);
        from = at + bracketed.size();
    }
    app.console.SetColor(whiteOnBlue);
}

void Beep(Console& console) { console.Tone(500, 0.25, true); }

void ErrorTone(Console& console) { console.Tone(2000, 5, true); }

void ReportError(App& app, int errorNumber) {
    const std::string_view message = FailureMessage(errorNumber);
    ReportProblem(app, message.empty() ? std::string(app.state.statusText) : std::string(message));
}

void ReportProblem(App& app, std::string_view message) {
    std::string text = UpperCase(message) + "... PRESS A KEY";
    // 79 characters start at column 1, while 80 would give 0.5, rounded to 0. The suffix takes 15
    // of them, so a message of more than 64 characters pushes its end off the line.
    if (text.size() > 79) text.resize(79);
    ErrorTone(app.console);
    ShowStatusColored(app, text, 14, 4);
    app.console.WaitKey();
}
