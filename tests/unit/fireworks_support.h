// Shared by the fireworks tests: a hand-built quad, a reader for one
// particle's values, and replays of the generator's draws written
// independently of the program's own, so a test can say which numbers the
// program must have drawn, in which order.
#pragma once

#include "fireworks/particle_pool.h"
#include "support/quad_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace fireworks_test {

using ::makeQuad;

inline constexpr Vec3 kCorner{-1.0f, -1.0f, 0.0f}; // vertex 0 of the quad

// One particle as its first vertex holds it.
struct StoredParticle {
    Vec3 position, initial, explode;
    float start, explodeTime, destroy;
    float mode;
    Vec3 colour;
};

inline StoredParticle readParticle(const ParticlePool& pool, int slot) {
    std::size_t g = static_cast<std::size_t>(slot) * 4;
    auto v3 = [&](const ZeroedVector<float>& a) {
        return Vec3{a[g * 3], a[g * 3 + 1], a[g * 3 + 2]};
    };
    const float* t = &pool.time_start_explode_destroy[g * 3];
    const float* mc = &pool.mode_color[g * 4];
    return {v3(pool.position),
            v3(pool.direction_initial),
            v3(pool.direction_explode),
            t[0],
            t[1],
            t[2],
            mc[0],
            {mc[1], mc[2], mc[3]}};
}

// Replays of the program's draws, one rand() each.
inline float draw01() {
    return static_cast<float>(std::rand() % 10000) / 10000.0f;
}

inline Vec3 drawDirection() {
    float a = draw01();
    float b = draw01();
    float c = draw01();
    float x = a - 0.5f, y = b - 0.5f, z = (c - 0.5f) * 0.5f;
    float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

inline void skipDraws(int n) {
    for (int i = 0; i < n; ++i)
        std::rand();
}

// Checks that an operation made exactly `draws` draws since srand(seed),
// used or not; `nextAfter` is the generator's next value, taken right after
// the operation.
inline void expectDrawsMade(unsigned seed, long draws, int nextAfter) {
    std::srand(seed);
    for (long i = 0; i < draws; ++i)
        std::rand();
    EXPECT_EQ(nextAfter, std::rand()) << "the operation did not make exactly " << draws << " draws";
}

inline void expectVec3Near(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
    EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    EXPECT_FLOAT_EQ(actual.z, expected.z) << what;
}

inline void expectVec3Zero(Vec3 v, const char* what) {
    EXPECT_EQ(v.x, 0.0f) << what;
    EXPECT_EQ(v.y, 0.0f) << what;
    EXPECT_EQ(v.z, 0.0f) << what;
}

inline int sparksInUse(const ParticlePool& pool) {
    int n = 0;
    for (int s = 0; s < kSparkCapacity; ++s)
        n += pool.slotInUse[s];
    return n;
}

} // namespace fireworks_test
