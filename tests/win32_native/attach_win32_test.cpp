// The window library's attach, and the preview host built on it, run
// in-process against windows the test makes with chosen styles. Wine does
// not show GL drawn into a child window on screen, so pixels are read back
// from the GL buffer instead.
#include "window/preview_host.h"

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_WIN32
#include <GLFW/glfw3native.h>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

constexpr int kClientWidth = 160, kClientHeight = 120;

// A window procedure of the test's own, so that attaching has one to replace; the tests compare
// GWL_WNDPROC before and after against it.
LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// Makes a visible top-level host whose client area is kClientWidth x kClientHeight for any style:
// AdjustWindowRectEx grows the rect by the frame and caption that style adds. The class is
// registered only on the first call, through the static initialiser. CS_OWNDC gives each window
// its own device context.
HWND createHost(DWORD style, DWORD exStyle) {
    static ATOM hostClass = [] {
        WNDCLASSW windowClass{};
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = hostProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PyrelumeAttachTestHost";
        return RegisterClassW(&windowClass);
    }();
    RECT rect{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    // The class atom stands in for the class name, cast as Win32 accepts an atom in that argument.
    return CreateWindowExW(exStyle, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(hostClass)),
                           L"Attach test host", style | WS_VISIBLE, 10, 10, rect.right - rect.left,
                           rect.bottom - rect.top, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

// Error codes reported by GLFW, in order. The callbacks are capture-less lambdas, so the list is
// global and each test clears it first.
std::vector<int> errors;

class GlfwAttach : public ::testing::Test {
protected:
    void SetUp() override {
        errors.clear();
        // Set before glfwInit so that errors raised while initialising are caught too.
        glfwSetErrorCallback([](int code, const char*) { errors.push_back(code); });
        ASSERT_TRUE(glfwInit());
    }
    // GLFW is ended first, so any window it still holds on the host is released while the host
    // still exists; the host is destroyed after.
    void TearDown() override {
        glfwTerminate();
        if (host)
            DestroyWindow(host);
    }

    HWND host = nullptr;
};

// Expected results of glfwGetWindowAttrib, 0 or 1, for a host of that style.
struct StyleCase {
    const char* name;
    DWORD style, exStyle;
    int resizable, decorated, floating;
    friend void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }
};

class AttachStyles : public GlfwAttach, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(AttachStyles, GiveTheWindowItsFlags) {
    const StyleCase& c = GetParam();
    host = createHost(c.style, c.exStyle);
    ASSERT_NE(host, nullptr);
    GLFWwindow* window = attachNativeWindow(host, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_RESIZABLE), c.resizable);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_DECORATED), c.decorated);
    EXPECT_EQ(glfwGetWindowAttrib(window, GLFW_FLOATING), c.floating);
    glfwDestroyWindow(window);
}

