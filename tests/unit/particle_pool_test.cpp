/*
 * Pins ParticlePool's layout and slot bookkeeping. It covers the array sizes derived from the
 * capacity and the quad mesh, the all-zero state of a fresh pool, and where writeParticle puts
 * each field. It also checks how the release and free-slot methods treat the spark, star and
 * rocket ranges of slots. Each fixture builds a fresh pool over one quad mesh, and the write
 * helper fills a slot with fixed values so every field can be found in its array.
 */
#include "fireworks/particle_pool.h"
#include "support/quad_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

class ParticlePoolTest : public ::testing::Test {
protected:
    // Every value differs from the others, so a field written into the wrong array or component is
    // caught; only the slot and the destroy time vary between calls.
    void write(int slot, float destroy = 5.0f) {
        pool->writeParticle({.start = 1.0f,
                             .explode = 2.0f,
                             .destroy = destroy,
                             .offset = {10.0f, 20.0f, 30.0f},
                             .directionInitial = {1, 2, 3},
                             .directionExplode = {4, 5, 6},
                             .mode = ParticleMode::Comet,
                             .colour = {0.1f, 0.6f, 1.0f}},
                            slot);
    }

    // Declared before pool so the quad already exists when the pool is built from it, since
    // members are initialised in declaration order.
    FlatMesh quad = makeQuad();
    std::unique_ptr<ParticlePool> pool = std::make_unique<ParticlePool>(quad);
};

TEST_F(ParticlePoolTest, SizesFollowTheMeshAndTheCapacities) {
    // Each slot has four vertices and six indices: 20200 × 4 = 80800 vertices and 20200 × 6 =
    // 121200 indices. Every float and index takes four bytes: 80800 × 3 × 4 = 969600, 80800 × 2 ×
    // 4 = 646400, 80800 × 4 × 4 = 1292800 and 121200 × 4 = 484800.
    EXPECT_EQ(kParticleCapacity, 20200);
    EXPECT_EQ(pool->vertexCapacity, 80800);
    EXPECT_EQ(pool->indexCount(), 121200);
    EXPECT_EQ(pool->vec3Bytes(), 969600);
    EXPECT_EQ(pool->vec2Bytes(), 646400);
    EXPECT_EQ(pool->vec4Bytes(), 1292800);
    EXPECT_EQ(pool->indexBytes(), 484800);
    EXPECT_EQ(pool->position.size() * 4, 969600u);
    EXPECT_EQ(pool->mode_color.size() * 4, 1292800u);
}

// The per-vertex arrays, which the draw reads for every slot.
ZeroedVector<float> ParticlePool::*const kVertexArrays[] = {
    &ParticlePool::position,           &ParticlePool::position_tex,
    &ParticlePool::position_normal,    &ParticlePool::position_tangent,
    &ParticlePool::position_bitangent, &ParticlePool::direction_initial,
    &ParticlePool::direction_explode,  &ParticlePool::time_start_explode_destroy,
    &ParticlePool::mode_color};

// Never-written slots are drawn too, and must show nothing: every index names
// vertex 0 and every value is 0 (so the destroy time is long past). Also in a
// pool made where dirty ones were freed, whose memory the allocator may hand
// out again.
TEST_F(ParticlePoolTest, ANewPoolIsFreeAndAllZeroEvenWhereDirtyPoolsWere) {
    // Each round checks that the new pool is empty and zeroed, then dirties every array and
    // replaces the pool. The next round's pool is thus made right after a dirty one was freed.
    for (int round = 0; round < 3; ++round) {
        for (int s = 0; s < kParticleCapacity; ++s)
            ASSERT_EQ(pool->slotInUse[s], 0);
        // With nothing in use, the lowest rocket slot is the free one.
        EXPECT_EQ(pool->findFreeRocketSlot(), kFirstRocketSlot);
        for (std::size_t a = 0; a < std::size(kVertexArrays); ++a) {
            // The pointer to member picks one of the nine arrays out of the pool.
            auto& values = pool.get()->*kVertexArrays[a];
            EXPECT_EQ(std::count(values.begin(), values.end(), 0.0f), std::ssize(values))
                << "round " << round << ", array " << a;
        }
        auto& indices = pool->indices;
        EXPECT_EQ(std::count(indices.begin(), indices.end(), 0u), std::ssize(indices))
            << "round " << round;

        for (auto array : kVertexArrays) {
            auto& values = pool.get()->*array;
            std::fill(values.begin(), values.end(), 1.5f);
        }
        std::fill(indices.begin(), indices.end(), 9u);
        pool.reset();
        pool = std::make_unique<ParticlePool>(quad);
    }
}

class WriteAtSlot : public ParticlePoolTest, public ::testing::WithParamInterface<int> {};

