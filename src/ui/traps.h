// The help viewer's trap: a failed step is reported and has no effect.
#pragma once
#include <functional>

struct App;

// True when the step ran through; false when it failed and the failure has been reported.
[[nodiscard]] bool HelpTrap(App& app, const std::function<void()>& step);
