// The DOS SHELL of the UTILITIES menu: the user's own shell on the program's terminal.
#pragma once
#include <filesystem>
#include <string>

struct App;

// Hands the terminal over, runs the shell in app.folder until it ends, takes the terminal back
// and clears the screen in 15 on 1 for the menu loop's redraw. A shell that cannot be started
// throws its failure once the terminal is back.
void RunShell(App& app);

// The shell to start: fromEnvironment ($SHELL) when it is an absolute path to an executable
// file, else fromAccount (the account's login shell) on the same terms, else /bin/sh.
// Either may be null.
std::string ChooseShell(const char* fromEnvironment, const char* fromAccount);

// Starts shell with no command in folder and waits for it; Ctrl-C and Ctrl-\ are ignored by
// the program meanwhile and reach the shell with their usual effect. Returns 0, or the errno
// of the step that kept the shell from starting.
int SpawnShell(const std::string& shell, const std::filesystem::path& folder);
