// The single-instance guard on Linux: one per user and display, and a name
// another user holds does not keep ours out.
#include "platform/guard_posix.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct NameCase {
    const char* name;
    const char* display;
    const char* expected;
};

// CTest builds its test names from the printed case; the default would be
// its bytes, heap addresses included.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class GuardNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(GuardNames, HoldTheUserAndTheServerButNotTheScreen) {
    const NameCase& c = GetParam();
    EXPECT_EQ(userGuardName("G", 1000, c.display), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Displays, GuardNames,
                         ::testing::Values(NameCase{"Plain", ":0", "G/1000/:0"},
                                           NameCase{"WithScreen", ":0.1", "G/1000/:0"},
                                           // The same local server, named another way.
                                           NameCase{"UnixSocket", "unix:0", "G/1000/:0"},
                                           NameCase{"UnixSocketScreen", "unix:0.1", "G/1000/:0"},
                                           NameCase{"LeadingZero", ":07", "G/1000/:7"},
                                           NameCase{"Remote", "host.lan:10.0",
                                                    "G/1000/host.lan:10"},
                                           // Not a display name: kept whole.
                                           NameCase{"NoNumber", ":x", "G/1000/:x"},
                                           NameCase{"Unset", nullptr, "G/1000/"}),
                         [](const auto& info) { return info.param.name; });

// A process of another user that binds and listens on the given names, as a
// careless or hostile neighbour could. Ends when the test closes its pipe.
class StrangerHolding {
public:
    explicit StrangerHolding(const std::vector<std::string>& names) {
        int ready[2], done[2];
        if (pipe(ready) != 0 || pipe(done) != 0)
            return;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(done[1]);
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(1);
            for (const std::string& name : names)
                listenOn(name);
            char c = 'r';
            if (write(ready[1], &c, 1) != 1)
                _exit(1);
            while (read(done[0], &c, 1) > 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(done[0]);
        release = done[1];
        char c = 0;
        holding = read(ready[0], &c, 1) == 1;
        close(ready[0]);
    }
    ~StrangerHolding() {
        close(release);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
    }

    bool holding = false;

private:
    static void listenOn(const std::string& name) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd, 4) != 0)
            _exit(1);
    }

    pid_t pid = -1;
    int release = -1;
};

// Whether a fresh process of ours could take the guard now.
bool anotherOfOursMayRun(const char* name) {
    pid_t child = fork();
    if (child == 0)
        _exit(acquireNamedGuard(name) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Guard, OnlyOneOfTheSameUserOnTheSameDisplay) {
    const char* name = "pyrelume-test-guard-one";
    ASSERT_TRUE(anotherOfOursMayRun(name)); // nobody holds it yet
    ASSERT_TRUE(acquireNamedGuard(name));
    EXPECT_FALSE(anotherOfOursMayRun(name));
    EXPECT_FALSE(acquireNamedGuard(name));
}

// A preview that sees its host gone lets go before its teardown, so that the
// host's next preview, started at that moment, gets in.
TEST(Guard, OnceLetGoTheNextTakesItAtOnce) {
    const char* name = "pyrelume-test-guard-let-go";
    ASSERT_TRUE(acquireNamedGuard(name));
    ASSERT_FALSE(anotherOfOursMayRun(name));
    releaseNamedGuard();
    EXPECT_TRUE(anotherOfOursMayRun(name));
    releaseNamedGuard(); // nothing held: nothing to do
    EXPECT_TRUE(acquireNamedGuard(name));
    releaseNamedGuard();
}

TEST(Guard, ANameHeldByAnotherUserDoesNotKeepUsOut) {
    if (geteuid() != 0)
        GTEST_SKIP() << "playing another user needs root";
    const char* name = "pyrelume-test-guard-squatted";
    std::string ours = userGuardName(name, getuid(), std::getenv("DISPLAY"));
    StrangerHolding stranger({name, ours, ours + "#1"});
    ASSERT_TRUE(stranger.holding);
    EXPECT_TRUE(acquireNamedGuard(name));
    // And it still guards: the next of ours stays out.
    EXPECT_FALSE(anotherOfOursMayRun(name));
}

} // namespace
