/*
 * Gives RunProgram an empty body that ignores the App it receives.
 */
#include "shell/program.h"
void RunProgram(App&) {}
