// The frame-rate overlay drawn over a real frame of the show: it changes
// its box and nothing else, its letters are there to read, and the next
// frame cannot tell it was ever drawn.
#include "fireworks/frame_schedule.h"
#include "fireworks/particle_pool.h"
#include "render/attribute_buffers.h"
#include "render/frame_rate_overlay.h"
#include "render/gl_functions.h"
#include "render/gl_state.h"
#include "render/scene.h"
#include "render/window_size.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace {

// kFigure is the rate the overlay prints. The two times are one 60 Hz frame apart.
constexpr int kWidth = 800, kHeight = 600;
constexpr double kFigure = 58.7;
constexpr float kFirstTime = 20.0f;
constexpr float kNextTime = 20.0f + 1.0f / 60.0f;

using Frame = std::vector<std::uint8_t>; // RGBA, bottom row first

// Every test starts from the same scene 20 s into the show, uploaded once. Frames then differ only
// by the clock passed to drawFrame and by whether the overlay is drawn.
class FrameRateOverlayOnGl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(context.ready());
        setDrawState();
        setWindowSize(kWidth, kHeight);
        prepareScene();
        // The show 20 s in, computed without drawing: bursts, rockets, stars.
        FrameSchedule schedule;
        // The empty callbacks let stepFrame advance the pool without drawing. The loop takes about
        // (20 - 0.5) * 60 = 1170 steps.
        FrameActions skipDrawing{[] {}, [](float) {}};
        for (double t = 0.5; t < kFirstTime; t += 1.0 / 60.0)
            stepFrame(schedule, *scene.particlePool, t, skipDrawing);
        // Uploaded once after the schedule has run, so later frames draw these particles
        // unchanged.
        uploadBuffers();
    }
    void TearDown() override {
        releaseShaderProgram();
        releaseSparkTexture();
        deleteBuffers();
        releaseParticlePool();
        releaseQuadMesh();
    }

    // The scene at `t`, with the overlay over it or not, read back.
    static Frame frame(float t, bool overlay) {
        drawFrame(t);
        if (overlay)
            drawFrameRateOverlay(kFigure);
        // 800 * 600 * 4 = 1,920,000 bytes, in the row order glReadPixels returns.
        Frame rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
        gl.readPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
        return rgba;
    }

    GlTestContext context{kWidth, kHeight};
};

