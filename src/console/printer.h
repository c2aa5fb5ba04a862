// Where printed text goes: a spool file in the working folder, or a string in tests.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

class Printer {
public:
    virtual ~Printer() = default;
    // Sends bytes as printed (CR LF line ends, form feeds); throws Failure when it cannot.
    virtual void Send(std::string_view bytes) = 0;
};

// Appends every printout to "printer.txt" in the folder.
class SpoolPrinter : public Printer {
public:
    explicit SpoolPrinter(std::filesystem::path folder);
    void Send(std::string_view bytes) override;

private:
    std::filesystem::path path;
};
