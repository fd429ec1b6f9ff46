// Particles drawn by the real programs on a real context, each pixel read
// back and compared with the colour the same motion and shading formulas
// give on the CPU.
#include "fireworks/particle_pool.h"
#include "render/attribute_buffers.h"
#include "render/camera.h"
#include "render/gl_functions.h"
#include "render/gl_state.h"
#include "render/mip_chain_texture.h"
#include "render/scene.h"
#include "render/shader_program.h"
#include "render/window_size.h"
#include "resource_ids.h"
#include "support/gl_context.h"
#include "support/quad_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

constexpr int kSize = 256;
// Big enough that the quad's middle pixels sit well inside its dark core
// (about 14 pixels across), small enough that sparks do not overlap.
constexpr float kQuadHalf = 10.0f;
// 8-bit read-back against float arithmetic, through multisampling.
constexpr int kTolerance = 3;

// --- The CPU reference: the motion and shading of the GPU programs ---

struct Particle {
    ParticleMode mode;
    float start, explode, destroy;
    Vec3 place, initial, burst, colour;
};

float ease(float edge0, float edge1, float x) {
    float u = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

// Where the particle's centre is at time t.
Vec3 centreAt(const Particle& p, float t) {
    float f = t - p.start;
    Vec3 c = p.place;
    if (p.mode == ParticleMode::Rocket) {
        c = {c.x + p.initial.x * f, c.y + p.initial.y * f - 25 * f * f, c.z + p.initial.z * f};
    } else if (p.mode != ParticleMode::Star) {
        float sigma = ease(p.destroy, p.start, t);
        float k = 1 + sigma * sigma;
        c = {c.x + p.initial.x * k * f, c.y + p.initial.y * k * f - 5 * f * f,
             c.z + p.initial.z * k * f};
    }
    int m = static_cast<int>(p.mode);
    if (m >= 3 && m < 8 && t >= p.explode && p.explode >= p.start) {
        float d = t - p.explode;
        c = {c.x + p.burst.x * d, c.y + p.burst.y * d, c.z + p.burst.z * d};
    }
    return c;
}

float intensityAt(const Particle& p, float t) {
    if (p.mode == ParticleMode::Star)
        return 0.2f + std::sin((t - p.start + 2.0f) * 0.5f);
    if (p.mode == ParticleMode::Rocket) {
        float u = ease(p.start, p.destroy, t);
        return std::clamp(u * u, 0.5f, 1.0f);
    }
    float u = ease(p.destroy, p.start, t);
    return std::clamp(u * u, 0.0f, 1.0f);
}

// The 8-bit colour at the particle's centre, where the spark texture is
// black (texture factor 1); black when the particle is discarded.
struct Rgb {
    int r, g, b;
};

Rgb colourAt(const Particle& p, float t) {
    bool hidden = (t < p.start || t > p.destroy) && p.mode != ParticleMode::Star;
    if (hidden)
        return {0, 0, 0};
    float i = intensityAt(p, t);
    auto channel = [&](float c) {
        return static_cast<int>(std::lround(std::clamp(c * i, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(p.colour.x), channel(p.colour.y), channel(p.colour.z)};
}

// --- Drawing ---

class SparkDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context.ready());
        setDrawState();
        setWindowSize(kSize, kSize);
        scene.shaderProgram = new ShaderProgram(RES_PARTICLE_VERT, RES_PARTICLE_FRAG);
        scene.particlePool = new ParticlePool(quad);
        scene.sparkTexture = new MipChainTexture(kSparkLevelIds, kSparkLevelCount);
        createBuffers();
    }
    void TearDown() override {
        releaseShaderProgram();
        releaseSparkTexture();
        deleteBuffers();
        releaseParticlePool();
    }

    void write(const Particle& p, int slot) {
        scene.particlePool->writeParticle({.start = p.start,
                                           .explode = p.explode,
                                           .destroy = p.destroy,
                                           .offset = p.place,
                                           .directionInitial = p.initial,
                                           .directionExplode = p.burst,
                                           .mode = p.mode,
                                           .colour = p.colour},
                                          slot);
    }
    void draw(float t) {
        uploadBuffers();
        drawFrame(t);
        ASSERT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // The window pixel (x, y from the bottom) that a scene point lands on.
    static std::pair<int, int> pixelOf(Vec3 c) {
        auto [x, y] = windowOf(c);
        return {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y))};
    }
    Rgb readAt(Vec3 c) {
        auto [x, y] = pixelOf(c);
        EXPECT_TRUE(x >= 0 && x < kSize && y >= 0 && y < kSize) << x << "," << y;
        auto rgba = context.readPixel(x, y);
        return {rgba[0], rgba[1], rgba[2]};
    }

    // The light-weighted middle of everything drawn, in window pixels (pixel
    // centres at +0.5); (-1, -1) for a black frame.
    std::pair<float, float> litCentre() {
        std::vector<unsigned char> rgba(kSize * kSize * 4);
        gl.finish();
        gl.readPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        double sum = 0, sx = 0, sy = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const unsigned char* p = &rgba[(y * kSize + x) * 4];
                double light = p[0] + p[1] + p[2];
                sum += light;
                sx += light * (x + 0.5);
                sy += light * (y + 0.5);
            }
        }
        if (sum == 0)
            return {-1.0f, -1.0f};
        return {static_cast<float>(sx / sum), static_cast<float>(sy / sum)};
    }
    // The exact window position of a scene point.
    static std::pair<float, float> windowOf(Vec3 c) {
        Mat4 m = sceneProjectionView(1.0f);
        float x = m.at(0, 0) * c.x + m.at(2, 0) * c.z + m.at(3, 0);
        float y = m.at(1, 1) * c.y + m.at(2, 1) * c.z + m.at(3, 1);
        float w = m.at(2, 3) * c.z + m.at(3, 3);
        return {(x / w + 1) * 0.5f * kSize, (y / w + 1) * 0.5f * kSize};
    }

    GlTestContext context{kSize, kSize};
    FlatMesh quad = makeQuad(kQuadHalf);
};

