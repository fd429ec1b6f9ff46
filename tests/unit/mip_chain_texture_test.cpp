/*
 * Checks MipChainTexture against a recording fake of OpenGL, installed afresh before each fixture
 * test. It pins the exact calls its constructor makes, the texture delete on destruction, and the
 * float texels uploaded per level. The other tests need no GL. They decode the embedded spark
 * bitmaps and check their sizes and greys. They also drive copyLevelTexels and readBitmapLevel
 * directly on small pictures to pin row flipping, 8-bit to float conversion, and white filling of
 * texels a picture lacks.
 */
#include "fake_gl.h"
#include "platform/bitmap.h"
#include "render/mip_chain_texture.h"
#include "resource_ids.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

namespace {

using ::testing::ElementsAre;

class MipChainTextureTest : public ::testing::Test {
protected:
    void SetUp() override { installFakeGl(); }
};

TEST_F(MipChainTextureTest, UploadsSmallestFirstAsTheDeepestLevelThenSetsFiltering) {
    // A freshly installed fake gives this first texture the name 1, which the bind below and the
    // delete in the next test also expect.
    MipChainTexture texture(kSparkLevelIds, kSparkLevelCount);
    EXPECT_EQ(texture.name(), 1u);
    std::vector<std::string> expected = {
        glCall("glGenTextures", 1), glCall("glActiveTexture", GL_TEXTURE0),
        glCall("glEnable", GL_TEXTURE_2D), glCall("glBindTexture", GL_TEXTURE_2D, 1)};
    // Sizes double while levels count down: i = 0 uploads the 1x1 picture as level 7 and i = 7 the
    // 128x128 one as level 0, so the chain's smallest picture goes first.
    for (int i = 0, size = 1; i < 8; ++i, size *= 2) {
        expected.push_back(glCall("glTexImage2D", GL_TEXTURE_2D, 7 - i, GL_RGBA, size, size, 0,
                                  GL_RGBA, GL_FLOAT));
    }
    // Repeating in both directions, linear when magnified, trilinear when
    // minified.
    const std::pair<GLenum, GLint> parameters[] = {
        {GL_TEXTURE_WRAP_S, GL_REPEAT},
        {GL_TEXTURE_WRAP_T, GL_REPEAT},
        {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
        {GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR}};
    for (auto [parameter, value] : parameters) {
        expected.push_back(glCall("glTexParameteri", GL_TEXTURE_2D, parameter, value));
    }
    // Anisotropy is set only after its maximum is queried, and the value expected to be set is
    // 16.0f.
    expected.push_back(glCall("glGetFloatv", GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT));
    const GLenum target = GL_TEXTURE_2D;
    expected.push_back(glCall("glTexParameterf", target, GL_TEXTURE_MAX_ANISOTROPY_EXT, 16.0f));
    // take() returns the whole recorded sequence, so an extra, missing or reordered call fails
    // this comparison.
    EXPECT_EQ(fakeGl.take(), expected);
}

TEST_F(MipChainTextureTest, DestructionDeletesTheTexture) {
    { MipChainTexture texture(kSparkLevelIds, kSparkLevelCount); }
    // The inner block ends the texture's life, so the destructor's delete of name 1 is the last
    // call recorded.
    EXPECT_EQ(fakeGl.calls.back(), glCall("glDeleteTextures", 1, 1));
}

// Level 0: a black disc on white, every alpha 1. Level 7: the one grey 105.
TEST_F(MipChainTextureTest, TexelsOfTheLargestAndSmallestLevels) {
    MipChainTexture texture(kSparkLevelIds, kSparkLevelCount);
    const std::vector<float>& level0 = fakeGl.textureLevels[0];
    // 128 × 128 texels of four floats each; the assert stops the test before texel() could read
    // past a shorter vector.
    ASSERT_EQ(level0.size(), 128u * 128u * 4u);
    // Rows follow one another, 128 texels each, RGBA interleaved: texel (63, 20) channel 2 sits at
    // (20 × 128 + 63) × 4 + 2 = 10494.
    auto texel = [&](int x, int y, int channel) { return level0[(y * 128 + x) * 4 + channel]; };
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(texel(0, 0, c), 1.0f);
        EXPECT_EQ(texel(127, 127, c), 1.0f);
        EXPECT_EQ(texel(0, 127, c), 1.0f);
        EXPECT_EQ(texel(64, 64, c), 0.0f);
        EXPECT_EQ(texel(63, 20, c), 0.0f); // inside radius 44
        EXPECT_EQ(texel(63, 1, c), 1.0f);  // beyond radius 63
    }
    // Every fourth float from index 3 is an alpha.
    for (std::size_t i = 3; i < level0.size(); i += 4)
        ASSERT_EQ(level0[i], 1.0f);
    // Level 7 is the 1x1 end of the chain, so it holds exactly one RGBA texel.
    EXPECT_THAT(fakeGl.textureLevels[7], ElementsAre(105 / 255.0f, 105 / 255.0f, 105 / 255.0f, 1));
}

// Each embedded level has the size it is read at, and only greys.
TEST(SparkBitmaps, HaveTheirSizesAndArePureGrey) {
    int size = 1;
    // The ids run from the 1x1 picture upward, the side doubling each step, the same order the
    // texture uploads them in.
    for (int id : kSparkLevelIds) {
        BitmapPixels pixels;
        ASSERT_TRUE(decodeBitmap(id, pixels)) << id;
        EXPECT_EQ(pixels.width, size) << id;
        EXPECT_EQ(pixels.height, size) << id;
        // rgb holds three bytes per pixel, so each step compares one pixel's red with its green
        // and blue.
        for (std::size_t i = 0; i < pixels.rgb.size(); i += 3) {
            ASSERT_EQ(pixels.rgb[i], pixels.rgb[i + 1]) << id;
            ASSERT_EQ(pixels.rgb[i], pixels.rgb[i + 2]) << id;
        }
        size *= 2;
    }
}

// The small levels were tuned so that distant sparks keep their core.
TEST(SparkBitmaps, SmallLevelsHoldTheirTunedGreys) {
    BitmapPixels four, two;
    ASSERT_TRUE(decodeBitmap(RES_SPARK_4, four));
    ASSERT_TRUE(decodeBitmap(RES_SPARK_2, two));
    // Reads the red byte of pixel (x, y) in the 4x4 picture, which the previous test shows equals
    // its green and blue.
    auto grey4 = [&](int x, int y) { return four.rgb[(y * 4 + x) * 3]; };
    for (int y : {1, 2})
        for (int x : {1, 2})
            EXPECT_EQ(grey4(x, y), 0);
    // The four corner pixels, as opposed to the 2x2 black centre checked just above.
    for (int y : {0, 3}) {
        for (int x : {0, 3}) {
            EXPECT_GE(grey4(x, y), 232);
            EXPECT_LE(grey4(x, y), 239);
        }
    }
    // Every byte of the 2x2 picture: all three channels of all four pixels.
    for (std::size_t i = 0; i < two.rgb.size(); ++i) {
        EXPECT_GE(two.rgb[i], 103);
        EXPECT_LE(two.rgb[i], 107);
    }
}

TEST(SparkBitmaps, AMissingResourceDecodesToNothing) {
    BitmapPixels pixels;
    pixels.width = 3;
    // The preset width shows that a failed decode resets the output rather than leaving old values
    // in it.
    EXPECT_FALSE(decodeBitmap(9999, pixels));
    EXPECT_EQ(pixels.width, 0);
    EXPECT_TRUE(pixels.rgb.empty());
}

// A 2x2 picture with four different pixels, rows from the top.
BitmapPixels corners() {
    BitmapPixels p;
    p.width = p.height = 2;
    p.rgb = {255, 0, 0,   /**/ 0,  255, 0,    // top: red, green
             0,   0, 255, /**/ 51, 102, 153}; // bottom: blue, grey-blue
    return p;
}

TEST(LevelTexels, FlippedRowsPutThePicturesBottomRowFirst) {
    std::vector<float> texels(2 * 2 * 4);
    // With flipping on, the picture's bottom row lands first in memory. Bytes become byte / 255,
    // so 51, 102, 153 give 0.2, 0.4, 0.6, and each texel gets alpha 1.
    copyLevelTexels(corners(), texels.data(), 2, 2, true);
    EXPECT_THAT(texels, ElementsAre(0, 0, 1, 1, /**/ 0.2f, 0.4f, 0.6f, 1, //
                                    1, 0, 0, 1, /**/ 0, 1, 0, 1));
}

TEST(LevelTexels, UnflippedRowsKeepTheirOrder) {
    std::vector<float> texels(2 * 2 * 4);
    copyLevelTexels(corners(), texels.data(), 2, 2, false);
    EXPECT_THAT(texels, ElementsAre(1, 0, 0, 1, /**/ 0, 1, 0, 1, //
                                    0, 0, 1, 1, /**/ 0.2f, 0.4f, 0.6f, 1));
}

// A picture smaller than asked for (or none) is never read past its end;
// what it lacks is white, which the spark shader shows as no light.
TEST(LevelTexels, MissingTexelsAreWhite) {
    // Prefilled with -1, so any texel the copy left untouched would show up.
    std::vector<float> texels(3 * 3 * 4, -1.0f);
    copyLevelTexels(corners(), texels.data(), 3, 3, false);
    auto at = [&](int x, int y) {
        return std::vector<float>(texels.begin() + (y * 3 + x) * 4,
                                  texels.begin() + (y * 3 + x) * 4 + 4);
    };
    EXPECT_THAT(at(0, 0), ElementsAre(1, 0, 0, 1));
    // (2, 0) lies beyond the picture's two columns and (1, 2) beyond its two rows, so both come
    // out white.
    EXPECT_THAT(at(2, 0), ElementsAre(1, 1, 1, 1));
    EXPECT_THAT(at(1, 2), ElementsAre(1, 1, 1, 1));

    std::vector<float> none(4 * 4 * 4, -1.0f);
    // Id 9999 has no resource, so the whole 4x4 level comes out white, alpha included.
    readBitmapLevel(none.data(), 9999, 4, 4, true);
    for (float v : none)
        ASSERT_EQ(v, 1.0f);
}

} // namespace
