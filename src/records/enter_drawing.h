// The entry box in which one drawing, ticket or search pattern is typed.
#pragma once
#include <optional>
#include <string_view>

#include "records/record.h"

struct App;

// Draws the box from boxColumn (rows 8-14 for "game", 10-14 for "bet" and "search") and walks
// the user through the date (game only) and the four positions to the accept question.
// On Enter there the record with the dateText (game only) and posA-posD; nullopt when the user
// leaves. Never touches a file.
std::optional<Record> EnterDrawing(App& app, std::string_view kind, int boxColumn);