void expectColour(Rgb actual, Rgb expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, kTolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, kTolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, kTolerance) << where;
}

struct DrawCase {
    const char* label;
    Particle particle;
    float time;
    bool lit; // guards the reference: a case meant to show light must
};

void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.label;
}

class OneParticle : public SparkDrawTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(OneParticle, ShowsTheReferenceColourAtItsReferencePlace) {
    const DrawCase& c = GetParam();
    write(c.particle, kFirstRocketSlot + 3);
    draw(c.time);
    Rgb expected = colourAt(c.particle, c.time);
    EXPECT_EQ(expected.r + expected.g + expected.b > 0, c.lit) << "reference";
    Vec3 now = centreAt(c.particle, c.time);
    expectColour(readAt(now), expected, "at the moving centre");
    // The spot is round and symmetric, so the middle of its light must sit
    // on the reference centre: this catches errors smaller than the spot.
    auto [cx, cy] = litCentre();
    if (c.lit) {
        auto [wx, wy] = windowOf(now);
        EXPECT_NEAR(cx, wx, 0.5f);
        EXPECT_NEAR(cy, wy, 0.5f);
    } else {
        EXPECT_EQ(cx, -1.0f) << "nothing at all is drawn";
    }
    // Where it started is dark unless it is still there (or out of view).
    Vec3 from = c.particle.place;
    auto [x, y] = pixelOf(from);
    bool inView = x >= 0 && x < kSize && y >= 0 && y < kSize;
    if (inView && std::hypot(now.x - from.x, now.y - from.y) > 3 * kQuadHalf)
        expectColour(readAt(from), {0, 0, 0}, "where it started");
}

