// A whole program around a fake terminal: console, state, a temporary folder and a printer
// that keeps its output, with readers for the screen, the files and the printout.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/printer.h"
#include "records/record.h"
#include "support/fake_terminal.h"
#include "ui/app.h"

class StringPrinter : public Printer {
public:
    void Send(std::string_view bytes) override;
    std::string output;
    std::optional<int> failWith;  // makes every send fail with this number
};

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    std::filesystem::path path;
};

class TestApp {
public:
    explicit TestApp(std::string_view keys = "");

    void Type(std::string_view keys) { terminal.Type(keys); }
    // Runs a command; false when it was still waiting for a key when the script ran out.
    bool Run(const std::function<void(App&)>& command);
    // Runs a command of the menus on file.
    bool Run(void (*command)(App&, const std::string&), const std::string& file);

    // Screen text as code page 437 bytes, from the console's buffer.
    std::string Row(int row) const;
    std::string Text(int row, int col, int length) const;
    const Cell& At(int row, int col) const { return console.GetScreen().At(row, col); }
    // The row with trailing blanks removed, for readable expectations.
    std::string TrimmedRow(int row) const;

    std::filesystem::path PathOf(std::string_view name) const { return folder.path / name; }
    void WriteFile(std::string_view name, std::string_view bytes) const;
    std::string ReadFile(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // Writes records as a file of 13-byte records.
    void WriteRecords(std::string_view name, const std::vector<Record>& records) const;
    std::vector<Record> ReadRecords(std::string_view name) const;

    FakeTerminal terminal;
    StringPrinter printer;
    Console console{terminal, printer};
    ProgramState state;
    TempFolder folder;
    App app{console, state, folder.path};
};

// The number of the failure a step throws, 0 when it throws none.
int FailureOf(const std::function<void()>& step);

// The status text as it stands on row 24, without the blanks around it.
std::string Status(const TestApp& app);

// The names of the files and folders in folder.
std::set<std::string> FileNamesIn(const std::filesystem::path& folder);

// The records encoded one after another, as a record file holds them.
std::string EncodedRecords(const std::vector<Record>& records);

// A drawing "MM/DD/YY" a b c d; d of 0 means the three-number mark.
Record Drawing(std::string_view date, char a, char b, char c, char d = noNumberMark);
