// Whether a screenshot shows a bitmap of the program's exactly.
#pragma once

#include "platform/bitmap.h"
#include "support/x_screen.h"

// The pixels of `picture`, placed with its top-left corner at (x0, y0) of
// `image`, whose colour differs in the screenshot.
inline int differingPixels(const Image& image, int x0, int y0, const BitmapPixels& picture) {
    int differing = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* want = &picture.rgb[(y * picture.width + x) * 3];
            Pixel got = image.at(x0 + x, y0 + y);
            if (got.red != want[0] || got.green != want[1] || got.blue != want[2])
                ++differing;
        }
    }
    return differing;
}
