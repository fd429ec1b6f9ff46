// The preview's child window made under the host's DPI awareness, through
// stand-ins for the two calls that only newer Windows has.
#include "window/host_dpi_win32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const auto kOwnContext = reinterpret_cast<DPI_AWARENESS_CONTEXT>(0x22);
const auto kHostContext = reinterpret_cast<DPI_AWARENESS_CONTEXT>(0x11);
const HWND kHost = reinterpret_cast<HWND>(0x1234);

// The thread's awareness as the fake system keeps it.
DPI_AWARENESS_CONTEXT threadContext = kOwnContext;
DPI_AWARENESS_CONTEXT hostContext = kHostContext;
bool refuse = false;
std::vector<DPI_AWARENESS_CONTEXT> settings;

DPI_AWARENESS_CONTEXT WINAPI fakeWindowContext(HWND window) {
    return window == kHost ? hostContext : nullptr;
}

DPI_AWARENESS_CONTEXT WINAPI fakeSetThreadContext(DPI_AWARENESS_CONTEXT context) {
    settings.push_back(context);
    if (refuse)
        return nullptr;
    DPI_AWARENESS_CONTEXT before = threadContext;
    threadContext = context;
    return before;
}

class HostDpi : public ::testing::Test {
protected:
    void SetUp() override {
        threadContext = kOwnContext;
        hostContext = kHostContext;
        refuse = false;
        settings.clear();
    }
    const DpiAwarenessCalls kCalls{fakeWindowContext, fakeSetThreadContext};
};

TEST_F(HostDpi, TheChildIsMadeUnderTheHostsAwarenessAndOursComesBack) {
    {
        HostDpiAwareness sameAsHost(kHost, kCalls);
        EXPECT_EQ(threadContext, kHostContext);
    }
    EXPECT_EQ(threadContext, kOwnContext);
    EXPECT_EQ(settings, (std::vector<DPI_AWARENESS_CONTEXT>{kHostContext, kOwnContext}));
}

// Windows before 10 has neither call: everything stays as it was.
TEST_F(HostDpi, WithoutTheCallsNothingChanges) {
    { HostDpiAwareness sameAsHost(kHost, DpiAwarenessCalls{}); }
    EXPECT_TRUE(settings.empty());
    EXPECT_EQ(threadContext, kOwnContext);
}

TEST_F(HostDpi, AHostWhoseAwarenessCannotBeReadChangesNothing) {
    hostContext = nullptr;
    { HostDpiAwareness sameAsHost(kHost, kCalls); }
    EXPECT_TRUE(settings.empty());
}

// A refused change has nothing to undo; "restoring" null would be a new
// request of its own.
TEST_F(HostDpi, ARefusedChangeIsNotUndone) {
    refuse = true;
    { HostDpiAwareness sameAsHost(kHost, kCalls); }
    EXPECT_EQ(settings, std::vector<DPI_AWARENESS_CONTEXT>{kHostContext});
}

} // namespace
