// Pixels of an embedded bitmap resource, decoded the same way on every
// platform (the Windows build reads the same .bmp files).
#pragma once

#include <vector>

struct BitmapPixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb; // top row first, 3 bytes per pixel
};

// Decodes bitmap resource `resourceId` into `out`. False, with `out` left
// empty, when the resource is missing or is not a readable image.
bool decodeBitmap(int resourceId, BitmapPixels& out);
