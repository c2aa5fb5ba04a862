// The entry box in which one drawing, ticket or search pattern is typed.
#pragma once
#include <optional>
#include <string_view>

#include "records/record.h"

struct App;

// What the box takes: a drawing with its date, a ticket, or a search pattern whose positions
// may stay empty.
enum class EntryKind { drawing, ticket, pattern };

// Draws the box from boxColumn (rows 8-14 for a drawing, 10-14 otherwise) and walks the user
// through the date (a drawing's only) and the four positions to the accept question. On Enter
// there the record with the dateText (a drawing's only) and posA-posD; nullopt when the user
// leaves. Never touches a file.
std::optional<Record> EnterDrawing(App& app, EntryKind kind, int boxColumn);
