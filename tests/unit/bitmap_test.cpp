/*
 * Builds small 24-bit BMP files in memory to check decodeBmpBytes. It must give top-first
 * red-green-blue rows without row padding, and return false on a cut header, on non-bitmap bytes
 * and on null input. It then checks decodeBitmap on an unknown resource id and on the About
 * picture's resource.
 */
#include "platform/bitmap.h"
#include "resource_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Both writers append little-endian, low byte first, as the BMP headers store their numbers.
void put16(std::vector<unsigned char>& b, std::uint16_t v) {
    b.push_back(v & 0xff);
    b.push_back(v >> 8);
}

void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back((v >> (8 * i)) & 0xff);
}

struct Rgb8 {
    unsigned char r, g, b;
};

// A 24-bit .bmp as Windows writes one: bottom row first, blue-green-red,
// rows padded to four bytes.
std::vector<unsigned char> makeBmp(int width, int height, const std::vector<Rgb8>& topFirst) {
    // Rows round up to a multiple of four bytes: width 3 needs 9 bytes, which become 12, leaving 3
    // bytes of padding.
    int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> b{'B', 'M'};
    // The file size is the 14-byte file header plus the 40-byte info header plus the pixels, so a
    // 3 by 2 image gives 54 + 12 * 2 = 78.
    put32(b, 54 + stride * height);
    put32(b, 0);
    put32(b, 54);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(width));
    // A positive height marks rows stored bottom first, which is why the loop below starts at the
    // last row.
    put32(b, static_cast<std::uint32_t>(height));
    put16(b, 1);
    put16(b, 24);
    // Compression, image size, both resolutions and both colour counts, all zero.
    for (int i = 0; i < 6; ++i)
        put32(b, 0);
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const Rgb8& p = topFirst[row * width + x];
            b.insert(b.end(), {p.b, p.g, p.r});
        }
        b.insert(b.end(), stride - width * 3, 0xee); // padding must be skipped
    }
    return b;
}

TEST(DecodeBmp, GivesRedGreenBlueRowsTopFirstWithoutPadding) {
    std::vector<Rgb8> pixels{{255, 0, 0},  {0, 255, 0},  {0, 0, 255},
                             {10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    std::vector<unsigned char> file = makeBmp(3, 2, pixels);
    BitmapPixels out;
    ASSERT_TRUE(decodeBmpBytes(file.data(), file.size(), out));
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    std::vector<unsigned char> expected{255, 0,  0,  0,  255, 0,  0,  0,  255,
                                        10,  20, 30, 40, 50,  60, 70, 80, 90};
    EXPECT_EQ(out.rgb, expected);
}

TEST(DecodeBmp, RefusesWhatIsNotAWholeBitmap) {
    std::vector<unsigned char> file = makeBmp(3, 2, std::vector<Rgb8>(6, Rgb8{1, 2, 3}));
    BitmapPixels out;
    // 20 bytes ends inside the 54-byte headers, and a refused file leaves no pixels in out.rgb.
    EXPECT_FALSE(decodeBmpBytes(file.data(), 20, out)); // cut inside the header
    EXPECT_TRUE(out.rgb.empty());
    const unsigned char text[] = "not a picture at all";
    EXPECT_FALSE(decodeBmpBytes(text, sizeof text, out));
    EXPECT_FALSE(decodeBmpBytes(nullptr, 0, out));
}

TEST(DecodeBitmap, AMissingResourceIsNoBitmap) {
    BitmapPixels out;
    // An id with no resource behind it decodes to nothing and leaves the width at 0.
    EXPECT_FALSE(decodeBitmap(9999, out));
    EXPECT_EQ(out.width, 0);
}

// The About picture: fireworks on a night sky, so mostly dark with some
// bright coloured sparks.
TEST(DecodeBitmap, AboutPictureIsDarkSkyWithBrightSparks) {
    BitmapPixels out;
    ASSERT_TRUE(decodeBitmap(RES_ABOUT_PICTURE, out));
    EXPECT_EQ(out.width, 110);
    EXPECT_EQ(out.height, 83);
    ASSERT_EQ(out.rgb.size(), 110u * 83u * 3u);
    int dark = 0, bright = 0;
    for (std::size_t i = 0; i < out.rgb.size(); i += 3) {
        int top = std::max({out.rgb[i], out.rgb[i + 1], out.rgb[i + 2]});
        if (top < 40)
            ++dark;
        if (top > 200)
            ++bright;
    }
    // More than 70% of the 9130 pixels, so over 6391, must have their brightest channel under 40.
    EXPECT_GT(dark, 110 * 83 * 7 / 10);
    EXPECT_GT(bright, 100);
}

} // namespace
