// Where printed text goes: a spool file in the working folder (disk/spool_printer.h), or a
// string in tests.
#pragma once
#include <string>
#include <string_view>

class Printer {
public:
    virtual ~Printer() = default;
    // Sends bytes as printed (CR LF line ends, form feeds); throws Failure when it cannot.
    virtual void Send(std::string_view bytes) = 0;
};
