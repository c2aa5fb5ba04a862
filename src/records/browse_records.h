// The record browser: twenty records a page, paging keys, and the four record operations.
#pragma once
#include <string_view>

struct App;

// kind "game", "bet" or "wheel"; works on app.state.currentFileName until Esc.
void BrowseRecords(App& app, std::string_view kind);
