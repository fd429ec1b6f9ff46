/*
 * Drives the renderer against the recording fake GL. It pins the fixed draw state, the order in
 * which prepareScene creates the program, texture and ten buffers, and that each release frees its
 * object once. It also pins the exact calls of a frame and how stepFrame chooses between a partial
 * and a full buffer upload. Scene objects live in the shared scene, so each fixture test prepares
 * it after installing a fresh fake and tears it down with every release.
 */
#include "app/main_loop.h"
#include "fake_gl.h"
#include "fireworks/frame_schedule.h"
#include "fireworks/particle_pool.h"
#include "mesh/flat_mesh.h"
#include "render/attribute_buffers.h"
#include "render/gl_state.h"
#include "render/mip_chain_texture.h"
#include "render/scene.h"
#include "render/shader_program.h"
#include "render/window_size.h"
#include "support/quad_mesh.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// setDrawState's whole output is compared, so any added or reordered state call fails.
TEST(DrawState, SevenCallsInOrderAndNothingElse) {
    installFakeGl();
    setDrawState();
    EXPECT_THAT(fakeGl.take(),
                ElementsAre(glCall("glCullFace", GL_FRONT_AND_BACK), glCall("glEnable", GL_BLEND),
                            glCall("glBlendFunc", GL_ONE, GL_ONE),
                            glCall("glPolygonMode", GL_FRONT_AND_BACK, GL_FILL),
                            glCall("glEnable", GL_MULTISAMPLE), glCall("glEnable", GL_LINE_SMOOTH),
                            glCall("glEnable", GL_POLYGON_SMOOTH)));
}

// The first index of `call` in `calls`, or -1.
int indexOf(const std::vector<std::string>& calls, const std::string& call) {
    auto found = std::find(calls.begin(), calls.end(), call);
    // An index rather than a bool lets callers compare the order of two calls.
    return found == calls.end() ? -1 : static_cast<int>(found - calls.begin());
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        installFakeGl();
        // The locations the fake reports when the program looks up these uniform names.
        fakeGl.uniforms = {{"s", 4}, {"iTime", 2}, {"model_view", 6}};
    }
    void TearDown() override {
        // Releases every scene object so the next test starts from nothing; a release of an object
        // already gone makes no calls, as tested below.
        releaseShaderProgram();
        releaseSparkTexture();
        deleteBuffers();
        releaseParticlePool();
        releaseQuadMesh();
    }
};

// Program first, texture after it, then the ten buffers, filled once.
TEST_F(SceneTest, PrepareMakesEverythingInOrderAndUploadsOnce) {
    prepareScene();
    ASSERT_NE(scene.shaderProgram, nullptr);
    ASSERT_NE(scene.quadMesh, nullptr);
    ASSERT_NE(scene.particlePool, nullptr);
    ASSERT_NE(scene.sparkTexture, nullptr);
    // The pool is built over the scene's own quad mesh.
    EXPECT_EQ(&scene.particlePool->mesh, scene.quadMesh);
    std::vector<std::string> calls = fakeGl.take();
    int link = indexOf(calls, glCall("glLinkProgram", 7));
    int texture = indexOf(calls, glCall("glGenTextures", 1));
    int buffers = indexOf(calls, glCall("glGenBuffers", 1));
    int elements = indexOf(calls, glCall("glBindBuffer", GL_ELEMENT_ARRAY_BUFFER, 11));
    EXPECT_LT(link, texture);
    EXPECT_LT(texture, buffers);
    EXPECT_LT(buffers, elements);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), glCall("glGenBuffers", 1)), 10);
    // The element buffer is the last one bound; only its data upload follows it.
    EXPECT_EQ(elements, static_cast<int>(calls.size()) - 2) << "the index upload ends it";
}

TEST_F(SceneTest, ReleasesFreeEachObjectOnceAndOnlyOnce) {
    prepareScene();
    fakeGl.take();
    releaseShaderProgram();
    releaseSparkTexture();
    EXPECT_THAT(fakeGl.take(),
                ElementsAre(glCall("glDeleteShader", 11), glCall("glDeleteShader", 12),
                            glCall("glDeleteProgram", 7), glCall("glDeleteTextures", 1, 1)));
    // Second releases find nothing to free and make no GL calls.
    releaseShaderProgram();
    releaseSparkTexture();
    releaseParticlePool();
    releaseQuadMesh();
    releaseParticlePool();
    releaseQuadMesh();
    EXPECT_TRUE(fakeGl.take().empty());
    EXPECT_EQ(scene.shaderProgram, nullptr);
    EXPECT_EQ(scene.sparkTexture, nullptr);
    EXPECT_EQ(scene.particlePool, nullptr);
    EXPECT_EQ(scene.quadMesh, nullptr);
}

