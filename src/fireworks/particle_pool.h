// Every particle that can ever be on screen, stored as copies of the quad
// mesh in fixed slots of flat per-vertex arrays that go to GL unchanged.
// The GPU moves and fades each particle from the times, directions, mode and
// colour written here once, at launch.
#pragma once

#include "fireworks/vec3.h"
#include "fireworks/zeroed_vector.h"
#include "mesh/flat_mesh.h"

#include <cstdint>
#include <vector>

inline constexpr int kSparkCapacity = 20000;
inline constexpr int kRocketCapacity = 50;
inline constexpr int kStarCapacity = 150;
inline constexpr int kParticleCapacity = kSparkCapacity + kRocketCapacity + kStarCapacity;
// Slot ranges: sparks, then stars, then rockets.
inline constexpr int kFirstStarSlot = kSparkCapacity;
inline constexpr int kFirstRocketSlot = kSparkCapacity + kStarCapacity;

enum class ParticleMode : int {
    Scatter = 1,
    Streak = 2,
    Comet = 3,
    Cluster = 4,
    SmallCluster = 5,
    Star = 6,
    Rocket = 7,
};

// One particle as it is written into a slot: everything the GPU needs to
// move, fade and colour it from then on.
struct Particle {
    float start = 0.0f;      // shows and starts moving
    float explode = 0.0f;    // from then on also drifts along directionExplode
    float destroy = 0.0f;    // hidden, and its slot free again
    Vec3 offset{};           // where the mesh sits at the start
    Vec3 directionInitial{}; // velocity from the start
    Vec3 directionExplode{}; // velocity added from the explode time
    ParticleMode mode = ParticleMode::Scatter;
    Vec3 colour{};
};

class ParticlePool {
public:
    // particle_pool.cpp: storage and slots.
    // Borrows `mesh`, which must outlive the pool. All storage is allocated
    // here, all zero, so slots never written draw nothing. The per-vertex
    // arrays and the indices (9.2 MB) are zero pages that nothing writes
    // until a particle lands in them.
    explicit ParticlePool(const FlatMesh& mesh);

    // Writes one particle into `slot`; a negative slot writes nothing.
    void writeParticle(const Particle& particle, int slot);
    // Frees every used slot in [first, end) whose destroy time is not later
    // than `time`.
    void releaseExpired(float time, int first, int end);
    void releaseExpiredSparks(float time);
    void releaseExpiredRockets(float time);
    // The lowest free rocket slot, or -1 when all are in use.
    int findFreeRocketSlot() const;

    // launches.cpp: the star field and the rockets (written once per event,
    // never per frame).
    bool launchStars(float t);
    void launchRocket(float t);
    // bursts.cpp: every rocket head whose flight is over at `t` bursts;
    // true when the arrays changed.
    bool burstFinishedRockets(float t);
    void burstAtRocket(float t, int slot);
    void burst(float t, float x, float y, float z);
    // shells.cpp: one shell's sparks in the lowest free spark slots.
    void emitShell(float t, float x, float y, float z, ParticleMode mode, Vec3 colour, int count);

    int vec3Bytes() const { return vertexCapacity * 3 * 4; }
    int vec2Bytes() const { return vertexCapacity * 2 * 4; }
    int vec4Bytes() const { return vertexCapacity * 4 * 4; }
    int indexBytes() const { return indexCapacity * 4; }
    int indexCount() const { return indexCapacity; }

    // The times of a slot's particle (all its vertices carry the same).
    float startTime(int slot) const { return time_start_explode_destroy[slot * meshVertices * 3]; }
    float explodeTime(int slot) const {
        return time_start_explode_destroy[slot * meshVertices * 3 + 1];
    }
    float destroyTime(int slot) const {
        return time_start_explode_destroy[slot * meshVertices * 3 + 2];
    }

    std::vector<std::int32_t> slotInUse; // 1 while a particle lives in the slot
    ZeroedVector<float> position;
    ZeroedVector<float> position_tex;
    ZeroedVector<float> position_normal;
    ZeroedVector<float> position_tangent;
    ZeroedVector<float> position_bitangent;
    ZeroedVector<std::uint32_t> indices;
    ZeroedVector<float> direction_initial;
    ZeroedVector<float> direction_explode;
    ZeroedVector<float> time_start_explode_destroy;
    ZeroedVector<float> mode_color;
    const FlatMesh& mesh;
    int meshVertices;   // vertices per particle
    int vertexCapacity; // all slots
    int meshIndices;    // indices per particle
    int indexCapacity;  // all slots
};
