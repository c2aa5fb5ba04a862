// The program over the real terminal, working in the folder it was started in.
#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/printer.h"
#include "shell/program.h"
#include "ui/app.h"

int main() {
    CursesTerminal terminal;
    SpoolPrinter printer(".");
    Console console(terminal, printer);
    ProgramState state;
    App app{console, state, "."};
    RunProgram(app);
    return 0;
}
