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
}

bool stopRequested() {
    return stopSignalled != 0;
}
