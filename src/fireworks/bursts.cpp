// Rocket heads whose flight is over, bursting into one of the twelve kinds
// of burst.
#include "fireworks/burst_recipes.h"
#include "fireworks/palette.h"
#include "fireworks/particle_motion.h"
#include "fireworks/particle_pool.h"
#include "fireworks/random_draws.h"

namespace {

constexpr int kBurstColours = 5;

} // namespace

bool ParticlePool::burstFinishedRockets(float t) {
    bool changed = false;
    for (int s = kFirstRocketSlot; s < kParticleCapacity; ++s) {
        if (slotInUse[s] == 0)
            continue;
        float start = startTime(s);
        float explode = explodeTime(s);
        float destroy = destroyTime(s);
        // Only heads carry a positive explode time; trail points store 0.
        if (t > destroy && destroy > start && explode > 0.0f) {
            // Frees this head too, and any other head due now, which
            // therefore never bursts. The slot's data stays readable.
            releaseExpiredRockets(t);
            burstAtRocket(t, s);
            changed = true;
        }
    }
    return changed;
}

void ParticlePool::burstAtRocket(float t, int slot) {
    // Where the GPU draws the head's first vertex now: the same ballistic
    // path it follows there, so the sparks start exactly at the rocket.
    int g = slot * meshVertices;
    const float* p = &position[g * 3];
    const float* d = &direction_initial[g * 3];
    float f = t - time_start_explode_destroy[g * 3];
    burst(t, p[0] + d[0] * f, p[1] + d[1] * f - kRocketHalfGravity * f * f, p[2] + d[2] * f);
}

void ParticlePool::burst(float t, float x, float y, float z) {
    releaseExpiredSparks(t);
    // All five colours are drawn whatever the type uses, so the draws after
    // them do not depend on the type.
    int colours[kBurstColours];
    for (int& c : colours)
        c = randomIndex(kPaletteSize);
    int type = randomIndex(kBurstTypeCount) + 1;

    const BurstRecipe& recipe = kBurstRecipes[type - 1];
    for (int i = 0; i < recipe.shellCount; ++i) {
        const ShellRecipe& shell = recipe.shells[i];
        emitShell(t + shell.timeOffset, x + shell.offsetX, y + shell.offsetY, z, shell.mode,
                  kPalette[colours[shell.colour]], shell.count);
    }
}
