#include "platform/platform.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace {

// Errors are expected when a host window is destroyed under us (the swap's
// drawable and the final destroy name windows that are gone); the loop
// notices the host is gone and ends on its own, so they are not reported.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

// Xlib ends the process after this returns, so leave first, quietly.
int leaveOnLostConnection(Display*) {
    _exit(0);
}

} // namespace

void installDisplayErrorHandlers() {
    XSetErrorHandler(ignoreError);
    XSetIOErrorHandler(leaveOnLostConnection);
}
