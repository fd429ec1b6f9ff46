// The shipped particle programs against the plain ones written straight from
// the formulas (plain_particle_programs.h): the same pool, the same clock,
// the same draw, and the frames read back byte for byte. The shipped
// programs skip what cannot change a pixel; these tests hold them to that.
#include "fireworks/frame_schedule.h"
#include "fireworks/palette.h"
#include "fireworks/particle_pool.h"
#include "mesh/flat_mesh.h"
#include "plain_particle_programs.h"
#include "render/attribute_buffers.h"
#include "render/gl_functions.h"
#include "render/gl_state.h"
#include "render/mip_chain_texture.h"
#include "render/scene.h"
#include "render/shader_program.h"
#include "render/window_size.h"
#include "resource_ids.h"
#include "support/gl_context.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrameStep = 1.0 / 60.0;

using Frame = std::vector<std::uint8_t>;

// --- Pools to draw, each with the frame times worth drawing ---

struct Scenario {
    const char* label;
    // Fills a fresh pool; returns the frame times to draw it at.
    std::vector<float> (*fill)(ParticlePool& pool);
};

void PrintTo(const Scenario& s, std::ostream* out) {
    *out << s.label;
}

int sparksInUse(const ParticlePool& pool) {
    int used = 0;
    for (int s = 0; s < kSparkCapacity; ++s)
        used += pool.slotInUse[s];
    return used;
}

// The real schedule from a fixed first frame (so a fixed seed) up to `end`,
// without drawing. Returns the last frame time at which a burst added
// sparks, or -1.
float runSchedule(ParticlePool& pool, double end) {
    FrameSchedule schedule;
    FrameActions skipDrawing{[] {}, [](float) {}};
    float lastBurst = -1;
    for (double t = 0.5; t < end; t += kFrameStep) {
        int before = sparksInUse(pool);
        stepFrame(schedule, pool, t, skipDrawing);
        if (sparksInUse(pool) > before)
            lastBurst = static_cast<float>(t);
    }
    return lastBurst;
}

// The screensaver 20 s in: bursts at every stage of their lives, rockets,
// stars, and slots freed by sparks that have died.
std::vector<float> steadyReplay(ParticlePool& pool) {
    runSchedule(pool, 20.0);
    return {20.0f, 20.3f, 20.6f, 20.9f, 21.2f, 21.5f};
}

// The frame of a burst itself: its sparks start at this very frame time.
// (Drawn per fragment, this one's sparks lose pixels.)
std::vector<float> burstFrame(ParticlePool& pool) {
    float burst = runSchedule(pool, 25.0);
    EXPECT_GT(burst, 20.0f) << "no burst between 20 and 25 s";
    return {burst};
}

// The frames just after a burst: the sparks at full light, leaving fast.
std::vector<float> freshBurst(ParticlePool& pool) {
    float burst = runSchedule(pool, 12.0);
    EXPECT_GT(burst, 0.0f) << "no burst in the first 12 s";
    return {burst + 1.0f / 60.0f, burst + 2.0f / 60.0f, burst + 0.25f};
}

