#include "platform/platform.h"

#include <signal.h>

#include <initializer_list>
#include <unistd.h>

namespace {

volatile sig_atomic_t stopSignalled = 0;

void onStopSignal(int) {
    // A loop stuck somewhere would never read the flag: the second request
    // ends the process without further ceremony.
    if (stopSignalled)
        _exit(0);
    stopSignalled = 1;
}

} // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
    // A reader of the progress text that goes away (`pyrelume | head`) must
    // not end the show: the write just fails.
    signal(SIGPIPE, SIG_IGN);
}

bool stopRequested() {
    return stopSignalled != 0;
}
