// The per-frame check for rocket heads whose flight is over.
#include "fireworks/particle_pool.h"

bool ParticlePool::update(float t) {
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
