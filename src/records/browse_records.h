// The record browser: twenty records a page, paging keys, and the four record operations.
#pragma once
#include <string>
#include <string_view>

#include "files/file_kind.h"

struct App;

// Pages through file and runs its record operations until Esc.
void BrowseRecords(App& app, FileKind kind, const std::string& file);
