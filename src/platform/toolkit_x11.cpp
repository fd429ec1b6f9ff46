/*
 * Builds the small windows' pieces on Xlib and Xft: fonts, colours, a fixed-size window with
 * window-manager hints, UTF-8 text drawing, measuring and wrapping, and a bevelled push button.
 * Callers make a window with createFixedWindow, open a font with openFont, then draw through an
 * XftDraw with drawText and PushButton::draw. textWidth is the one measure that both wrapping and
 * button centring rest on. Every helper takes the Display explicitly and colours are allocated per
 * call, so the file keeps no state between calls.
 */
#include "platform/toolkit_x11.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>

XftFont* openFont(Display* display, const char* family, double pixelSize, bool bold) {
    int screen = DefaultScreen(display);
    int weight = bold ? XFT_WEIGHT_BOLD : XFT_WEIGHT_MEDIUM;
    // XftFontOpen goes through FcFontMatch, which always answers with the
    // closest installed face (for Arial, Liberation Sans where installed).
    XftFont* font =
        XftFontOpen(display, screen, XFT_FAMILY, XftTypeString, family, XFT_PIXEL_SIZE,
                    XftTypeDouble, pixelSize, XFT_WEIGHT, XftTypeInteger, weight, nullptr);
    // When even the closest match cannot be opened, the generic name "sans" is tried last, and its
    // null goes straight to the caller.
    if (!font) {
        font = XftFontOpenName(display, screen, "sans");
    }
    return font;
}

// Widens each 0-255 channel to X's 16-bit range by 257, so 255 becomes 65535 and 128 becomes
// 32896.
unsigned long pixelOf(Display* display, Rgb colour) {
    XColor c{};
    c.red = colour.red * 257;
    c.green = colour.green * 257;
    c.blue = colour.blue * 257;
    c.flags = DoRed | DoGreen | DoBlue;
    Colormap map = DefaultColormap(display, DefaultScreen(display));
    // When the server cannot allocate the colour, the screen's black pixel is returned, so the
    // caller gets a pixel either way.
    if (!XAllocColor(display, map, &c)) {
        return BlackPixel(display, DefaultScreen(display));
    }
    return c.pixel;
}

Atom deleteWindowAtom(Display* display) {
    return XInternAtom(display, "WM_DELETE_WINDOW", False);
}

// Motif hints are what most window managers read to drop the minimise and
// maximise buttons and the resize handles.
static void setMotifHints(Display* display, Window window) {
    enum : long { kFunctions = 1, kDecorations = 2 };
    enum : long { kFuncMove = 4, kFuncClose = 32 };
    enum : long { kDecorBorder = 2, kDecorTitle = 8, kDecorMenu = 16 };
    // Only move and close are allowed, and only a border, title and window menu are drawn, so no
    // minimise, maximise or resize controls appear; input mode and status stay 0.
    long hints[5] = {kFunctions | kDecorations, kFuncMove | kFuncClose,
                     kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
    Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // With format 32 Xlib reads each element as a C long, which is why the array is long rather
    // than a 32-bit type; 5 is the element count.
    XChangeProperty(display, window, atom, atom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
}

static void setEwmhHints(Display* display, Window window, bool isDialog) {
    Atom allowed = XInternAtom(display, "_NET_WM_ALLOWED_ACTIONS", False);
    Atom actions[] = {XInternAtom(display, "_NET_WM_ACTION_MOVE", False),
                      XInternAtom(display, "_NET_WM_ACTION_CLOSE", False)};
    XChangeProperty(display, window, allowed, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(actions), 2);
    Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    Atom kind = XInternAtom(
        display, isDialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL", False);
    XChangeProperty(display, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&kind), 1);
}

// WM_NAME, set by XStoreName, is Latin-1 text; _NET_WM_NAME carries the same bytes typed
// UTF8_STRING, so non-ASCII titles show correctly under EWMH managers.
static void setTitle(Display* display, Window window, const char* title) {
    XStoreName(display, window, title);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, netName, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title),
                    static_cast<int>(std::strlen(title)));
}

Window createFixedWindow(Display* display, int x, int y, int width, int height, const char* title,
                         Rgb background, bool isDialog) {
    int screen = DefaultScreen(display);
    Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), x, y, width, height, 0,
                            BlackPixel(display, screen), pixelOf(display, background));
    XSizeHints* size = XAllocSizeHints();
    // Equal minimum, maximum and current size is how ICCCM hints forbid resizing; USPosition asks
    // the manager to keep x and y instead of placing the window itself.
    size->flags = PPosition | USPosition | PSize | PMinSize | PMaxSize;
    size->x = x;
    size->y = y;
    size->width = size->min_width = size->max_width = width;
    size->height = size->min_height = size->max_height = height;
    XSetWMNormalHints(display, window, size);
    XFree(size);
    setTitle(display, window, title);
    setMotifHints(display, window);
    setEwmhHints(display, window, isDialog);
    // With WM_DELETE_WINDOW registered, the close button arrives as a ClientMessage rather than
    // the manager closing the connection.
    Atom close = deleteWindowAtom(display);
    XSetWMProtocols(display, window, &close, 1);
    XSelectInput(display, window,
                 ExposureMask | KeyPressMask | ButtonPressMask | ButtonReleaseMask |
                     PointerMotionMask | StructureNotifyMask);
    return window;
}

