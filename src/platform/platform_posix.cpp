#include "platform/platform.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

extern char** environ;

// The guard is a Unix socket bound to the name in the abstract namespace:
// binding is atomic, so of two processes racing only one wins, and the name
// vanishes with its process however that ends, leaving nothing on disk.
bool acquireNamedGuard(const char* name) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return true; // no sockets at all: better to run than to refuse
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::size_t length = std::min(std::strlen(name), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name, length); // sun_path[0] == 0: abstract
    socklen_t size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0) {
        int error = errno;
        close(fd);
        return error != EADDRINUSE;
    }
    return true; // the descriptor stays open until the process ends
}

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
