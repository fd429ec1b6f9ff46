#include "dialogs/message_box.h"
#include "platform/platform.h"

#include <cstdio>

namespace {

bool standardErrorOnly = false;

} // namespace

void sendMessagesToStandardErrorOnly() {
    standardErrorOnly = true;
}

void showMessageBox(const char* text, const char* caption, MessageIcon icon) {
    // Always on standard error too: all there is without a display, and
    // what a host that runs the program from a console sees.
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    // A process asked to stop is on its way out: a dialog would only hold
    // it (and the instance guard) until someone clicked it away.
    if (standardErrorOnly || stopRequested())
        return;
    showSystemMessageBox(text, caption, icon);
}
