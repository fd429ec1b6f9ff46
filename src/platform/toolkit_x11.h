// A very small X11 toolkit shared by the message box and the About window:
// a fixed-size top-level window, Xft text, and a push button.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

struct Rgb {
    unsigned char red, green, blue;
};

// Opens a font by family and pixel size through fontconfig. A family that is
// not installed falls back to fontconfig's best match (a metric-compatible
// face where one exists), then to any sans face; null only when no font at
// all can be opened.
XftFont* openFont(Display* display, const char* family, double pixelSize, bool bold);

unsigned long pixelOf(Display* display, Rgb colour);

// Creates a top-level window that cannot be resized, minimised or maximised,
// titled `title`, with the window manager's close request enabled. The
// window is not yet mapped.
Window createFixedWindow(Display* display, int x, int y, int width, int height, const char* title,
                         Rgb background, bool isDialog);

// The atom of the window manager's close request (WM_DELETE_WINDOW).
Atom deleteWindowAtom(Display* display);

// Draws UTF-8 text with its baseline at y.
void drawText(XftDraw* draw, XftFont* font, Rgb colour, int x, int y, const std::string& text);

int textWidth(Display* display, XftFont* font, const std::string& text);

// Splits text into lines at CR LF or LF and wraps each line at word
// boundaries so that none is wider than maxWidth; a single word wider than
// that is broken between characters.
std::vector<std::string> wrapText(Display* display, XftFont* font, const std::string& text,
                                  int maxWidth);

// A push button drawn in the classic raised style; it looks sunken while
// the pointer holds it down.
struct PushButton {
    int x = 0, y = 0, width = 0, height = 0;
    std::string label;
    bool pressed = false;

    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    void draw(Display* display, Drawable target, XftDraw* draw, XftFont* font) const;
};
