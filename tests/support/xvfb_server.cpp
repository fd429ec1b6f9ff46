/*
 * Starts Xvfb as a child with posix_spawnp and learns its display through -displayfd. The write
 * end of a pipe is passed to it by number, Xvfb writes its display number there once ready, and
 * the constructor reads up to a newline. On any failure display stays empty. The destructor sends
 * SIGTERM and reaps the child.
 */
#include "support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

extern char** environ;

XvfbServer::XvfbServer(int width, int height, bool withGlx) {
    int fds[2];
    if (pipe(fds) != 0)
        return;
    // The pipe has no close-on-exec flag, so the write end stays open in Xvfb under this same
    // number.
    std::string fd = std::to_string(fds[1]);
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char* argv[] = {"Xvfb",      "-displayfd", fd.c_str(),
                          "-screen",   "0",          screen.c_str(),
                          "-nolisten", "tcp",        withGlx ? "+extension" : "-extension",
                          "GLX",       "-noreset",   nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets no copy of the read end.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int status = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's write end lets read see end-of-file if Xvfb exits without writing.
    close(fds[1]);
    if (status != 0) {
        pid = -1;
        close(fds[0]);
        return;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // Each wait allows 10 seconds. Silence, an error, end-of-file or a newline ends the read with
    // whatever digits have arrived.
    while (poll(&p, 1, 10000) > 0) {
        char c;
        ssize_t n = read(fds[0], &c, 1);
        if (n <= 0 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (!number.empty())
        display = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    int status;
    // Retries only when a signal interrupts the wait, so the child is still reaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}