void drawText(XftDraw* draw, XftFont* font, Rgb colour, int x, int y, const std::string& text) {
    XRenderColor render{static_cast<unsigned short>(colour.red * 257),
                        static_cast<unsigned short>(colour.green * 257),
                        static_cast<unsigned short>(colour.blue * 257), 0xffff};
    XftColor xft;
    Display* display = XftDrawDisplay(draw);
    int screen = DefaultScreen(display);
    XftColorAllocValue(display, DefaultVisual(display, screen), DefaultColormap(display, screen),
                       &render, &xft);
    XftDrawStringUtf8(draw, &xft, font, x, y, reinterpret_cast<const FcChar8*>(text.data()),
                      static_cast<int>(text.size()));
    XftColorFree(display, DefaultVisual(display, screen), DefaultColormap(display, screen), &xft);
}

// Returns xOff, the pen advance rather than the ink width, so trailing spaces count and pieces
// measured apart line up when joined.
int textWidth(Display* display, XftFont* font, const std::string& text) {
    XGlyphInfo extents{};
    XftTextExtentsUtf8(display, font, reinterpret_cast<const FcChar8*>(text.data()),
                       static_cast<int>(text.size()), &extents);
    return extents.xOff;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
static std::size_t utf8Length(unsigned char lead) {
    // Only the lead byte is looked at: 0xF0 and above starts four bytes, 0xE0 three, 0xC0 two,
    // anything lower one.
    if (lead >= 0xf0)
        return 4;
    if (lead >= 0xe0)
        return 3;
    if (lead >= 0xc0)
        return 2;
    return 1;
}

// Fills lines greedily, word by word, splitting on single spaces, so two spaces in a row give an
// empty word and the joined line keeps both. An empty input line still appends one empty line.
static void wrapLine(Display* display, XftFont* font, const std::string& line, int maxWidth,
                     std::vector<std::string>& out) {
    std::string current;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t wordEnd = line.find(' ', i);
        if (wordEnd == std::string::npos)
            wordEnd = line.size();
        std::string word = line.substr(i, wordEnd - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        if (textWidth(display, font, candidate) <= maxWidth) {
            current = candidate;
        } else {
            if (!current.empty())
                out.push_back(current);
            current.clear();
            // Break an over-long word (a path in a shader log) by characters.
            for (std::size_t c = 0; c < word.size();) {
                std::size_t n = utf8Length(static_cast<unsigned char>(word[c]));
                std::string next = current + word.substr(c, n);
                // The first piece of a line is taken even if it alone is wider than maxWidth, so
                // each step makes progress and no pushed line is empty.
                if (!current.empty() && textWidth(display, font, next) > maxWidth) {
                    out.push_back(current);
                    next = word.substr(c, n);
                }
                // The last piece of a broken word stays in current, so the next word may still
                // join it.
                current = next;
                c += n;
            }
        }
        i = wordEnd + 1;
    }
    out.push_back(current);
}

std::vector<std::string> wrapText(Display* display, XftFont* font, const std::string& text,
                                  int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets text that ends in a newline yield a final empty piece: "a\n" gives "a" then "",
    // and the trailing empty line is dropped below; empty text gives one empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (char& c : line) {
            if (c == '\t')
                c = ' ';
        }
        wrapLine(display, font, line, maxWidth, lines);
        start = end + 1;
    }
    // A trailing line end (common at the end of a compiler log) adds nothing.
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

void PushButton::draw(Display* display, Drawable target, XftDraw* xft, XftFont* font) const {
    GC gc = XCreateGC(display, target, 0, nullptr);
    XSetForeground(display, gc, pixelOf(display, {225, 225, 225}));
    XFillRectangle(display, target, gc, x, y, width, height);
    unsigned long light = pixelOf(display, {255, 255, 255});
    unsigned long dark = pixelOf(display, {105, 105, 105});
    unsigned long topLeft = pressed ? dark : light;
    unsigned long bottomRight = pressed ? light : dark;
    XSetForeground(display, gc, topLeft);
    XDrawLine(display, target, gc, x, y, x + width - 1, y);
    XDrawLine(display, target, gc, x, y, x, y + height - 1);
    XSetForeground(display, gc, bottomRight);
    XDrawLine(display, target, gc, x, y + height - 1, x + width - 1, y + height - 1);
    XDrawLine(display, target, gc, x + width - 1, y, x + width - 1, y + height - 1);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    // XDrawRectangle covers width + 1 by height + 1 pixels, so from x - 1, y - 1 this frame runs
    // from x - 1 to x + width, just outside the face.
    XDrawRectangle(display, target, gc, x - 1, y - 1, width + 1, height + 1);
    XFreeGC(display, gc);
    int shift = pressed ? 1 : 0;
    int textX = x + (width - textWidth(display, font, label)) / 2 + shift;
    // Centres the baseline: with height 24, ascent 14 and descent 4, textY is y + (24 + 14 - 4) /
    // 2 = y + 17; a pressed button shifts the label one pixel right and down.
    int textY = y + (height + font->ascent - font->descent) / 2 + shift;
    drawText(xft, font, {0, 0, 0}, textX, textY, label);
}
