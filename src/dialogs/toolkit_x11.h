// A very small X11 toolkit shared by the message box and the About window:
// a fixed-size top-level window, Xft text, pictures, a push button and the
// event loop that drives them. Its files call one way only: the window and
// its loop (toolkit_window_x11.cpp) hand events to the button
// (toolkit_button_x11.cpp), and both draw with toolkit_drawing_x11.cpp,
// which calls neither.
#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

struct BitmapPixels;

struct Rgb {
    unsigned char red, green, blue;
};

// Opens a font by family and pixel size (the em size) through fontconfig. A
// family that is not installed falls back to fontconfig's best match (a
// metric-compatible face where one exists), then to any sans face; null only
// when no font at all can be opened.
XftFont* openFont(Display* display, const char* family, double pixelSize, bool bold);

// Opens a font sized the way Windows sizes one from a positive height and a
// width: `cellHeight` is the distance from the top of the tallest accent to
// the bottom of the deepest descender, and the glyphs are stretched or
// squeezed so that the face's average character width is `averageWidth`
// (0 keeps the face's own proportions). Falls back as openFont does.
XftFont* openCellFont(Display* display, const char* family, int cellHeight, int averageWidth,
                      bool bold);

// The primary monitor's area on the X screen (the first monitor when none
// is marked primary, the whole screen when the server lists none).
struct ScreenArea {
    int x, y, width, height;
};
ScreenArea primaryMonitorArea(Display* display);

unsigned long pixelOf(Display* display, Rgb colour);

// Creates a top-level window that cannot be resized, minimised or maximised,
// titled `title`, with the window manager's close request enabled. The
// window is not yet mapped.
Window createFixedWindow(Display* display, int x, int y, int width, int height, const char* title,
                         Rgb background, bool isDialog);

// An Xft drawing surface on a window of the default visual.
XftDraw* createXftDraw(Display* display, Window window);

// Names the window's class for the window manager (WM_CLASS) and gives it
// an icon of `size` x `size` RGBA pixels, top row first (_NET_WM_ICON).
void setClassAndIcon(Display* display, Window window, const char* className,
                     const unsigned char* rgba, int size);

// The atom of the window manager's close request (WM_DELETE_WINDOW).
Atom deleteWindowAtom(Display* display);

// Draws UTF-8 text with its baseline at y.
void drawText(XftDraw* draw, XftFont* font, Rgb colour, int x, int y, const std::string& text);

// Draws the font's underline below text of the given width whose baseline
// is at y.
void drawUnderline(XftDraw* draw, XftFont* font, Rgb colour, int x, int y, int width);

// Draws lines top-down from (x, y), one font height apart, each underlined
// if asked, cut off at the edges of the box as a static text control cuts
// its text.
void drawTextBox(XftDraw* draw, XftFont* font, Rgb colour, int x, int y, int width, int height,
                 const std::vector<std::string>& lines, bool underline);

int textWidth(Display* display, XftFont* font, const std::string& text);

// Splits text into lines at CR LF or LF and wraps each line at word
// boundaries so that none is wider than maxWidth; a single word wider than
// that is broken between characters.
std::vector<std::string> wrapText(Display* display, XftFont* font, const std::string& text,
                                  int maxWidth);

// Converts decoded pixels into an image for XPutImage on the default visual;
// null when the server's visual cannot be served. Free with XDestroyImage.
XImage* createImage(Display* display, const BitmapPixels& pixels);

enum class ButtonChange { Nothing, Redraw, Clicked };

// A push button drawn in the classic raised style. It looks sunken while the
// left mouse button, pressed on it, is held with the pointer over it, and it
// is clicked when that button is released over it.
struct PushButton {
    int x = 0, y = 0, width = 0, height = 0;
    std::string label;
    bool pressed = false; // drawn sunken
    bool held = false;    // the left button went down on it and is still down

    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    // Follows the pointer events of the window the button is in.
    ButtonChange track(const XEvent& event);
    void draw(Display* display, Drawable target, XftDraw* draw, XftFont* font) const;
};

// What a toolkit window does in its event loop. Handlers left empty do nothing.
struct WindowLoop {
    Display* display = nullptr;
    Window window = 0;
    PushButton* button = nullptr;
    bool focusOnMap = false;               // take the keyboard once shown
    std::function<void()> paint;           // redraws the whole window
    std::function<bool()> onClick;         // the button was clicked; false ends the loop
    std::function<bool(XKeyEvent&)> onKey; // false ends the loop
};

// Runs until the window manager asks to close the window, a handler ends
// the loop, or the process is asked to stop.
void runWindowLoop(WindowLoop& loop);
