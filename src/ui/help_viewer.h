// The help viewer: the help text of one main menu, page by page in a framed window.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct App;

// The largest help text the viewer reads: some 15,000 lines of the window's width.
constexpr std::int64_t helpTextLimit = 1 << 20;

// topic "game", "bets", "wheels", "utility" or "analyze". Returns on Esc, or at once after a
// failed open has been reported and a key pressed; a text larger than helpTextLimit is
// failure 6, before it is read.
void ShowHelp(App& app, std::string_view topic);

// The help file of a topic: "wheels" reads wheel.hlp.
std::string HelpFileName(std::string_view topic);

// The player's own copy in app.folder (its name in any case) wins; then the first of
// app.helpFolders holding the file; else app.folder / fileName, which then fails as missing.
std::filesystem::path FindHelpFile(const App& app, std::string_view fileName);

// A help text's lines: each ends at CR LF (a lone LF or CR also ends one), Ctrl-Z ends the
// text, and a line is cut to the 70 columns inside the window.
std::vector<std::string> SplitHelpLines(std::string_view text);
