// The add-records screen: the latest records of the file and the entry box, appending each
// accepted drawing or ticket until the user leaves.
#pragma once
#include <string_view>

#include "files/file_kind.h"

struct App;

enum class AddMode { add, create };

// A game or bet file; works on app.state.currentFileName. In create mode the new file is
// named first, and leaving the name ends the command.
void AddRecords(App& app, FileKind kind, AddMode mode);
