// Pixels of the bitmaps built into the program (the About picture, the
// spark texture levels). Windows reads them with LoadBitmapA; the Linux build
// decodes the same embedded .bmp bytes.
#pragma once

#include <cstddef>
#include <vector>

struct BitmapPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // red, green, blue per pixel; top row first, no padding
};

// Decodes bitmap resource `id`. False, with `out` left empty, when there is
// no such resource or its bytes are not a bitmap.
bool decodeBitmap(int id, BitmapPixels& out);

// Decodes .bmp file bytes; false on anything that is not a readable bitmap.
bool decodeBmpBytes(const unsigned char* bytes, std::size_t size, BitmapPixels& out);
