// One shell of a burst: up to `count` sparks of one mode in the lowest free
// spark slots. Grouped modes send a run of consecutive sparks along one path
// (a streak, a comet, a cluster) and give each follower its own times or
// break-up direction.
#include "fireworks/particle_pool.h"
#include "fireworks/random_draws.h"

namespace {

// What the sparks of one call share and pass on from spark to spark. The
// explode direction is deliberately not cleared when a new group starts: a
// later group's leader leaves its group along the direction of the previous
// group's last follower.
struct ShellState {
    float time = 0.0f;     // the shell's own time
    int groupPosition = 0; // 0: the next spark leads a new group
    Vec3 initial;          // the group's launch velocity
    Vec3 explode;          // velocity added from the explode time on
    float life = 0.0f;     // destroy time after the shell's time
    float explodeBase = 0.0f;
    float startOffset = 0.0f;
    float explodeOffset = 0.0f;
};

// Some recipes draw a value and then scale it by zero. The draw is still
// made so that every later spark sees the same sequence of numbers.
void spendDraw() {
    static_cast<void>(rand01());
}

// Advances the group position; true when this spark leads a new group.
bool nextInGroup(ShellState& s, int groupSize) {
    if (s.groupPosition == 0) {
        s.groupPosition = 1;
        return true;
    }
    ++s.groupPosition;
    if (s.groupPosition == groupSize)
        s.groupPosition = 0;
    return false;
}

void scatterStep(ShellState& s) {
    Vec3 direction = unitDirection();
    float speed = rand01();
    s.initial = direction * (25.0f + 5.0f * speed);
    float life = rand01();
    s.life = 6.0f - 4.0f * life;
}

void streakStep(ShellState& s) {
    if (!nextInGroup(s, 25)) {
        s.startOffset += 0.01f; // the streak's sparks leave one after another
        return;
    }
    s.initial = unitDirection() * 30.0f;
    spendDraw(); // speed
    spendDraw(); // life
    s.life = 5.0f;
    s.startOffset = 0.0f;
}

void cometStep(ShellState& s) {
    if (!nextInGroup(s, 100)) {
        s.explode = unitDirection() * 50.0f;
        spendDraw();               // speed
        s.explodeOffset += 0.012f; // shed one spark after another
        return;
    }
    s.initial = unitDirection() * 30.0f;
    spendDraw(); // speed
    spendDraw(); // life
    s.life = 5.0f;
    s.explodeBase = s.time + 1.0f;
    s.startOffset = 0.0f;
    s.explodeOffset = 0.0f;
}

// Large and small clusters differ only in size and speeds.
void clusterStep(ShellState& s, int groupSize, float speed, float breakSpeed) {
    if (!nextInGroup(s, groupSize)) {
        Vec3 direction = unitDirection();
        float spread = rand01();
        s.explodeOffset = 0.01f * spread;
        spendDraw(); // break speed
        s.explode = direction * breakSpeed;
        return;
    }
    s.initial = unitDirection() * speed;
    spendDraw(); // speed
    spendDraw(); // life
    s.life = 7.0f;
    s.explodeBase = s.time + 1.2f;
    s.startOffset = 0.0f;
    s.explodeOffset = 0.0f;
}

bool shellStep(ShellState& s, ParticleMode mode) {
    switch (mode) {
    case ParticleMode::Scatter:
        scatterStep(s);
        return true;
    case ParticleMode::Streak:
        streakStep(s);
        return true;
    case ParticleMode::Comet:
        cometStep(s);
        return true;
    case ParticleMode::Cluster:
        clusterStep(s, 200, 50.0f, 30.0f);
        return true;
    case ParticleMode::SmallCluster:
        clusterStep(s, 50, 25.0f, 10.0f);
        return true;
    default:
        return false; // stars and rockets are not shells
    }
}

} // namespace

void ParticlePool::emitShell(float t, float x, float y, float z, ParticleMode mode, Vec3 colour,
                             int count) {
    ShellState s;
    s.time = t;
    int written = 0;
    // Lowest free slots first; a full range simply makes the shell smaller.
    for (int j = 0; j < kSparkCapacity && written < count; ++j) {
        if (slotInUse[j] != 0)
            continue;
        if (!shellStep(s, mode))
            return;
        ++written;
        writeParticle({.start = t + s.startOffset,
                       .explode = s.explodeBase + s.explodeOffset,
                       .destroy = t + s.life,
                       .offset = {x, y, z},
                       .directionInitial = s.initial,
                       .directionExplode = s.explode,
                       .mode = mode,
                       .colour = colour},
                      j);
    }
}
