#include "platform/platform.h"

#include <spawn.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

extern char** environ;

// There is no legacy display mode to fall back to on X11.
int osVersionNumber() {
    return 60;
}

void openWebPage(const char* url) {
    // Started directly, never through a shell, so the address stays one
    // argument whatever it holds. The middle process exits at once, which
    // hands the opener to init: nothing here has to reap it later.
    pid_t child = fork();
    if (child == 0) {
        setsid();
        pid_t grandchild;
        const char* argv[] = {"xdg-open", url, nullptr};
        int status = posix_spawnp(&grandchild, "xdg-open", nullptr, nullptr,
                                  const_cast<char* const*>(argv), environ);
        _exit(status == 0 ? 0 : 1);
    }
    if (child > 0) {
        int ignored;
        while (waitpid(child, &ignored, 0) < 0 && errno == EINTR) {
        }
    }
}
