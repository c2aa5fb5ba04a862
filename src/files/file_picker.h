// The file picker: the matching files of a kind in a grid, to select one or to erase files.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "files/file_kind.h"

struct App;

enum class PickMode { select, erase };

// select: the chosen file's name is returned; the caller makes it current. erase: each chosen
// file is erased after a question, and the kind's current file is forgotten, until Esc. nullopt
// when left with Esc or when no file matches, so always in erase mode. Lists regular files only;
// a failed erase throws its failure.
std::optional<std::string> PickFile(App& app, FileKind kind, PickMode mode, std::string_view pattern);

// A name as its 12-character grid cell shows it: right-aligned; a longer name is cut to
// 11 characters followed by code 175 ("»"), so the cut shows.
std::string GridName(std::string_view name);
