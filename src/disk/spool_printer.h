// The printer of a real run: a spool file in the working folder.
#pragma once
#include <filesystem>
#include <string_view>

#include "console/printer.h"

// Appends every printout to "printer.txt" in the folder.
class SpoolPrinter : public Printer {
public:
    explicit SpoolPrinter(std::filesystem::path folder);
    void Send(std::string_view bytes) override;

private:
    std::filesystem::path path;
};