float uniform(std::mt19937& random, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

// A place in view: mostly in the middle distance, where a spark is a few
// pixels across, and one in four so close to the eye that it is tens of
// pixels across and its dark core (the texture's full light) covers whole
// pixels.
Vec3 somewhereInView(std::mt19937& random) {
    constexpr float kEye = 400; // the eye's distance from z = 0, in particle units
    bool close = std::uniform_int_distribution<int>(0, 3)(random) == 0;
    float distance = close ? uniform(random, 20, 60) : uniform(random, 350, 450);
    // Within 80 % of the view's half-width and half-height at that distance.
    float x = 0.66f * distance, y = 0.37f * distance;
    return {uniform(random, -x, x), uniform(random, -y, y), kEye - distance};
}

// The real star field, and every spark slot holding another star whose
// twinkle at the frame time sweeps finely through the dimmest light the
// framebuffer still shows: half of them brightening, half fading.
std::vector<float> starsOnly(ParticlePool& pool) {
    std::mt19937 random(11);
    const float t = 100.0f;
    pool.launchStars(t - 20.0f);
    const float kPi = 3.14159265f;
    for (int slot = 0; slot < kSparkCapacity; ++slot) {
        float intensity = -0.002f + 0.008f * slot / kSparkCapacity;
        float phase = std::asin(intensity - 0.2f);
        if (slot % 2 == 1)
            phase = kPi - phase;
        // I = 0.2 + sin((t - S + 2) / 2) at the frame time.
        float start = t + 2.0f - 2.0f * phase;
        Vec3 at = somewhereInView(random);
        pool.writeParticle({.start = start,
                            .explode = start,
                            .destroy = start,
                            .offset = at,
                            .mode = ParticleMode::Star,
                            .colour = kPalette[slot % kPaletteSize]},
                           slot);
    }
    return {t, t + 1.0f / 60.0f, t + 0.5f};
}

// Sparks of every mode from dying to long dead, at the clock `t`: the share
// of life left at the frame time sweeps finely from 22 % down to past the
// end, and every hundredth dies exactly at the frame time.
void fillDyingSparks(ParticlePool& pool, float t) {
    std::mt19937 random(23);
    for (int slot = 0; slot < kSparkCapacity; ++slot) {
        float life = uniform(random, 1.0f, 5.0f);
        float left = 0.22f - 0.25f * slot / kSparkCapacity;
        float destroy = slot % 100 == 0 ? t : t + left * life;
        float start = destroy - life;
        Vec3 at = somewhereInView(random);
        Vec3 direction{uniform(random, -20, 20), uniform(random, -20, 20), 0};
        auto mode = static_cast<ParticleMode>(1 + slot % 5);
        pool.writeParticle({.start = start,
                            .explode = start + 0.5f,
                            .destroy = destroy,
                            .offset = at,
                            .directionInitial = direction,
                            .directionExplode = direction,
                            .mode = mode,
                            .colour = kPalette[slot % kPaletteSize]},
                           slot);
    }
}

std::vector<float> sparksAtTheEndOfTheirLife(ParticlePool& pool) {
    fillDyingSparks(pool, 40.0f);
    return {40.0f, 40.0f + 1.0f / 60.0f, 40.1f};
}

// The same after eight hours: times a whole float step apart are
// milliseconds now, and the fragment program's interpolated times stray
// further from the exact ones.
std::vector<float> sparksDyingLateInTheNight(ParticlePool& pool) {
    fillDyingSparks(pool, 28800.0f);
    return {28800.0f, 28800.0f + 1.0f / 60.0f, 28800.1f};
}

// The worst case for the draw: every spark slot alive and on screen.
std::vector<float> allSparksLive(ParticlePool& pool) {
    std::mt19937 random(7);
    const float t = 10.0f;
    for (int slot = 0; slot < kSparkCapacity; ++slot) {
        Vec3 at = somewhereInView(random);
        Vec3 drift{uniform(random, -5, 5), uniform(random, -5, 5), uniform(random, -5, 5)};
        pool.writeParticle({.start = t,
                            .explode = 0.0f,
                            .destroy = t + 100000.0f,
                            .offset = {at.x, at.y, 0.0f},
                            .directionInitial = drift,
                            .mode = ParticleMode::Scatter,
                            .colour = kPalette[slot % kPaletteSize]},
                           slot);
    }
    return {t + 1.0f / 60.0f, t + 0.5f};
}

// Every spark slot holding a spark that starts at the frame time, eight
// hours in, where the times the fragment program interpolates stray most.
std::vector<float> sparksStartingLateInTheNight(ParticlePool& pool) {
    std::mt19937 random(31);
    const float t = 28800.25f;
    for (int slot = 0; slot < kSparkCapacity; ++slot) {
        Vec3 at = somewhereInView(random);
        Vec3 direction{uniform(random, -20, 20), uniform(random, -20, 20), 0};
        float destroy = t + uniform(random, 1, 5);
        pool.writeParticle({.start = t,
                            .explode = t + 1.0f,
                            .destroy = destroy,
                            .offset = at,
                            .directionInitial = direction,
                            .directionExplode = direction,
                            .mode = static_cast<ParticleMode>(1 + slot % 5),
                            .colour = kPalette[slot % kPaletteSize]},
                           slot);
    }
    return {t};
}

// --- Drawing both ways ---

class SameFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context.ready());
        setDrawState();
        setWindowSize(kWidth, kHeight);
        shipped = std::make_unique<ShaderProgram>(RES_PARTICLE_VERT, RES_PARTICLE_FRAG);
        setFaintLimit(*shipped);
        plain = std::make_unique<ShaderProgram>(kPlainVertexProgram, plainFragmentProgram());
        quad = std::make_unique<FlatMesh>(RES_QUAD_OBJ);
        scene.particlePool = new ParticlePool(*quad);
        scene.sparkTexture = new MipChainTexture(kSparkLevelIds, kSparkLevelCount);
        createBuffers();
    }
    void TearDown() override {
        scene.shaderProgram = nullptr;
        releaseSparkTexture();
        deleteBuffers();
        releaseParticlePool();
    }

    // One frame through the real draw path with `program`, read back.
    Frame frameWith(ShaderProgram& program, float t) {
        scene.shaderProgram = &program;
        uploadBuffers(); // attribute locations are the program's own
        drawFrame(t);
        Frame rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
        gl.readPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
        scene.shaderProgram = nullptr;
        return rgba;
    }

    GlTestContext context{kWidth, kHeight};
    std::unique_ptr<ShaderProgram> shipped, plain;
    std::unique_ptr<FlatMesh> quad;
};

int litPixels(const Frame& frame) {
    int lit = 0;
    for (std::size_t i = 0; i < frame.size(); i += 4)
        lit += frame[i] + frame[i + 1] + frame[i + 2] > 0;
    return lit;
}

