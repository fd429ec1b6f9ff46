// The scene as the program prepares and draws it, on a real context.
#include "render/attribute_buffers.h"
#include "render/gl_functions.h"
#include "render/gl_state.h"
#include "render/scene.h"
#include "render/window_size.h"
#include "support/gl_context.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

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

} // namespace