// WS_BORDER alone counts as decorated; WS_OVERLAPPEDWINDOW, with its sizing frame and caption, is
// resizable and decorated; WS_EX_TOPMOST alone makes it floating.
INSTANTIATE_TEST_SUITE_P(
    Hosts, AttachStyles,
    ::testing::Values(StyleCase{"Plain", WS_POPUP, 0, 0, 0, 0},
                      StyleCase{"BorderOnly", WS_POPUP | WS_BORDER, 0, 0, 1, 0},
                      StyleCase{"SizingFrame", WS_OVERLAPPEDWINDOW, 0, 1, 1, 0},
                      StyleCase{"TopMost", WS_POPUP, WS_EX_TOPMOST, 0, 0, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(GlfwAttach, DrawsAtTheHostsClientSize) {
    host = createHost(WS_POPUP, 0);
    GLFWwindow* window = attachNativeWindow(host, nullptr);
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0;
    glfwGetFramebufferSize(window, &width, &height);
    EXPECT_EQ(width, kClientWidth);
    EXPECT_EQ(height, kClientHeight);

    glfwMakeContextCurrent(window);
    glClearColor(1.0f, 0.5f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char corner[4] = {};
    // GL counts rows from the bottom, so this is the top-right pixel, which exists only if the
    // buffer is at least the client size. 0.5 x 255 = 127.5 and 0.25 x 255 = 63.75 may round
    // either way, hence the tolerance of 1.
    glReadPixels(kClientWidth - 1, kClientHeight - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
    EXPECT_EQ(corner[0], 255);
    EXPECT_NEAR(corner[1], 128, 1);
    EXPECT_NEAR(corner[2], 64, 1);
    glfwDestroyWindow(window);
}

// Written by the capture-less key callback below.
int lastKey = GLFW_KEY_UNKNOWN;

TEST_F(GlfwAttach, KeysSentToTheHostReachTheCallbacks) {
    host = createHost(WS_POPUP, 0);
    GLFWwindow* window = attachNativeWindow(host, nullptr);
    ASSERT_NE(window, nullptr);
    lastKey = GLFW_KEY_UNKNOWN;
    glfwSetKeyCallback(window, [](GLFWwindow*, int key, int, int, int) { lastKey = key; });
    const UINT scanCodeOfA = 0x1e;
    // lParam carries a repeat count of 1 in bits 0-15 and the scan code in bits 16-23.
    // SendMessageW returns only after the window procedure ran, so the callback has already fired
    // when lastKey is checked.
    SendMessageW(host, WM_KEYDOWN, 'A', 1 | (scanCodeOfA << 16));
    EXPECT_EQ(lastKey, GLFW_KEY_A);
    glfwDestroyWindow(window);
}

TEST_F(GlfwAttach, DestroyingGivesTheHostBackAsItWas) {
    host = createHost(WS_POPUP, 0);
    LONG before = GetWindowLongW(host, GWL_WNDPROC);
    GLFWwindow* window = attachNativeWindow(host, nullptr);
    ASSERT_NE(window, nullptr);
    // Attaching replaces the host's procedure and sets a "GLFW" property; destroying must undo
    // both and leave the host alive.
    EXPECT_NE(GetWindowLongW(host, GWL_WNDPROC), before);
    EXPECT_NE(GetPropW(host, L"GLFW"), nullptr);

    glfwDestroyWindow(window);
    EXPECT_TRUE(IsWindow(host));
    EXPECT_EQ(GetWindowLongW(host, GWL_WNDPROC), before);
    EXPECT_EQ(GetPropW(host, L"GLFW"), nullptr);
}

TEST_F(GlfwAttach, AContextThatCannotBeMadeLeavesTheHostAsItWas) {
    host = createHost(WS_POPUP, 0);
    LONG before = GetWindowLongW(host, GWL_WNDPROC);
    // No context of version 99 can be made, so attaching must fail after having touched the host,
    // and still undo everything.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 99);
    EXPECT_EQ(attachNativeWindow(host, nullptr), nullptr);
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(IsWindow(host));
    EXPECT_EQ(GetWindowLongW(host, GWL_WNDPROC), before);
    EXPECT_EQ(GetPropW(host, L"GLFW"), nullptr);
}

TEST_F(GlfwAttach, ASharedWindowWithoutContextIsRefused) {
    // A window with no context, offered as the one to share with; the hints are reset after so the
    // attach itself uses the defaults.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_NO_API);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* noContext = glfwCreateWindow(32, 32, "no context", nullptr, nullptr);
    ASSERT_NE(noContext, nullptr);
    glfwDefaultWindowHints();
    host = createHost(WS_POPUP, 0);
    LONG before = GetWindowLongW(host, GWL_WNDPROC);
    EXPECT_EQ(attachNativeWindow(host, noContext), nullptr);
    // Exactly one error, only GLFW_NO_WINDOW_CONTEXT.
    EXPECT_EQ(errors, std::vector<int>{GLFW_NO_WINDOW_CONTEXT});
    EXPECT_EQ(GetWindowLongW(host, GWL_WNDPROC), before);
}

// No fixture here, so GLFW is never initialised; the test sets its own callback and destroys its
// own host.
TEST(GlfwAttachUninitialised, ReportsItAndGivesNothing) {
    errors.clear();
    glfwSetErrorCallback([](int code, const char*) { errors.push_back(code); });
    HWND host = createHost(WS_POPUP, 0);
    EXPECT_EQ(attachNativeWindow(host, nullptr), nullptr);
    EXPECT_EQ(errors, std::vector<int>{GLFW_NOT_INITIALIZED});
    DestroyWindow(host);
}

// The program's own preview layer: a child window of ours inside the host,
// brought to the host's client size when the host is followed (never by a
// question), gone again with the host object.
TEST_F(GlfwAttach, ThePreviewDrawsInAChildThatFollowsTheHost) {
    // A sizing frame, so that resizing below changes the client area.
    host = createHost(WS_OVERLAPPEDWINDOW, 0);
    LONG before = GetWindowLongW(host, GWL_WNDPROC);
    {
        PreviewHost preview(reinterpret_cast<NativeWindowHandle>(host));
        GLFWwindow* window = preview.openWindowInside(nullptr);
        ASSERT_NE(window, nullptr);
        HWND child = glfwGetWin32Window(window);
        EXPECT_EQ(GetParent(child), host);
        // The preview is a child window, not a replacement procedure, so the host's procedure
        // stays as it was.
        EXPECT_EQ(GetWindowLongW(host, GWL_WNDPROC), before);

        // The outer size changes; the child keeps 160 x 120 until followHost, since the queries
        // below do not resize it.
        SetWindowPos(host, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
        RECT hostClient, childClient;
        GetClientRect(host, &hostClient);
        ASSERT_NE(hostClient.right, kClientWidth);
        ASSERT_TRUE(preview.isUsable());
        ASSERT_TRUE(preview.isShown());
        GetClientRect(child, &childClient);
        EXPECT_EQ(childClient.right, kClientWidth);
        EXPECT_EQ(childClient.bottom, kClientHeight);

        preview.followHost();
        GetClientRect(child, &childClient);
        EXPECT_EQ(childClient.right, hostClient.right);
        EXPECT_EQ(childClient.bottom, hostClient.bottom);

        // A disabled host no longer counts as usable.
        EnableWindow(host, FALSE);
        EXPECT_FALSE(preview.isUsable());
    }
    // Leaving the scope destroys the PreviewHost, which takes its child with it but leaves the
    // host.
    EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);
    EXPECT_TRUE(IsWindow(host));
}

TEST_F(GlfwAttach, ANumberThatIsNoWindowGivesNoPreview) {
    // Zero and a number that names no window: nothing opens, followHost does nothing and every
    // query reports false.
    for (NativeWindowHandle handle : {NativeWindowHandle{0}, NativeWindowHandle{123456}}) {
        SCOPED_TRACE(handle);
        PreviewHost preview(handle);
        EXPECT_EQ(preview.openWindowInside(nullptr), nullptr);
        preview.followHost();
        EXPECT_FALSE(preview.isUsable());
        EXPECT_FALSE(preview.isShown());
        int width = 0, height = 0;
        EXPECT_FALSE(preview.clientSize(width, height));
    }
}

} // namespace
