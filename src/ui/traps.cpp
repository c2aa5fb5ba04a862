/*
 * Runs a step and turns a Failure or exhausted memory into a report and false; exceptions of other
 * types pass through to the caller.
 */
#include "ui/traps.h"

#include <new>

#include "console/failure.h"
#include "ui/app.h"
#include "ui/status.h"

bool HelpTrap(App& app, const std::function<void()>& step) {
    int number = 0;
    try {
        step();
        return true;
    } catch (const Failure& failure) {
        number = failure.number;
    } catch (const std::bad_alloc&) {
        number = failures::outOfMemory;
    }
    ReportError(app, number);
    return false;
}
