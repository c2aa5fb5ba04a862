// The help viewer's trap: a failed step is reported and has no effect; errorFlag tells the viewer.
#pragma once
#include <functional>

struct App;

void HelpTrap(App& app, const std::function<void()>& step);
