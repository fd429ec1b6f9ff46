// The spark texture: a mipmap chain whose every level is a bitmap resource of
// its own, drawn by hand rather than computed by GL.
#pragma once

#include "platform/bitmap.h"
#include "render/gl_functions.h"
#include "resource_ids.h"

// The bitmap resources of the spark texture, smallest (1x1) first.
inline constexpr int kSparkLevelIds[] = {RES_SPARK_1,  RES_SPARK_2,  RES_SPARK_4,  RES_SPARK_8,
                                         RES_SPARK_16, RES_SPARK_32, RES_SPARK_64, RES_SPARK_128};
inline constexpr int kSparkLevelCount = 8;

// Writes width x height RGBA floats into `destination` from `pixels` (rows
// counted from the top; with `flipRows` the first row written is the
// picture's bottom row, which GL takes as t = 0). Texels the picture lacks
// are white, which the spark shader shows as no light.
void copyLevelTexels(const BitmapPixels& pixels, float* destination, int width, int height,
                     bool flipRows);

// The same, reading bitmap resource `id`.
void readBitmapLevel(float* destination, int id, int width, int height, bool flipRows);

class MipChainTexture {
public:
    // Uploads `levelIds[i]` at 2^i x 2^i texels as mip level count - 1 - i,
    // so the list runs from the smallest level to level 0. Leaves the texture
    // bound to unit 0.
    MipChainTexture(const int* levelIds, int levelCount);
    ~MipChainTexture();
    MipChainTexture(const MipChainTexture&) = delete;
    MipChainTexture& operator=(const MipChainTexture&) = delete;

    GLuint name() const { return texture; }

    GLuint texture = 0;
};
