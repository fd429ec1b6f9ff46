// Saves a screenshot of the whole X screen named by $DISPLAY as a PNG file.
// Used by `make run` on headless machines.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <vector>

// Captures the default screen's root window as an XImage, copies each pixel into a packed RGB
// buffer, frees the X resources, then writes the buffer as a PNG. Exits with 2 on bad usage and 1
// when opening the display, capturing or writing fails.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the X display\n", argv[0]);
        return 1;
    }
    int screen = DefaultScreen(display);
    int width = DisplayWidth(display, screen);
    int height = DisplayHeight(display, screen);
    XImage* image =
        XGetImage(display, RootWindow(display, screen), 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "%s: cannot read the screen\n", argv[0]);
        return 1;
    }
    // Widening to size_t keeps width * height * 3 from overflowing int.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red comes from bits 16–23, green from 8–15 and blue from 0–7, so 0x336699 gives
            // 0x33, 0x66, 0x99.
            unsigned long p = XGetPixel(image, x, y);
            unsigned char* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = (p >> 16) & 0xff;
            out[1] = (p >> 8) & 0xff;
            out[2] = p & 0xff;
        }
    }
    // Only the copied buffer is needed from here on.
    XDestroyImage(image);
    XCloseDisplay(display);
    // The row stride is width * 3 because the buffer has no row padding.
    if (!stbi_write_png(argv[1], width, height, 3, rgb.data(), width * 3)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
