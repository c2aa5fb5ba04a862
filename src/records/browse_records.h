// The record browser: twenty records a page, paging keys, and the four record operations.
#pragma once
#include <string_view>

#include "files/file_kind.h"

struct App;

// Works on app.state.currentFileName until Esc.
void BrowseRecords(App& app, FileKind kind);
