// WHEELS [2] BUILD BET: a new bet file from the current wheel and the numbers chosen for it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "records/record.h"

struct App;

// The numbers chosen per position A-D, index i - 1 holding the digit for wheel index i.
using ChosenNumbers = std::array<std::vector<char>, 4>;

// True when record 1 holds a shape: "1"-"9" three times, then "0"-"9" or "z".
bool HoldsWheelShape(const WheelRecord& first);

// The shape of a wheel's lines after checking every line: no record or a shape other than
// "1"-"9" three times and "0"-"9" or "z" is failure 62; an index of A, B, C (or D when the wheel
// has one) that is not a digit from 1 to that position's amount is failure 9.
WheelShape CheckWheel(const std::vector<WheelRecord>& lines);

// Ticket k from line k: each index replaced by the chosen number it names; a wheel without D
// gives a blank in posD. The lines must have passed CheckWheel.
std::vector<BetRecord> MakeTickets(const std::vector<WheelRecord>& lines, const WheelShape& shape,
                                   const ChosenNumbers& chosen);

// The command, on the wheel file. The wheel is checked before any bet file is touched; the bet
// file is written whole at the end. Leaving at the name empties betFileName.
void BuildBets(App& app, const std::string& wheelFile);
