#include "ui/status.h"
#include "console/text.h"

#include "console/console.h"
#include "console/failure.h"
#include "console/number_format.h"
#include "ui/app.h"

namespace {
void ShowStatusLine(App& app, int fg, int bg, int blankCol, int blankWidth) {
    Console& console = app.console;
    console.SetColor(fg, bg);
    console.WriteAt(24, blankCol, std::string(blankWidth, ' '));
    int column = StatusColumn(app.state);
    console.WriteAt(24, column, app.state.statusText);
    console.SetColor(15, 1);
}
}  // namespace

int StatusColumn(ProgramState& state) {
    double centre = (state.screenWidth - static_cast<double>(state.statusText.size()) + 1) / 2;
    state.statusColumn = static_cast<int>(RoundHalfEven(centre));
    return state.statusColumn;
}

void ShowStatus(App& app) { ShowStatusLine(app, 0, 7, 3, 76); }

void ShowStatusColored(App& app, int fg, int bg) { ShowStatusLine(app, fg, bg, 3, 76); }

void ShowStatusWide(App& app) { ShowStatusLine(app, 0, 7, 1, 80); }

void MarkStatusKeys(App& app, std::initializer_list<std::string_view> names, int fg, int bg) {
    const std::string lowered = LowerCase(app.state.statusText);
    app.console.SetColor(fg, bg);
    size_t from = 0;
    for (std::string_view name : names) {
        const std::string bracketed = "[" + LowerCase(name) + "]";
        size_t at = lowered.find(bracketed, from);
        if (at == std::string::npos) continue;
        app.console.WriteAt(24, app.state.statusColumn + static_cast<int>(at) + 1, name);
        from = at + bracketed.size();
    }
    app.console.SetColor(15, 1);
}

void Beep(Console& console) { console.Tone(500, 0.25, true); }

void ErrorTone(Console& console) { console.Tone(2000, 5, true); }

void ReportError(App& app, int errorNumber) {
    std::string_view message = FailureMessage(errorNumber);
    ReportProblem(app, message.empty() ? std::string(app.state.statusText) : std::string(message));
}

void ReportProblem(App& app, std::string_view message) {
    ProgramState& state = app.state;
    std::string text = UpperCase(message) + "... PRESS A KEY";
    if (text.size() > 79) text.resize(79);
    state.statusText = std::move(text);
    ErrorTone(app.console);
    ShowStatusColored(app, 14, 4);
    app.console.WaitKey();
}
