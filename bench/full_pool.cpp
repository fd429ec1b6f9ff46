// The worst case for the draw: every spark slot holds a live spark on
// screen, drawn through the screensaver's own scene and draw path.
#include "bench_window.h"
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
        pool.writeParticle(now, 0.0f, now + 100000.0f, randomIn(-300, 300), randomIn(-170, 170),
                           0.0f, drift, {}, ParticleMode::Scatter, kPalette[slot % kPaletteSize],
                           slot);
    }
}

} // namespace

int main() {
    openScreensaverWindow();
    prepareScene();
    fillEverySparkSlot(*scene.particlePool, static_cast<float>(glfwGetTime()));
    uploadBuffers();
    while (!stopRequested()) {
        drawFrame(static_cast<float>(glfwGetTime()));
        glfwSwapBuffers(application->glfwWindow);
        glfwPollEvents();
    }
    return 0;
}
