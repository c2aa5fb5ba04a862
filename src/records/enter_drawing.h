// The entry box in which one drawing, ticket or search pattern is typed.
#pragma once
#include <string_view>

#include "records/record.h"

struct App;

// Draws the box from boxColumn (rows 8-14 for "game", 10-14 for "bet" and "search") and walks
// the user through the date (game only) and the four positions to the accept question.
// On Enter there app.state.cancelled is false and record holds the dateText (game only) and
// posA-posD; when the user leaves it is true. Never touches a file.
void EnterDrawing(App& app, std::string_view kind, int boxColumn, Record& record);