constexpr Vec3 kWhite{1, 1, 1};
constexpr Vec3 kAmber{1, 0.5f, 0.25f};
constexpr Vec3 kBlue{0.5f, 0.7f, 1.0f};

// A Scatter spark: 25 units/s along x for 5 s.
constexpr Particle kScatter{ParticleMode::Scatter, 10,         0,         15,
                            {-100, 100, 0},        {25, 0, 0}, {0, 0, 0}, kAmber};
// A Streak with an explode direction, which its mode ignores.
constexpr Particle kStreak{ParticleMode::Streak, 10,         10.5f,      15,
                           {-100, -60, 0},       {0, 10, 0}, {60, 0, 0}, kWhite};
// A Comet follower that leaves its group 1.012 s after its start.
constexpr Particle kComet{ParticleMode::Comet, 20,         21.012f,    25,
                          {0, 0, 0},           {0, 10, 0}, {30, 0, 0}, kWhite};
// A Cluster whose explode time lies before its start: it never drifts.
constexpr Particle kCluster{ParticleMode::Cluster, 20,          0,          25,
                            {60, -60, 0},          {-10, 0, 0}, {0, 80, 0}, kWhite};
// A SmallCluster that drifts from its very start.
constexpr Particle kSmallCluster{
    ParticleMode::SmallCluster, 20, 20, 25, {-60, -60, 0}, {0, 0, 0}, {20, 20, 0}, kAmber};
// A star whose start equals its destroy time.
constexpr Particle kStar{ParticleMode::Star, 30, 0, 30, {80, 80, 0}, {0, 0, 0}, {0, 0, 0}, kBlue};
// Rockets: a short hop, and one that tops out 400 units up at f = 4.
constexpr Particle kRocket{ParticleMode::Rocket, 40,          0,         42,
                           {50, -100, 0},        {0, 100, 0}, {0, 0, 0}, kWhite};
constexpr Particle kHighRocket{ParticleMode::Rocket, 40,          0,         44,
                               {-50, -300, 0},       {0, 200, 0}, {0, 0, 0}, kWhite};

const float kPi = 3.14159265f;

