#include "render/mip_chain_texture.h"

#include <cstddef>
#include <vector>

void copyLevelTexels(const BitmapPixels& pixels, float* destination, int width, int height,
                     bool flipRows) {
    for (int r = 0; r < height; ++r) {
        int y = flipRows ? height - 1 - r : r;
        for (int x = 0; x < width; ++x) {
            float* texel = destination + (static_cast<std::size_t>(r) * width + x) * 4;
            texel[0] = texel[1] = texel[2] = texel[3] = 1.0f;
            // A missing or too small bitmap must not be read past its end.
            if (x >= pixels.width || y >= pixels.height)
                continue;
            const unsigned char* rgb =
                &pixels.rgb[(static_cast<std::size_t>(y) * pixels.width + x) * 3];
            texel[0] = rgb[0] / 255.0f;
            texel[1] = rgb[1] / 255.0f;
            texel[2] = rgb[2] / 255.0f;
        }
    }
}

void readBitmapLevel(float* destination, int id, int width, int height, bool flipRows) {
    BitmapPixels pixels;
    decodeBitmap(id, pixels); // on failure `pixels` stays empty: all white
    copyLevelTexels(pixels, destination, width, height, flipRows);
}

MipChainTexture::MipChainTexture(const int* levelIds, int levelCount) {
    gl.genTextures(1, &texture);
    gl.activeTexture(GL_TEXTURE0);
    gl.enable(GL_TEXTURE_2D);
    gl.bindTexture(GL_TEXTURE_2D, texture);
    // The list runs from the 1x1 image up, so entry i is 2^i texels square
    // and fills mip level count - 1 - i.
    int side = 1;
    for (int i = 0; i < levelCount; ++i, side *= 2) {
        std::vector<float> texels(static_cast<std::size_t>(side) * side * 4);
        readBitmapLevel(texels.data(), levelIds[i], side, side, true);
        const GLint level = levelCount - 1 - i;
        gl.texImage2D(GL_TEXTURE_2D, level, GL_RGBA, side, side, 0, GL_RGBA, GL_FLOAT,
                      texels.data());
    }
    const GLenum target = GL_TEXTURE_2D;
    gl.texParameteri(target, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.texParameteri(target, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gl.texParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.texParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // The largest anisotropy the context offers.
    GLfloat largest = 0.0f;
    gl.getFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
    gl.texParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, largest);
}

MipChainTexture::~MipChainTexture() {
    gl.deleteTextures(1, &texture);
}
