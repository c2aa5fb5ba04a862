// The program over the real terminal, working in the folder it was started in.
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <exception>
#include <new>

#include "cli/command_line.h"
#include "console/console.h"
#include "console/curses_terminal.h"
#include "console/failure.h"
#include "console/terminal.h"
#include "disk/spool_printer.h"
#include "shell/program.h"
#include "ui/app.h"

int main(int argc, char** argv) {
    // A file grown past the size limit then fails its write (Disk Full) instead of killing
    // the program with the terminal left raw.
    std::signal(SIGXFSZ, SIG_IGN);
    // With arguments it is the command line, which never touches the terminal.
    if (argc > 1) return RunCommandLine(argc, argv);
    // Before curses writes anything: a program with no keyboard can do nothing.
    if (!isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "quorvane: standard input is not a terminal\n");
        return 1;
    }
    // The terminal lives inside the try, so it is restored before anything is reported.
    try {
        CursesTerminal terminal;
        SpoolPrinter printer(".");
        Console console(terminal, printer);
        ProgramState state;
        App app{console, state, "."};
        RunProgram(app);
        // A console without a second screen keeps what was shown last: the cleared screen.
        console.Present();
        return 0;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "quorvane: failure %d (%.*s)\n", failure.number,
                     static_cast<int>(FailureMessage(failure.number).size()), FailureMessage(failure.number).data());
    } catch (const TerminalGone&) {
        std::fprintf(stderr, "quorvane: the terminal has gone\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvane: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "quorvane: stopped by an unknown error\n");
    }
    return 1;
}
