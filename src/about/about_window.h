// The window shown when the host asks to configure the screensaver. There is
// nothing to set, so it says what the program is and who made it, with a
// picture and a button leading to the maker's site.
#pragma once

#include <string>

struct LayoutRect {
    int x, y, width, height;
};

struct LayoutColour {
    unsigned char red, green, blue;
};

// Sizes and places in pixels, relative to the window's top-left corner.
inline constexpr int kAboutWidth = 400;
inline constexpr int kAboutHeight = 300;
inline constexpr LayoutRect kAboutTitleRect{110, 20, 280, 20};
inline constexpr LayoutRect kAboutNoticeRect{20, 150, 380, 80};
inline constexpr LayoutRect kAboutButtonRect{150, 210, 100, 32};
inline constexpr int kAboutPictureX = 142; // the picture keeps its own size
inline constexpr int kAboutPictureY = 55;

inline constexpr LayoutColour kAboutBackground{177, 232, 179};
inline constexpr LayoutColour kAboutTitleColour{0, 0, 0};
inline constexpr LayoutColour kAboutNoticeColour{0, 51, 255};

struct WindowPosition {
    int x, y;
};

// Where a window of the given size starts so that it sits in the middle of
// the screen. Each half is truncated toward zero, as the Windows build's
// double-to-int conversion does: a screen 399 pixels wide gives x = 0, not -1.
WindowPosition centredWindowPosition(int screenWidth, int screenHeight, int windowWidth,
                                     int windowHeight);

// The address the button opens: the home page the build was configured
// with, tagged so the site can tell that the visit came from here.
std::string aboutPageUrl();

// A page's address with the About window's tag added to its query.
std::string taggedPageUrl(const std::string& page);

// This running program as Windows names it to WinMain: the module instance
// (an HINSTANCE) that owns the windows it opens, and how to show the first
// of them. The X11 build needs neither and leaves them empty.
struct ProgramInstance {
    void* instance = nullptr;
    int showCommand = 0;
};

class AboutWindow {
public:
    // Shows the window and runs it until it is closed; returns then.
    explicit AboutWindow(const ProgramInstance& program);

    // Fills the text fields; the platform's constructor calls it first.
    void setTexts();

    std::string caption;
    std::string className;
    std::string buttonText;
    std::string noticeText; // three lines separated by CR LF
    std::string titleText;
};
