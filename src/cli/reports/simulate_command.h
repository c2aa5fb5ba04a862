// quorvane simulate BETS.dmb --draws N [--seed S] [--format text|csv|json]: every ticket
// against N random drawings, and the simulation's summary.
#pragma once
#include "cli/command.h"

extern const Command simulateCommand;
