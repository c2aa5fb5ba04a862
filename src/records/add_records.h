// The add-records screen: the latest records of the file and the entry box, appending each
// accepted drawing or ticket until the user leaves.
#pragma once
#include <string>
#include <string_view>

#include "files/file_kind.h"

struct App;

enum class AddMode { add, create };

// Adds to the game or bet file. In create mode file is only shown until the new file is named,
// and leaving the name ends the command.
void AddRecords(App& app, FileKind kind, AddMode mode, const std::string& file);