// Empty when the frames are equal; else how many pixels differ and the
// first of them.
std::string differences(const Frame& expected, const Frame& actual) {
    int count = 0;
    std::ostringstream first;
    for (std::size_t i = 0; i < expected.size(); i += 4) {
        bool same = expected[i] == actual[i] && expected[i + 1] == actual[i + 1] &&
                    expected[i + 2] == actual[i + 2];
        if (same)
            continue;
        if (count++ == 0) {
            int pixel = static_cast<int>(i / 4);
            first << " first at (" << pixel % kWidth << ", " << pixel / kWidth << "): expected "
                  << +expected[i] << "," << +expected[i + 1] << "," << +expected[i + 2] << " got "
                  << +actual[i] << "," << +actual[i + 1] << "," << +actual[i + 2];
        }
    }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels differ;" + first.str();
}

class SameFramesAsPlain : public SameFrames, public ::testing::WithParamInterface<Scenario> {};

TEST_P(SameFramesAsPlain, EveryByteMatches) {
    std::vector<float> times = GetParam().fill(*scene.particlePool);
    for (float t : times) {
        Frame expected = frameWith(*plain, t);
        Frame actual = frameWith(*shipped, t);
        // A black frame would match anything.
        EXPECT_GT(litPixels(expected), 1000) << "at t = " << t;
        EXPECT_EQ(differences(expected, actual), "") << "at t = " << t;
    }
}

// The limit comes from the framebuffer's own depth: 8 bits a channel here,
// so half of 1/255. (Set too high, the frames above stop matching; set too
// low, nothing shows it but the frame's cost.)
TEST_F(SameFrames, TheFaintLimitIsHalfTheFramebuffersSmallestStep) {
    GLfloat bits = 0;
    gl.getFloatv(GL_RED_BITS, &bits);
    ASSERT_EQ(bits, 8.0f);
    using GetUniform = void(APIENTRY*)(GLuint, GLint, GLfloat*);
    auto getUniformfv = reinterpret_cast<GetUniform>(glfwGetProcAddress("glGetUniformfv"));
    ASSERT_NE(getUniformfv, nullptr);
    GLfloat limit = 0;
    getUniformfv(shipped->program, shipped->uniformLocation("faint_limit"), &limit);
    EXPECT_FLOAT_EQ(limit, 0.5f / 255.0f);
}

// Leaves only the particles alive at `t` in the draw (the others' quads
// collapse to a point); returns how many of them start exactly at `t`.
int keepOnlyTheLiving(ParticlePool& pool, float t) {
    int starting = 0;
    for (int slot = 0; slot < kParticleCapacity; ++slot) {
        auto mode = static_cast<int>(pool.mode_color[slot * pool.meshVertices * 4]);
        float start = pool.startTime(slot);
        bool hidden = (t < start || t > pool.destroyTime(slot)) && mode != 6;
        if (hidden) {
            auto first = pool.indices.begin() + slot * pool.meshIndices;
            std::fill(first, first + pool.meshIndices, 0u);
        }
        starting += !hidden && mode != 6 && start == t;
    }
    return starting;
}

// A particle is visible from its very start time on. Deciding that per
// fragment, from times interpolated across the quad that need not
// reproduce the exact ones, loses pieces of sparks on the frame they are
// born; the shipped programs must draw them whole. With only living
// particles in the pool, whole is what the plain programs draw without
// their visibility test.
class WholeFromTheStart : public SameFrames, public ::testing::WithParamInterface<Scenario> {};

TEST_P(WholeFromTheStart, AtTheFrameASparkIsBorn) {
    float t = GetParam().fill(*scene.particlePool).front();
    ASSERT_GT(keepOnlyTheLiving(*scene.particlePool, t), 0) << "no spark starts at t = " << t;
    ShaderProgram withoutVisibilityTest(kPlainVertexProgram, plainFragmentProgram(false));
    Frame expected = frameWith(withoutVisibilityTest, t);
    Frame actual = frameWith(*shipped, t);
    EXPECT_GT(litPixels(expected), 1000);
    EXPECT_EQ(differences(expected, actual), "");
}

INSTANTIATE_TEST_SUITE_P(Pools, WholeFromTheStart,
                         ::testing::Values(Scenario{"BurstFrame", burstFrame},
                                           Scenario{"SparksStartingLateInTheNight",
                                                    sparksStartingLateInTheNight}),
                         [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    Pools, SameFramesAsPlain,
    ::testing::Values(Scenario{"SteadyReplay", steadyReplay}, Scenario{"FreshBurst", freshBurst},
                      Scenario{"StarsOnly", starsOnly},
                      Scenario{"SparksAtTheEndOfTheirLife", sparksAtTheEndOfTheirLife},
                      Scenario{"SparksDyingLateInTheNight", sparksDyingLateInTheNight},
                      Scenario{"AllSparksLive", allSparksLive}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
