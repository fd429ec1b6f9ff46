// How each shell mode groups its sparks and which directions and times it
// gives them, replayed draw by draw.
#include "fireworks/palette.h"
#include "fireworks/particle_pool.h"

#include "fireworks_support.h"

#include <cstdlib>
#include <memory>
#include <ostream>

namespace {

using namespace fireworks_test;

constexpr float kT = 20.0f; // the shell's time
constexpr unsigned kSeed = 1234;

class ShellTest : public ::testing::Test {
protected:
    // Seeds rand, lets emitShell consume draws, then records the next value and reseeds. Each test
    // can then replay the same sequence through drawDirection and draw01 in order, and
    // expectDrawsMade can confirm how many draws the shell used.
    void emit(ParticleMode mode, int count) {
        std::srand(kSeed);
        pool->emitShell(kT, 1.0f, 2.0f, 3.0f, mode, kPalette[2], count);
        after = std::rand();
        std::srand(kSeed); // for the replay
    }

    StoredParticle spark(int slot) const { return readParticle(*pool, slot); }

    int after = 0; // the generator's next value after the shell
    FlatMesh quad = makeQuad();
    std::unique_ptr<ParticlePool> pool = std::make_unique<ParticlePool>(quad);
};

// Each spark takes five draws: a direction, which the 40 * 5 total implies is three, then a speed
// and a life. A draw01 of 0.5 gives speed 27.5 and a destroy time of kT + 4.
TEST_F(ShellTest, ScatterSparksEachGetTheirOwnSpeedAndLife) {
    emit(ParticleMode::Scatter, 40);
    for (int j = 0; j < 40; ++j) {
        Vec3 d = drawDirection();
        float speed = draw01();
        float life = draw01();
        StoredParticle p = spark(j);
        expectVec3Near(p.initial, d * (25 + 5 * speed), "velocity");
        expectVec3Zero(p.explode, "a scattered spark never breaks");
        EXPECT_EQ(p.start, kT);
        EXPECT_EQ(p.explodeTime, 0.0f);
        EXPECT_FLOAT_EQ(p.destroy, kT + 6 - 4 * life);
        expectVec3Near(p.position, {0, 1, 3}, "all leave the centre");
    }
    expectDrawsMade(kSeed, 40 * 5, after);
}

// Groups of 25 share one leader. Only the leader draws: a direction scaled by 30 plus two unused
// draws. Followers copy its velocity and start 0.01 later per place. 60 sparks give leaders at 0,
// 25 and 50, so 15 draws in all.
TEST_F(ShellTest, StreakGroupsShareAPathAndLeaveOneHundredthApart) {
    emit(ParticleMode::Streak, 60); // two streaks and the start of a third
    for (int j = 0; j < 60; ++j) {
        int i = j % 25;
        Vec3 d{};
        if (i == 0) {
            d = drawDirection() * 30.0f;
            skipDraws(2);
        } else {
            d = spark(j - i).initial;
        }
        StoredParticle p = spark(j);
        expectVec3Near(p.initial, d, "the leader's path");
        expectVec3Zero(p.explode, "streaks never break");
        EXPECT_NEAR(p.start, kT + 0.01f * i, 1e-5f) << j;
        EXPECT_EQ(p.explodeTime, 0.0f);
        EXPECT_EQ(p.destroy, kT + 5);
    }
    expectDrawsMade(kSeed, 3 * 5, after);
}

// Groups of 100 share one leader. The leader takes five draws. Each follower takes four: a shed
// direction scaled by 50 and one unused draw. That makes 2 * (5 + 99 * 4) draws. Explode times
// step by 0.012 from kT + 1, reaching kT + 2.188 at place 99.
TEST_F(ShellTest, CometsShedTheirFollowersAndPassTheLastDirectionOn) {
    emit(ParticleMode::Comet, 200);
    Vec3 lastFollower{};
    for (int j = 0; j < 200; ++j) {
        int i = j % 100;
        StoredParticle p = spark(j);
        EXPECT_EQ(p.start, kT);
        EXPECT_EQ(p.destroy, kT + 5);
        EXPECT_NEAR(p.explodeTime, kT + 1 + 0.012f * i, 1e-4f) << j;
        if (i == 0) {
            expectVec3Near(p.initial, drawDirection() * 30.0f, "comet path");
            skipDraws(2);
            // The first comet's head stays on its path; the second leaves
            // along the first comet's last shed direction.
            expectVec3Near(p.explode, lastFollower, "leader's explode direction");
        } else {
            expectVec3Near(p.initial, spark(j - i).initial, "follows its leader");
            lastFollower = drawDirection() * 50.0f;
            skipDraws(1);
            expectVec3Near(p.explode, lastFollower, "shed direction");
        }
    }
    EXPECT_FLOAT_EQ(spark(100).explodeTime, kT + 1);
    EXPECT_FLOAT_EQ(spark(199).explodeTime, kT + 1 + 0.012f * 99);
    expectDrawsMade(kSeed, 2 * (5 + 99 * 4), after);
}

struct ClusterCase {
    const char* name;
    ParticleMode mode;
    int groupSize;
    float speed, breakSpeed;
};

void PrintTo(const ClusterCase& c, std::ostream* out) {
    *out << c.name;
}

class ClusterShell : public ShellTest, public ::testing::WithParamInterface<ClusterCase> {};

// Every spark takes five draws, leader or follower. The leader breaks at exactly kT + 1.2. A
// follower breaks up to 0.01 later, by its spread draw, along its own direction scaled by
// breakSpeed.
TEST_P(ClusterShell, GroupsFlyTogetherThenBreakWithinOneHundredth) {
    const ClusterCase& c = GetParam();
    int count = 2 * c.groupSize;
    emit(c.mode, count);
    Vec3 lastFollower{};
    for (int j = 0; j < count; ++j) {
        int i = j % c.groupSize;
        StoredParticle p = spark(j);
        EXPECT_EQ(p.start, kT);
        EXPECT_EQ(p.destroy, kT + 7);
        if (i == 0) {
            expectVec3Near(p.initial, drawDirection() * c.speed, "cluster path");
            skipDraws(2);
            EXPECT_FLOAT_EQ(p.explodeTime, kT + 1.2f) << j;
            expectVec3Near(p.explode, lastFollower, "leader's explode direction");
        } else {
            expectVec3Near(p.initial, spark(j - i).initial, "flies with its leader");
            Vec3 d = drawDirection();
            float spread = draw01();
            skipDraws(1);
            lastFollower = d * c.breakSpeed;
            EXPECT_FLOAT_EQ(p.explodeTime, kT + 1.2f + 0.01f * spread) << j;
            expectVec3Near(p.explode, lastFollower, "break direction");
        }
    }
    expectDrawsMade(kSeed, count * 5, after);
}

// Cluster groups 200 sparks flying at 50 and breaking at 30. SmallCluster groups 50 flying at 25
// and breaking at 10. Each case emits two groups.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ClusterShell,
    ::testing::Values(ClusterCase{"Cluster", ParticleMode::Cluster, 200, 50, 30},
                      ClusterCase{"SmallCluster", ParticleMode::SmallCluster, 50, 25, 10}));

} // namespace