INSTANTIATE_TEST_SUITE_P(
    Modes, OneParticle,
    ::testing::Values(DrawCase{"ScatterAtStart", kScatter, 10, true},
                      DrawCase{"ScatterHalfway", kScatter, 12.5f, true},
                      DrawCase{"ScatterAtDestroyTimeIsBlack", kScatter, 15, false},
                      DrawCase{"ScatterAFrameLaterIsGone", kScatter, 15.02f, false},
                      DrawCase{"ScatterBeforeItsStartIsGone", kScatter, 9.9f, false},
                      DrawCase{"StreakIgnoresItsExplodeDirection", kStreak, 12, true},
                      DrawCase{"CometFollowsItsGroupBeforeItsExplodeTime", kComet, 20.5f, true},
                      DrawCase{"CometDriftsAwayAfterItsExplodeTime", kComet, 22, true},
                      DrawCase{"ClusterWithAnEarlierExplodeTimeNeverDrifts", kCluster, 22, true},
                      DrawCase{"SmallClusterDriftsFromItsStart", kSmallCluster, 21, true},
                      DrawCase{"StarAtItsStartIsClampedBright", kStar, 30, true},
                      DrawCase{"StarBeforeItsStartStillShines", kStar, 29, true},
                      DrawCase{"StarLongAfterItsDestroyTimeStillShines", kStar, 42, true},
                      DrawCase{"StarAtANegativePhaseIsBlack", kStar, 28 + 3 * kPi, false},
                      DrawCase{"RocketStartsAtHalfBrightness", kRocket, 40, true},
                      DrawCase{"RocketHalfwayIsStillAtHalf", kRocket, 41, true},
                      DrawCase{"RocketThreeQuartersUp", kRocket, 41.5f, true},
                      DrawCase{"RocketAtItsApexIsFull", kHighRocket, 44, true},
                      DrawCase{"RocketAFrameAfterItsApexIsGone", kHighRocket, 44.02f, false},
                      DrawCase{"RocketBeforeItsStartIsGone", kRocket, 39.9f, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The figures the motion is built around, checked on the reference itself so
// that the pixel tests above compare against the right formulas.
TEST(SparkReference, TheWorkedExamples) {
    Vec3 scatter = centreAt(kScatter, 12.5f);
    EXPECT_FLOAT_EQ(scatter.x - kScatter.place.x, 78.125f);
    EXPECT_FLOAT_EQ(kScatter.place.y - scatter.y, 31.25f);
    EXPECT_FLOAT_EQ(intensityAt(kScatter, 12.5f), 0.25f);
    Vec3 apex = centreAt(kHighRocket, 44);
    EXPECT_FLOAT_EQ(apex.y - kHighRocket.place.y, 400);
    EXPECT_LT(centreAt(kHighRocket, 43.9f).y, apex.y);
    EXPECT_NEAR(intensityAt(kStar, 30), 1.0414710f, 1e-6f);
    EXPECT_NEAR(intensityAt(kStar, 28 + 3 * kPi), -0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(intensityAt(kRocket, 41), 0.5f);
}

// Sparks on the same pixels add their light, and the framebuffer clamps
// the sum.
TEST_F(SparkDrawTest, OverlappingSparksAddUpAndClamp) {
    Particle p{ParticleMode::Scatter, 5,         0,         10,
               {20, 30, 0},           {0, 0, 0}, {0, 0, 0}, {0.6f, 0.3f, 0.1f}};
    write(p, 0);
    write(p, 1);
    draw(5);
    expectColour(readAt(p.place), {255, 153, 51}, "two sparks");
}

// Every particle writes into the same frame: a free slot draws nothing.
TEST_F(SparkDrawTest, AFreshPoolDrawsABlackSky) {
    draw(3);
    for (int y = 0; y < kSize; y += 16) {
        for (int x = 0; x < kSize; x += 16) {
            auto rgba = context.readPixel(x, y);
            ASSERT_EQ(rgba[0] + rgba[1] + rgba[2], 0) << x << "," << y;
        }
    }
}

// Quads whose corners run the other way round face away from the eye; they
// are drawn all the same.
TEST_F(SparkDrawTest, BackFacingQuadsAreDrawnToo) {
    std::swap(quad.indices[1], quad.indices[2]);
    std::swap(quad.indices[4], quad.indices[5]);
    Particle p{ParticleMode::Scatter, 5, 0, 10, {-40, 0, 0}, {0, 0, 0}, {0, 0, 0}, kAmber};
    write(p, 7);
    draw(5);
    expectColour(readAt(p.place), {255, 128, 64}, "back face");
}

// The texture shapes the spark: a round bright core fading to almost nothing
// (white texels still pass 1%) towards the quad's corners.
TEST_F(SparkDrawTest, ASparkIsARoundSpotOfLight) {
    releaseParticlePool();
    quad = makeQuad(100);
    scene.particlePool = new ParticlePool(quad);
    Particle p{ParticleMode::Scatter, 5, 0, 10, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, kWhite};
    write(p, 0);
    draw(5);
    expectColour(readAt({0, 0, 0}), {255, 255, 255}, "centre");
    expectColour(readAt({0, 50, 0}), {255, 255, 255}, "inside the core");
    expectColour(readAt({-50, 0, 0}), {255, 255, 255}, "inside the core, left");
    // Full white texels: 1 - 0.99 of the light, 2.55 of 255.
    for (Vec3 corner : {Vec3{92, 92, 0}, Vec3{-92, -92, 0}, Vec3{92, -92, 0}}) {
        Rgb dim = readAt(corner);
        EXPECT_GE(dim.r, 2) << corner.x << "," << corner.y;
        EXPECT_LE(dim.r, 3) << corner.x << "," << corner.y;
    }
}

} // namespace