TEST_P(WriteAtSlot, CopiesTheShiftedQuadAndItsIndices) {
    int s = GetParam();
    write(s);
    EXPECT_EQ(pool->slotInUse[s], 1);
    for (int j = 0; j < 4; ++j) {
        int g = s * 4 + j;
        // Vertex g is slot s's j-th quad vertex; its position is the quad's shifted by the offset
        // (10, 20, 30).
        EXPECT_EQ(pool->position[g * 3], quad.positions[j * 3] + 10.0f);
        EXPECT_EQ(pool->position[g * 3 + 1], quad.positions[j * 3 + 1] + 20.0f);
        EXPECT_EQ(pool->position[g * 3 + 2], quad.positions[j * 3 + 2] + 30.0f);
        EXPECT_EQ(pool->position_tex[g * 2], quad.texcoords[j * 2]);
        EXPECT_EQ(pool->position_tex[g * 2 + 1], quad.texcoords[j * 2 + 1]);
        EXPECT_EQ(pool->position_normal[g * 3 + 2], -1.0f);
        EXPECT_EQ(pool->position_tangent[g * 3], 1.0f);
        EXPECT_EQ(pool->position_bitangent[g * 3 + 1], 1.0f);
        // Every field in its own place: each value is written only once.
        EXPECT_EQ(pool->direction_initial[g * 3], 1.0f);
        EXPECT_EQ(pool->direction_initial[g * 3 + 1], 2.0f);
        EXPECT_EQ(pool->direction_initial[g * 3 + 2], 3.0f);
        EXPECT_EQ(pool->direction_explode[g * 3], 4.0f);
        EXPECT_EQ(pool->direction_explode[g * 3 + 1], 5.0f);
        EXPECT_EQ(pool->direction_explode[g * 3 + 2], 6.0f);
        EXPECT_EQ(pool->time_start_explode_destroy[g * 3], 1.0f);
        EXPECT_EQ(pool->time_start_explode_destroy[g * 3 + 1], 2.0f);
        EXPECT_EQ(pool->time_start_explode_destroy[g * 3 + 2], 5.0f);
        // The mode is stored as a float in the first component, 3 for Comet, ahead of the colour's
        // three.
        EXPECT_EQ(pool->mode_color[g * 4], 3.0f);
        EXPECT_EQ(pool->mode_color[g * 4 + 1], 0.1f);
        EXPECT_EQ(pool->mode_color[g * 4 + 2], 0.6f);
        EXPECT_EQ(pool->mode_color[g * 4 + 3], 1.0f);
    }
    for (int k = 0; k < 6; ++k) {
        // The quad's indices offset by the slot's first vertex: slot 5 with quad index 0 gives 5 ×
        // 4 + 0 = 20.
        EXPECT_EQ(pool->indices[s * 6 + k], static_cast<std::uint32_t>(s * 4) + quad.indices[k]);
    }
}

// Both ends of the pool, 19999, and the first slot of the star and rocket ranges.
INSTANTIATE_TEST_SUITE_P(Slots, WriteAtSlot,
                         ::testing::Values(0, 1, 19999, kFirstStarSlot, kFirstRocketSlot,
                                           kParticleCapacity - 1));

TEST_F(ParticlePoolTest, ANegativeSlotWritesNothing) {
    // A full copy of the pool taken before the write, to compare against afterwards.
    auto before = *pool;
    write(-1);
    EXPECT_EQ(pool->slotInUse, before.slotInUse);
    EXPECT_EQ(pool->position, before.position);
    EXPECT_EQ(pool->indices, before.indices);
    EXPECT_EQ(pool->time_start_explode_destroy, before.time_start_explode_destroy);
}

TEST_F(ParticlePoolTest, ReleaseFreesAtTheDestroyTimeItselfAndStaysInItsRange) {
    write(5, 5.0f);
    write(6, 5.5f);
    write(kFirstStarSlot, 1.0f);
    write(kFirstRocketSlot, 1.0f);
    // Frees only sparks due at or before 5.0: slot 5 expires exactly at its destroy time, while
    // slot 6 at 5.5 stays.
    pool->releaseExpiredSparks(5.0f);
    EXPECT_EQ(pool->slotInUse[5], 0);              // equal times count as expired
    EXPECT_EQ(pool->slotInUse[6], 1);              // not yet
    EXPECT_EQ(pool->slotInUse[kFirstStarSlot], 1); // stars are never freed
    EXPECT_EQ(pool->slotInUse[kFirstRocketSlot], 1);
    // Rocket release frees the rocket slot, expired since 1.0, and still leaves the star alone.
    pool->releaseExpiredRockets(5.0f);
    EXPECT_EQ(pool->slotInUse[kFirstRocketSlot], 0);
    EXPECT_EQ(pool->slotInUse[kFirstStarSlot], 1);
    // A freed slot keeps its data until it is written again.
    EXPECT_EQ(pool->destroyTime(5), 5.0f);
    // 20 = 5 × 4 + 0, the index that the write at slot 5 left behind.
    EXPECT_EQ(pool->indices[5 * 6], 20u);
}

TEST_F(ParticlePoolTest, FreeRocketSlotIsTheLowestAndMinusOneWhenFull) {
    // Fills every rocket slot in turn; each search must return the next slot up, showing the
    // lowest free slot is chosen.
    for (int s = kFirstRocketSlot; s < kParticleCapacity; ++s) {
        EXPECT_EQ(pool->findFreeRocketSlot(), s);
        write(pool->findFreeRocketSlot(), 3.0f);
    }
    // -1 means every rocket slot is taken.
    EXPECT_EQ(pool->findFreeRocketSlot(), -1);
    // Releasing at time 3.0 over a range starting at kFirstRocketSlot + 7 frees that slot, which
    // becomes the lowest free one.
    pool->releaseExpired(3.0f, kFirstRocketSlot + 7, kFirstRocketSlot + 8);
    EXPECT_EQ(pool->findFreeRocketSlot(), kFirstRocketSlot + 7);
}

} // namespace
