// quorvane export FILE [-o OUT.csv]: a game, bet or wheel file as CSV.
#pragma once
#include "cli/command.h"

extern const Command exportCommand;
