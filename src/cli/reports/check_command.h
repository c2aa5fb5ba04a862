// quorvane check BETS.dmb GAME.dmg [range] [--wins-only | --summary] [--format text|csv|json]:
// the drawings of the range each ticket won, straight or box, then the history check's summary.
#pragma once
#include "cli/command.h"

extern const Command checkCommand;