// Half-open on both axes: a box at x = 10 with width 5 holds columns 10 to 14.
bool inside(const PixelRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

std::array<int, 4> pixel(const Frame& f, int x, int y) {
    // Pixel (1, 2) starts at byte (2 * 800 + 1) * 4 = 6404.
    const std::uint8_t* p = &f[(static_cast<std::size_t>(y) * kWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A pixel counts as lit when any of R, G, B is nonzero. Alpha is ignored.
int litPixels(const Frame& f) {
    int lit = 0;
    for (std::size_t i = 0; i < f.size(); i += 4)
        lit += f[i] + f[i + 1] + f[i + 2] > 0;
    return lit;
}

TEST_F(FrameRateOverlayOnGl, ChangesOnlyItsBoxWhereTheTextIsLight) {
    Frame plain = frame(kFirstTime, false);
    Frame overlaid = frame(kFirstTime, true);
    ASSERT_GT(litPixels(plain), 1000) << "an empty sky would hide a stray clear";

    // The box and the stroke rectangles come from the same text and layout functions, so the test
    // knows where every letter pixel must be.
    char text[kFrameRateTextRoom];
    writeFrameRateText(kFigure, text);
    TextBlockPlace place = placeTextBlock(text, kHeight);
    // layOutText fills at most 64 rectangles and returns how many it filled.
    PixelRect strokes[64];
    int count = layOutText(text, place.textLeft, place.textBottom, place.cell, strokes, 64);
    ASSERT_GT(count, 10);

    // Outside the box a pixel must match the plain frame. Inside it, a pixel must be 255 in R, G
    // and B on a stroke and 0 elsewhere. light counts the correct stroke pixels.
    int changedOutside = 0, wrongInside = 0, light = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (!inside(place.box, x, y)) {
                changedOutside += pixel(plain, x, y) != pixel(overlaid, x, y);
                continue;
            }
            bool stroke = false;
            for (int i = 0; i < count; ++i)
                stroke = stroke || inside(strokes[i], x, y);
            std::array<int, 4> got = pixel(overlaid, x, y);
            int want = stroke ? 255 : 0;
            bool right = got[0] == want && got[1] == want && got[2] == want;
            wrongInside += !right;
            light += stroke && right;
        }
    }
    EXPECT_EQ(changedOutside, 0) << "pixels outside the box changed";
    EXPECT_EQ(wrongInside, 0) << "box pixels that are neither black box nor white letter";
    EXPECT_GT(light, 100) << "no text to read";
}

TEST_F(FrameRateOverlayOnGl, TheNextFrameIsAsIfItHadNeverBeenDrawn) {
    // Both sequences draw kFirstTime first, so the second frame of each differs only by whether
    // the overlay came between. The comparison covers every byte, alpha included.
    frame(kFirstTime, false);
    Frame neverOverlaid = frame(kNextTime, false);
    frame(kFirstTime, true);
    Frame afterOverlay = frame(kNextTime, false);
    EXPECT_GT(litPixels(neverOverlaid), 1000);
    EXPECT_TRUE(afterOverlay == neverOverlaid) << "the overlay left something behind";
}

// The state the overlay's clears use, as the scene may have left it.
struct ClearState {
    const char* name;
    std::array<GLfloat, 4> colour;
    bool scissor;
    std::array<GLint, 4> box;
};

// Lets googletest print a parameter by its name.
void PrintTo(const ClearState& s, std::ostream* out) {
    *out << s.name;
}

ClearState readClearState() {
    // The name is fixed, since only the GL values are compared.
    ClearState s{"read back", {}, false, {}};
    gl.getFloatv(GL_COLOR_CLEAR_VALUE, s.colour.data());
    s.scissor = gl.isEnabled(GL_SCISSOR_TEST);
    gl.getIntegerv(GL_SCISSOR_BOX, s.box.data());
    return s;
}

class OverlayKeepsState : public FrameRateOverlayOnGl,
                          public ::testing::WithParamInterface<ClearState> {};

// Whatever the clear colour and scissor were, they are so again after the
// overlay: not merely put back to GL's defaults.
TEST_P(OverlayKeepsState, ClearColourAndScissorAreAsBefore) {
    const ClearState& before = GetParam();
    gl.clearColor(before.colour[0], before.colour[1], before.colour[2], before.colour[3]);
    // The box is set even when the scissor stays off, so "BoxSetButOff" checks that a disabled box
    // survives too.
    gl.scissor(before.box[0], before.box[1], before.box[2], before.box[3]);
    if (before.scissor)
        gl.enable(GL_SCISSOR_TEST);
    drawFrameRateOverlay(kFigure);
    ClearState after = readClearState();
    // Compared exactly, not within a tolerance: the overlay must leave these values untouched.
    EXPECT_EQ(after.colour, before.colour);
    EXPECT_EQ(after.scissor, before.scissor);
    EXPECT_EQ(after.box, before.box);
    EXPECT_EQ(gl.getError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The first state is the program's own, the second changes every value, and the third sets a box
// but leaves the scissor off. The lambda turns each name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    States, OverlayKeepsState,
    ::testing::Values(ClearState{"TheProgramsOwn", {0, 0, 0, 0}, false, {0, 0, kWidth, kHeight}},
                      ClearState{
                          "ScissoredAndColoured", {0.25f, 0.5f, 0.75f, 1.0f}, true, {5, 6, 70, 80}},
                      ClearState{"BoxSetButOff", {1, 0, 0, 0.5f}, false, {100, 50, 20, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
