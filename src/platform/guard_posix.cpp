// The guard is a Unix socket bound to a name in the abstract namespace:
// binding is atomic, so of two processes racing only one wins, and the name
// vanishes with its process however that ends, leaving nothing on disk.
//
// Abstract names are shared by every user of the machine, so the name holds
// the user and the display, and a name held by another user (anyone can
// bind any name, on purpose or not) does not count: the holder's user is
// asked of the socket itself, and the next name in a short series is tried.
#include "platform/guard_posix.h"

#include "platform/platform.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int kNamesToTry = 8;
constexpr int kHolderQueries = 5;

enum class Claim { Taken, HeldByUs, HeldByOther, NoSockets };

// The bound socket while we hold the guard, -1 otherwise.
int guardSocket = -1;

socklen_t abstractAddress(const std::string& name, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    std::size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.data(), length); // sun_path[0] == 0: abstract
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// The user whose process listens on the name; false when nobody answers.
bool holderUser(const std::string& name, uid_t& uid) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    sockaddr_un address;
    socklen_t size = abstractAddress(name, address);
    ucred credentials{};
    socklen_t length = sizeof credentials;
    bool known = connect(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                 getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0;
    close(fd);
    uid = credentials.uid;
    return known;
}

// A holder of ours may have bound the name and not yet be listening: it is
// asked again for a short while before it counts as a stranger.
Claim heldBy(const std::string& name) {
    for (int query = 0; query < kHolderQueries; ++query) {
        uid_t uid = 0;
        if (holderUser(name, uid))
            return uid == getuid() ? Claim::HeldByUs : Claim::HeldByOther;
        timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    return Claim::HeldByOther;
}

Claim claim(const std::string& name) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Claim::NoSockets;
    sockaddr_un address;
    socklen_t size = abstractAddress(name, address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0) {
        // Listening lets a later start ask whose guard this is. The
        // descriptor stays open until the guard is let go.
        listen(fd, SOMAXCONN);
        guardSocket = fd;
        return Claim::Taken;
    }
    int error = errno;
    close(fd);
    return error == EADDRINUSE ? heldBy(name) : Claim::NoSockets;
}

} // namespace

std::string displayKey(const char* display) {
    std::string text = display ? display : "";
    std::size_t colon = text.rfind(':');
    if (colon == std::string::npos)
        return text;
    // Xlib reaches "unix:N" through the same local socket as ":N".
    std::string host = text.substr(0, colon);
    if (host == "unix")
        host.clear();
    // The number as Xlib reads it, so ":00" and ":0" agree; the screen
    // after the dot is dropped, since one server has one screensaver.
    const char* number = text.c_str() + colon + 1;
    char* end = nullptr;
    unsigned long server = std::strtoul(number, &end, 10);
    if (end == number || (*end != '\0' && *end != '.'))
        return text; // not a display name Xlib would accept: keep it whole
    return host + ":" + std::to_string(server);
}

std::string userGuardName(const char* name, unsigned uid, const char* display) {
    return std::string(name) + "/" + std::to_string(uid) + "/" + displayKey(display);
}

bool acquireNamedGuard(const char* name) {
    std::string base = userGuardName(name, getuid(), std::getenv("DISPLAY"));
    for (int n = 0; n < kNamesToTry; ++n) {
        switch (claim(n == 0 ? base : base + "#" + std::to_string(n))) {
        case Claim::Taken:
            return true;
        case Claim::HeldByUs:
            return false;
        case Claim::HeldByOther:
            continue;
        case Claim::NoSockets:
            return true; // better to run than to refuse
        }
    }
    return true; // every name squatted: the same
}

void releaseNamedGuard() {
    if (guardSocket >= 0)
        close(guardSocket); // the abstract name goes with its last descriptor
    guardSocket = -1;
}
