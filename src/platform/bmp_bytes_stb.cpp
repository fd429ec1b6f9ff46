#include "platform/bitmap.h"

#include <climits>

// Only the .bmp reader is compiled in: nothing else is embedded, and every
// format left out is code that cannot misread a resource.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

bool decodeBmpBytes(const unsigned char* bytes, std::size_t size, BitmapPixels& out) {
    out = {};
    if (!bytes || size == 0 || size > static_cast<std::size_t>(INT_MAX))
        return false;
    int width = 0, height = 0, channels = 0;
    // stb_image turns the bottom-up rows of a .bmp into top-first rows and
    // BGR into RGB, which is the order the callers want.
    unsigned char* pixels =
        stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 3);
    if (!pixels)
        return false;
    out.width = width;
    out.height = height;
    std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    out.rgb.assign(pixels, pixels + count);
    stbi_image_free(pixels);
    return true;
}
