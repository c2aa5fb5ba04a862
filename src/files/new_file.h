// Naming a new file of a kind, with the question before a file that holds records is overwritten.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "files/file_kind.h"

struct App;

// Asks for up to eight characters in a box at boxColumn (30 for a wheel, whatever is passed) and
// makes the typed name plus the kind's extension the kind's file, and returns it; a name that
// matches a file without regard to case names that file. Esc empties all three names and gives
// nullopt. A name that could leave the folder ("/", a control character, "."
// or "..") is failure 64, thrown before anything is set or created; a name takes effect only
// once its file has opened.
std::optional<std::string> EnterNewFileName(App& app, FileKind kind, int boxColumn);

// The start of create mode, after the caller has drawn its frame: the create title at (1, 55),
// the new name, and that name upper-cased at (1, 9). Returns the name, nullopt when the user
// left with Esc.
std::optional<std::string> NameNewFile(App& app, FileKind kind);
