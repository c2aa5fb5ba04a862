#include "ui/widgets.h"

#include <limits>

#include "console/console.h"
#include "console/keys.h"
#include "ui/app.h"
#include "ui/frames.h"
#include "ui/status.h"

namespace {
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
}  // namespace

void Prompt(App& app, std::string_view text) {
    ShowStatus(app, text);
    app.console.SetColor(0, 7);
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
    MarkStatusKeys(app, keyLine, {"Enter", "ESC"}, 4, 7);
    return EnterOrEsc(app);
}

void DrawRangePanel(Console& console, int c) {
    console.SetColor(0, 7);
    FillShadowed(console, 7, 15, c, 18);
    console.SetColor(0, 7);
    console.WriteAt(9, c + 2, "First");
    console.WriteAt(10, c + 2, "Record ......");
    console.WriteAt(12, c + 2, "Last");
    console.WriteAt(13, c + 2, "Record ......");
}

std::optional<std::int32_t> NumberInRange(std::string_view digits, std::int64_t lo, std::int64_t hi) {
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char ch : digits) {
        if (!IsDigit(ch)) return std::nullopt;
        value = value * 10 + (ch - '0');
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    if (value < lo || value > hi) return std::nullopt;
    return static_cast<std::int32_t>(value);
}
