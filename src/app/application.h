// The one application object: it owns the GLFW window (and a preview's
// host) and runs start-up, the main loop and the release of the window.
// For the whole program (the folders and what each may use, every piece of
// process state and its owner, a frame's way from the clock to the screen)
// start at docs/architecture.md.
#pragma once

#include "app/command_line.h"
#include "window/preview_host.h"

#include <memory>

struct GLFWwindow;

class Application {
public:
    // application.cpp: the start-up steps. The constructor runs them in
    // order and returns with a current context and the GL state set; it
    // ends the process when no window can be opened. A preview passes the
    // host the entry point has already looked at; other runs pass none.
    explicit Application(const CommandLineArgs& commandLine,
                         std::unique_ptr<PreviewHost> previewHost = nullptr);
    ~Application();

    void initGlfw();
    void chooseWindowSize();
    void openWindow();
    int osVersionNumber();
    int primaryModeSize(int selector);
    void setWindowIcon(GLFWwindow* window);
    void loadGlFunctions();

    // main_loop.cpp: frames until an exit condition, then releaseAll.
    void runMainLoop();
    // One frame, or a short wait while a preview's host is out of sight.
    void drawOrWait();
    // After a frame: no new one before the next display refresh.
    void waitForRefresh();

    CommandLineArgs commandLine;
    // Null unless this run is a preview. Its window inside the host is
    // glfwWindow, which it destroys itself.
    std::unique_ptr<PreviewHost> previewHost;
    GLFWwindow* glfwWindow = nullptr;
};

// Set by the entry point once the constructor has returned.
extern Application* application;
