// quorvane search GAME.dmg NUMBERS [range] [--draw NAME]... [--box] [--format text|csv|json]:
// the drawings that hold the numbers, as the search screen compares them, and how often.
#pragma once
#include <optional>
#include <string_view>

#include "cli/command.h"
#include "records/record.h"

extern const Command searchCommand;

// NUMBERS as the search screen takes a pattern: one to four positions from A, each a digit or
// "?" (or "*") for one left empty; blanks, commas and dashes between them are passed over
// ("7?0", "7-?-0", "1 2 3 4"). nullopt when it is none, or gives no digit.
std::optional<Record> ReadSearchPattern(std::string_view typed);