// The calls of one frame; the uniform location lookups appear only when queries is true, as on the
// first frame.
std::vector<std::string> frameCalls(bool queries, float time) {
    std::vector<std::string> calls = {glCall("glUseProgram", 7)};
    if (queries)
        calls.push_back(glCall("glGetUniformLocation", 7, "s"));
    // Sampler s is set to texture unit 0, on which the spark texture is then bound.
    for (const std::string& call :
         {glCall("glUniform1i", 4, 0), glCall("glActiveTexture", GL_TEXTURE0),
          glCall("glBindTexture", GL_TEXTURE_2D, 1), glCall("glViewport", 0, 0, 1920, 1080)}) {
        calls.push_back(call);
    }
    if (queries)
        calls.push_back(glCall("glGetUniformLocation", 7, "iTime"));
    calls.push_back(glCall("glUniform1f", 2, time));
    if (queries)
        calls.push_back(glCall("glGetUniformLocation", 7, "model_view"));
    calls.push_back(glCall("glUniformMatrix4fv", 6, 1, GL_FALSE));
    calls.push_back(glCall("glClear", GL_COLOR_BUFFER_BIT));
    // One draw of all 121200 indices, covering every slot of the pool.
    calls.push_back(glCall("glDrawElements", GL_TRIANGLES, 121200, GL_UNSIGNED_INT, nullptr));
    return calls;
}

TEST_F(SceneTest, AFrameIsOneDrawOfEveryIndexAndLaterFramesQueryNothing) {
    setWindowSize(1920, 1080);
    prepareScene();
    // Discards the preparation calls so only the frames are compared.
    fakeGl.take();
    drawFrame(12.5f);
    EXPECT_EQ(fakeGl.take(), frameCalls(true, 12.5f));
    // The second frame reuses the locations found by the first.
    drawFrame(12.75f);
    EXPECT_EQ(fakeGl.take(), frameCalls(false, 12.75f));
    // Only element 0 carries the aspect: it is element 5 divided by 1920 / 1080 ≈ 1.778.
    const float a = 1920.0f / 1080.0f;
    std::vector<float> expected = {
        0.053612676f / a, 0, 0, 0,         0, 0.053612676f, 0, 0, 0, 0, -0.025004998f,
        -0.025f,          0, 0, 9.801979f, 10};
    ASSERT_EQ(fakeGl.lastMatrix.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(fakeGl.lastMatrix[i], expected[i]) << i;
}

int countOf(const std::vector<std::string>& calls, const char* name) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        // The name is matched with its opening parenthesis, so a call is not counted under a
        // shorter name it begins with.
        return c.starts_with(std::string(name) + "(");
    }));
}

// After prepareScene's whole upload the first frame sends the ten buffers'
// star ranges only, before its draw; a launch then sends everything again.
TEST_F(SceneTest, TheFirstFrameSendsOnlyTheStarsAndALaunchSendsEverything) {
    setWindowSize(1920, 1080);
    prepareScene();
    EXPECT_EQ(countOf(fakeGl.take(), "glBufferData"), 10);
    FrameSchedule schedule;

    // At 0.25 seconds the first frame sends only the stars' part of each buffer.
    stepFrame(schedule, *scene.particlePool, 0.25, kFrameActions);
    std::vector<std::string> calls = fakeGl.take();
    EXPECT_EQ(countOf(calls, "glBufferData"), 0);
    EXPECT_EQ(countOf(calls, "glBufferSubData"), 10);
    // The element range starts 480000 bytes in, which is 120000 indices of four bytes. It spans
    // 3600 bytes, 900 indices or 150 slots of six. As the tenth of ten bind-then-send pairs it is
    // call 19.
    EXPECT_EQ(indexOf(calls, glCall("glBufferSubData", GL_ELEMENT_ARRAY_BUFFER, 480000, 3600,
                                    static_cast<const void*>(scene.particlePool->indices.data() +
                                                             120000))),
              19)
        << "the last of the ten, each bound first";
    EXPECT_EQ(calls.back(),
              glCall("glDrawElements", GL_TRIANGLES, 121200, GL_UNSIGNED_INT, nullptr));

    // By 3.0 seconds a launch has happened, so every buffer is sent whole again.
    stepFrame(schedule, *scene.particlePool, 3.0, kFrameActions);
    calls = fakeGl.take();
    EXPECT_EQ(countOf(calls, "glBufferData"), 10);
    EXPECT_EQ(countOf(calls, "glBufferSubData"), 0);
}

// A new size reaches the very next frame's viewport and aspect.
TEST_F(SceneTest, ANewWindowSizeTakesEffectInTheNextFrame) {
    setWindowSize(1920, 1080);
    prepareScene();
    drawFrame(1.0f);
    // The new size is only recorded here; the frame that follows applies it.
    setWindowSize(800, 600);
    fakeGl.take();
    drawFrame(1.0f);
    std::vector<std::string> calls = fakeGl.take();
    EXPECT_NE(indexOf(calls, glCall("glViewport", 0, 0, 800, 600)), -1);
    // Element 0 scales with height over width: 0.053612676 × 600 / 800 ≈ 0.0402.
    EXPECT_FLOAT_EQ(fakeGl.lastMatrix[0], 0.053612676f * 600.0f / 800.0f);
}

} // namespace
