// The star field of the first frame and the rocket launched at every launch
// time. Both only write particles; the GPU moves them from then on.
#include "fireworks/palette.h"
#include "fireworks/particle_motion.h"
#include "fireworks/particle_pool.h"
#include "fireworks/random_draws.h"

namespace {

constexpr float kStarDepth = -300.0f;
constexpr float kStarPhaseSpread = 10.0f; // seconds of twinkle phase
constexpr float kRocketBaseY = -300.0f;
// The whole acceleration: a rocket leaving at speed vy is at its apex after
// vy / kRocketGravity seconds.
constexpr float kRocketGravity = 2.0f * kRocketHalfGravity;
constexpr int kTrailPoints = 4;
constexpr float kTrailSpacing = 0.01f; // seconds between trail points

} // namespace

bool ParticlePool::launchStars(float t) {
    bool wrote = false;
    for (int s = kFirstStarSlot; s < kFirstStarSlot + kStarCapacity; ++s) {
        float a = rand01();
        float b = rand01();
        float c = rand01();
        // Only the start time matters to a star: it sets the twinkle's phase.
        writeParticle({.start = t + kStarPhaseSpread * c,
                       .explode = t,
                       .destroy = t,
                       .offset = {(b * 600.0f - 300.0f) * 2.0f, a * 600.0f - 300.0f, kStarDepth},
                       .mode = ParticleMode::Star,
                       .colour = kPalette[kStarColour]},
                      s);
        wrote = true;
    }
    return wrote;
}

void ParticlePool::launchRocket(float t) {
    releaseExpiredRockets(t);
    float a = rand01();
    float b = rand01();
    float c = rand01();
    float x = (a * 100.0f - 50.0f) * 2.0f;
    Vec3 velocity{b * 150.0f - 75.0f, c * 80.0f + 140.0f, 0.0f};
    float flight = velocity.y / kRocketGravity;
    Particle rocket{.start = t,
                    .explode = t + flight,
                    .destroy = t + flight,
                    .offset = {x, kRocketBaseY, 0.0f},
                    .directionInitial = velocity,
                    .mode = ParticleMode::Rocket,
                    .colour = kPalette[kRocketColour]};

    // Each particle takes the lowest slot free at its own write; when the
    // range is full the slot is -1 and the particle is dropped.
    writeParticle(rocket, findFreeRocketSlot());
    for (int k = 1; k <= kTrailPoints; ++k) {
        // The trail follows the head's path a little later, never exploding.
        Particle trail = rocket;
        trail.start = t + kTrailSpacing * static_cast<float>(k);
        trail.explode = 0.0f;
        trail.destroy = trail.start + flight;
        writeParticle(trail, findFreeRocketSlot());
    }
}
