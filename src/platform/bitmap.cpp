/*
 * Decodes a bitmap resource, looked up by id, with stb_image's in-memory .bmp reader, then copies
 * it out as three-byte RGB and frees the decoder's buffer.
 */
#include "platform/bitmap.h"

#include "platform/resources.h"

// The decoder is third-party code compiled here once; its own warnings are
// not ours to fix.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <cstddef>
#include <limits>

bool decodeBitmap(int resourceId, BitmapPixels& out) {
    out = BitmapPixels{};
    ResourceBytes bytes = findResource(ResourceType::Bitmap, resourceId);
    // stb_image takes the length as an int, so a larger resource is refused rather than truncated.
    if (!bytes.data || bytes.size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data, static_cast<int>(bytes.size), &width,
                                            &height, &channels, 3);
    if (!pixels)
        return false;
    out.width = width;
    out.height = height;
    // The width is widened before multiplying so the byte count is computed in size_t.
    out.rgb.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
    stbi_image_free(pixels);
    return true;
}
