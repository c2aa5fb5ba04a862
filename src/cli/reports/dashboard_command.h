// quorvane dashboard GAME.dmg -o FILE.html [range]: the dashboard page of a range of a game file.
#pragma once
#include "cli/command.h"

extern const Command dashboardCommand;
