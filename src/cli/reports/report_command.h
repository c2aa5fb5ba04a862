// quorvane report NAME GAME.dmg [range] [choice] [--format text|plain|csv|json|svg]: one of the
// reports over a range of a game file, on standard output.
#pragma once
#include "cli/command.h"

extern const Command reportCommand;
