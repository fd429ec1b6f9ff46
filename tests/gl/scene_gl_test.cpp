// The scene as the program prepares and draws it, on a real context.
#include "app/main_loop.h"
#include "fireworks/frame_schedule.h"
#include "fireworks/particle_pool.h"
#include "render/attribute_buffers.h"
#include "render/gl_functions.h"
#include "render/gl_state.h"
#include "render/scene.h"
#include "render/window_size.h"
#include "support/gl_context.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Before any firework exists the sky is black, and neither preparing the
// scene nor drawing frames raises a GL error (polled once per frame here
// only; the program itself never polls).
TEST(SceneOnGl, PreparesAndDrawsABlackSkyWithoutAGlError) {
    GlTestContext context(320, 200);
    ASSERT_TRUE(context.ready());
    setDrawState();
    setWindowSize(320, 200);
    ASSERT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    prepareScene();
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR)) << "after prepareScene";
    for (int frame = 0; frame < 5; ++frame) {
        drawFrame(1.0f + frame / 60.0f);
        EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR)) << "frame " << frame;
        for (auto [x, y] : {std::pair{0, 0}, {160, 100}, {319, 199}, {40, 170}}) {
            auto rgba = context.readPixel(x, y);
            EXPECT_EQ(rgba[0] + rgba[1] + rgba[2], 0) << x << "," << y;
        }
        glfwSwapBuffers(context.window);
    }
    releaseShaderProgram();
    releaseSparkTexture();
    deleteBuffers();
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR)) << "after the release";
    releaseParticlePool();
    releaseQuadMesh();
}

constexpr int kWidth = 640, kHeight = 360;

std::vector<std::uint8_t> readFrame() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    gl.readPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

// The program's first frame sends only the stars' slots into the buffers
// that prepareScene filled; it must draw the very bytes that sending the
// whole pool draws.
TEST(SceneOnGl, TheFirstFrameDrawsWhatAWholeUploadDraws) {
    GlTestContext context(kWidth, kHeight);
    ASSERT_TRUE(context.ready());
    setDrawState();
    setWindowSize(kWidth, kHeight);
    prepareScene();
    FrameSchedule schedule;
    stepFrame(schedule, *scene.particlePool, 0.25, kFrameActions);
    std::vector<std::uint8_t> first = readFrame();
    uploadBuffers();
    drawFrame(0.25f);
    std::vector<std::uint8_t> whole = readFrame();
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(first == whole) << "the first frame differs from a whole upload's";
    int lit = 0;
    for (std::size_t i = 0; i < whole.size(); i += 4)
        lit += whole[i] + whole[i + 1] + whole[i + 2] > 0;
    EXPECT_GT(lit, 50) << "the star field is missing";
    releaseShaderProgram();
    releaseSparkTexture();
    deleteBuffers();
    releaseParticlePool();
    releaseQuadMesh();
}

} // namespace
