// The worst case for the draw: every spark slot holds a live spark on
// screen, drawn through the screensaver's own scene and draw path.
//
// With `--frames N` (see counted_frames.h) the clock is a fixed 60 Hz one
// instead of the wall clock, so every run draws the same frames.
#include "bench_window.h"
#include "counted_frames.h"
#include "fireworks/palette.h"
#include "fireworks/particle_pool.h"
#include "platform/platform.h"
#include "render/attribute_buffers.h"
#include "render/scene.h"

#include <GLFW/glfw3.h>

#include <cstdlib>

namespace {

float randomIn(float low, float high) {
    return low + (high - low) * static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
}

// Sparks spread over the visible area (about 330 by 186 model units each
// way from the centre at 16:9), drifting slowly, with lives far longer
// than any run.
void fillEverySparkSlot(ParticlePool& pool, float now) {
    std::srand(7);
    for (int slot = 0; slot < kSparkCapacity; ++slot) {
        Vec3 drift{randomIn(-5, 5), randomIn(-5, 5), randomIn(-5, 5)};
        float x = randomIn(-300, 300);
        float y = randomIn(-170, 170);
        pool.writeParticle({.start = now,
                            .explode = 0.0f,
                            .destroy = now + 100000.0f,
                            .offset = {x, y, 0.0f},
                            .directionInitial = drift,
                            .mode = ParticleMode::Scatter,
                            .colour = kPalette[slot % kPaletteSize]},
                           slot);
    }
}

// The frame time: the wall clock, or for a counted run a fixed clock.
float frameTime(long frame, long counted) {
    constexpr double kFixedStart = 10.0;
    if (counted > 0)
        return static_cast<float>(kFixedStart + frame / 60.0);
    return static_cast<float>(glfwGetTime());
}

} // namespace

int main(int argc, char** argv) {
    long counted = countedFrames(argc, argv);
    openScreensaverWindow();
    prepareScene();
    fillEverySparkSlot(*scene.particlePool, frameTime(0, counted));
    uploadBuffers();
    for (long frame = 0; !stopRequested(); ++frame) {
        drawFrame(frameTime(frame, counted));
        glfwSwapBuffers(application->glfwWindow);
        glfwPollEvents();
        if (countFrame(frame + 1, counted))
            break;
    }
    return 0;
}
