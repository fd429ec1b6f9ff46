// The toolkit's push button: how it follows the mouse and how it looks.
// The window's event loop calls it; it calls only the drawing functions.
#include "dialogs/toolkit_x11.h"

ButtonChange PushButton::track(const XEvent& event) {
    switch (event.type) {
    case ButtonPress:
        if (event.xbutton.button != Button1 || !contains(event.xbutton.x, event.xbutton.y)) {
            return ButtonChange::Nothing;
        }
        held = pressed = true;
        return ButtonChange::Redraw;
    case MotionNotify: {
        // Dragging off the button raises it again, and back on sinks it, so
        // a press can still be abandoned by releasing elsewhere.
        bool over = held && contains(event.xmotion.x, event.xmotion.y);
        if (over == pressed)
            return ButtonChange::Nothing;
        pressed = over;
        return ButtonChange::Redraw;
    }
    case ButtonRelease:
        if (event.xbutton.button != Button1 || !held)
            return ButtonChange::Nothing;
        held = pressed = false;
        return contains(event.xbutton.x, event.xbutton.y) ? ButtonChange::Clicked
                                                          : ButtonChange::Redraw;
    default:
        return ButtonChange::Nothing;
    }
}

void PushButton::draw(Display* display, Drawable target, XftDraw* xft, XftFont* font) const {
    // A black outline at the edge, a bevel inside it that lights the top
    // left when raised and the bottom right when sunk, and a darker face
    // while pressed, so the press shows at a glance.
    int right = x + width - 1, bottom = y + height - 1;
    GC gc = XCreateGC(display, target, 0, nullptr);
    XSetForeground(display, gc,
                   pixelOf(display, pressed ? Rgb{200, 200, 200} : Rgb{225, 225, 225}));
    XFillRectangle(display, target, gc, x, y, width, height);
    unsigned long light = pixelOf(display, {255, 255, 255});
    unsigned long dark = pixelOf(display, {105, 105, 105});
    XSetForeground(display, gc, pressed ? dark : light);
    XDrawLine(display, target, gc, x + 1, y + 1, right - 1, y + 1);
    XDrawLine(display, target, gc, x + 1, y + 1, x + 1, bottom - 1);
    XSetForeground(display, gc, pressed ? light : dark);
    XDrawLine(display, target, gc, x + 1, bottom - 1, right - 1, bottom - 1);
    XDrawLine(display, target, gc, right - 1, y + 1, right - 1, bottom - 1);
    XSetForeground(display, gc, BlackPixel(display, DefaultScreen(display)));
    XDrawRectangle(display, target, gc, x, y, width - 1, height - 1);
    XFreeGC(display, gc);
    if (!font)
        return;
    int shift = pressed ? 1 : 0;
    int textX = x + (width - textWidth(display, font, label)) / 2 + shift;
    int textY = y + (height + font->ascent - font->descent) / 2 + shift;
    drawText(xft, font, {0, 0, 0}, textX, textY, label);
}
