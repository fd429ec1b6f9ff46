// The one application object: it owns the GLFW window and runs start-up,
// the main loop and the release of the window.
#pragma once

#include "app/command_line.h"

struct GLFWwindow;

class Application {
public:
    // application.cpp: the start-up steps. The constructor runs them in
    // order and returns with a current context and the GL state set; it
    // ends the process when no window can be opened.
    explicit Application(CommandLineArgs* commandLine);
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

    CommandLineArgs* commandLine = nullptr;
    GLFWwindow* glfwWindow = nullptr;
};

// Set by the entry point once the constructor has returned.
extern Application* application;
