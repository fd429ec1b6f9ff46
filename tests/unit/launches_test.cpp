// The star field and the rocket launch, checked against a replay of the
// generator's draws.
#include "fireworks/palette.h"
#include "fireworks/particle_pool.h"

#include "fireworks_support.h"

#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using namespace fireworks_test;

constexpr ParticleMode kRocket = ParticleMode::Rocket;

// Each test gets a fresh pool over a quad mesh; occupyRocketSlot lets a test fill rocket slots
// before it launches.
class LaunchTest : public ::testing::Test {
protected:
    // A rocket that stays in the air until `destroy`.
    void occupyRocketSlot(int slot, float destroy) {
        // The rocket starts at y -300 and rises at 150. Its explode and destroy times are both
        // `destroy`, so the slot stays busy until that time.
        pool->writeParticle({.start = 0.0f,
                             .explode = destroy,
                             .destroy = destroy,
                             .offset = {0.0f, -300.0f, 0.0f},
                             .directionInitial = {0, 150, 0},
                             .mode = kRocket,
                             .colour = kPalette[5]},
                            slot);
    }

    FlatMesh quad = makeQuad();
    std::unique_ptr<ParticlePool> pool = std::make_unique<ParticlePool>(quad);
};

TEST_F(LaunchTest, StarsFillTheirRangeOnTheFarPlane) {
    const float t = 1.5f;
    // The launch runs from a known seed, and the rand() taken after it lets expectDrawsMade
    // compare against a replay from the same seed.
    std::srand(42);
    EXPECT_TRUE(pool->launchStars(t));
    int after = std::rand();

    std::srand(42);
    // The replay takes three draws for each star, in the order a (y), b (x), c (start delay).
    for (int s = kFirstStarSlot; s < kFirstStarSlot + kStarCapacity; ++s) {
        float a = draw01();
        float b = draw01();
        float c = draw01();
        StoredParticle p = readParticle(*pool, s);
        ASSERT_EQ(pool->slotInUse[s], 1) << s;
        // x covers twice the range and is shifted by 1: b = 0 gives (0*600-300)*2-1 = -601, and b
        // near 1 gives 599, the bounds checked below. y runs from -301 to 299, and every star sits
        // at z -300.
        expectVec3Near(p.position, {(b * 600 - 300) * 2 - 1, a * 600 - 300 - 1, -300}, "offset");
        // Stars appear spread over the ten seconds after t; c = 0.5 with t 1.5 gives 6.5.
        EXPECT_FLOAT_EQ(p.start, t + 10 * c);
        EXPECT_EQ(p.explodeTime, t);
        EXPECT_EQ(p.destroy, t);
        EXPECT_EQ(p.mode, 6.0f);
        expectVec3Near(p.colour, {0.6f, 0.6f, 1.0f}, "star colour");
        expectVec3Zero(p.initial, "stars stand still");
        expectVec3Zero(p.explode, "stars stand still");
        EXPECT_GE(p.position.x, -601.0f);
        EXPECT_LE(p.position.x, 599.0f);
    }
    expectDrawsMade(42, 3 * kStarCapacity, after);
    // A star launch touches neither sparks nor rocket slots.
    EXPECT_EQ(sparksInUse(*pool), 0);
    EXPECT_EQ(pool->findFreeRocketSlot(), kFirstRocketSlot);
}

// Advances the generator from `seed` to the first place where the third of
// the next three draws takes `value` from rand() % 10000, the draw that sets
// a rocket's speed. Returns how many draws were skipped.
int skipToRocketSpeedDraw(unsigned seed, int value) {
    // Buffers a million draws from the seed and finds the first i whose value at i+2 matches. It
    // then reseeds and skips i draws, so the launch's own three draws begin at i.
    std::srand(seed);
    std::vector<int> values;
    for (int i = 0; i < 1000000; ++i)
        values.push_back(std::rand());
    for (int i = 0; i + 2 < static_cast<int>(values.size()); ++i) {
        if (values[i + 2] % 10000 == value) {
            std::srand(seed);
            skipDraws(i);
            return i;
        }
    }
    // If no match exists in the buffer, the test fails and nothing is skipped.
    ADD_FAILURE() << "no suitable draw";
    return 0;
}

// The draw 0 gives a rocket the lowest speed, 140.
int skipToSlowestRocket(unsigned seed) {
    return skipToRocketSpeedDraw(seed, 0);
}

TEST_F(LaunchTest, ARocketAtTheLowestSpeedFliesTwoPointEightSeconds) {
    const float t = 5.0f;
    int skipped = skipToSlowestRocket(7);
    pool->launchRocket(t);
    int after = std::rand();

    // In the replay the launch draws a (x), then b (sideways speed), then the speed draw.
    std::srand(7);
    skipDraws(skipped);
    float a = draw01();
    float b = draw01();
    // Shows that the skip landed: the third draw must read 0, the slowest speed.
    ASSERT_EQ(draw01(), 0.0f);
    // The rocket starts at y -301 with x from (0*100-50)*2-1 = -101 up to 99. Sideways speed runs
    // from -75 to 75, and upward speed is 140.
    Vec3 expectedPosition{(a * 100 - 50) * 2 - 1, -301, 0};
    Vec3 expectedVelocity{b * 150 - 75, 140, 0};

    StoredParticle head = readParticle(*pool, kFirstRocketSlot);
    EXPECT_EQ(head.start, t);
    // Flight time is speed / 50, here 140 / 50 = 2.8 s, so for t 5 the head bursts and vanishes at
    // 7.8.
    EXPECT_FLOAT_EQ(head.explodeTime, t + 2.8f);
    EXPECT_FLOAT_EQ(head.destroy, t + 2.8f);
    // The head and four trail points take five slots, so the next free rocket slot is the fifth
    // after the first.
    for (int k = 0; k <= 4; ++k) {
        StoredParticle p = readParticle(*pool, kFirstRocketSlot + k);
        EXPECT_EQ(pool->slotInUse[kFirstRocketSlot + k], 1);
        expectVec3Near(p.position, expectedPosition, "launch point");
        expectVec3Near(p.initial, expectedVelocity, "velocity");
        expectVec3Zero(p.explode, "rockets have no explode drift");
        EXPECT_EQ(p.mode, 7.0f);
        expectVec3Near(p.colour, {1, 1, 1}, "white");
        // Each trail point lags the head by 0.01 s per step at both ends; k = 3 starts at 5.03 and
        // ends at 7.83.
        if (k > 0) {
            EXPECT_FLOAT_EQ(p.start, t + 0.01f * k) << "trail point " << k;
            EXPECT_EQ(p.explodeTime, 0.0f) << "a trail point never bursts";
            EXPECT_FLOAT_EQ(p.destroy, t + 2.8f + 0.01f * k) << "trail point " << k;
        }
    }
    EXPECT_EQ(pool->findFreeRocketSlot(), kFirstRocketSlot + 5);
    // The launch used the skipped draws plus exactly three.
    expectDrawsMade(7, skipped + 3, after);
}

// Speeds and flight times written out for draws across the range: the
// speed is 80 times the draw above 140, and the flight lasts a fiftieth of
// it.
struct SpeedCase {
    const char* name;
    int draw; // rand() % 10000
    // speed = 140 + 80 * draw / 10000 and flight = speed / 50. Draw 2500 gives 160 and 3.2, and
    // draw 9999 gives 219.992 and 4.39984.
    float speed, flight;
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << c.name;
}

// Builds on the launch fixture, so each speed case gets its own fresh pool.
class RocketSpeed : public LaunchTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(RocketSpeed, RisesEightyTimesTheDrawFasterThanTheSlowest) {
    const SpeedCase& c = GetParam();
    const float t = 5.0f;
    skipToRocketSpeedDraw(13, c.draw);
    pool->launchRocket(t);
    for (int k = 0; k <= 4; ++k) {
        StoredParticle p = readParticle(*pool, kFirstRocketSlot + k);
        EXPECT_FLOAT_EQ(p.initial.y, c.speed) << "particle " << k;
        // Head and trail points all carry the same upward speed; only the destroy time moves on by
        // 0.01 s per trail step.
        EXPECT_FLOAT_EQ(p.destroy, t + 0.01f * k + c.flight) << "particle " << k;
    }
    EXPECT_FLOAT_EQ(readParticle(*pool, kFirstRocketSlot).explodeTime, t + c.flight);
}

INSTANTIATE_TEST_SUITE_P(Draws, RocketSpeed,
                         ::testing::Values(SpeedCase{"Quarter", 2500, 160.0f, 3.2f},
                                           SpeedCase{"Half", 5000, 180.0f, 3.6f},
                                           SpeedCase{"Highest", 9999, 219.992f, 4.39984f}));

TEST_F(LaunchTest, WithTwoFreeSlotsOnlyTheHeadAndFirstTrailPointAreWritten) {
    // Fills every rocket slot except the last two, each busy until 100.
    for (int s = kFirstRocketSlot; s < kParticleCapacity - 2; ++s)
        occupyRocketSlot(s, 100.0f);
    std::srand(3);
    pool->launchRocket(5.0f);
    int after = std::rand();

    // The head lands in the first free slot and the first trail point in the last one; the other
    // three trail points have no room.
    StoredParticle head = readParticle(*pool, kParticleCapacity - 2);
    StoredParticle trail = readParticle(*pool, kParticleCapacity - 1);
    EXPECT_EQ(head.start, 5.0f);
    EXPECT_GT(head.explodeTime, 5.0f);
    EXPECT_FLOAT_EQ(trail.start, 5.01f);
    EXPECT_EQ(trail.explodeTime, 0.0f);
    EXPECT_EQ(pool->findFreeRocketSlot(), -1);
    // The busy rockets are untouched.
    EXPECT_EQ(readParticle(*pool, kFirstRocketSlot).destroy, 100.0f);
    // A launch cut short still makes all three draws.
    expectDrawsMade(3, 3, after);
}

TEST_F(LaunchTest, ALaunchFirstFreesRocketsWhoseFlightIsOver) {
    for (int s = kFirstRocketSlot; s < kParticleCapacity; ++s)
        occupyRocketSlot(s, 100.0f);
    // All rocket slots are busy until 100 except this one, which ends at 5.0, the launch time
    // itself, so a destroy time equal to now counts as over.
    occupyRocketSlot(kFirstRocketSlot + 9, 5.0f); // over exactly now
    pool->launchRocket(5.0f);

    // The freed slot takes the head. No other slot is free, so the trail has nowhere to go and the
    // pool is full again.
    StoredParticle head = readParticle(*pool, kFirstRocketSlot + 9);
    EXPECT_EQ(head.start, 5.0f);
    EXPECT_GT(head.destroy, 5.0f);
    EXPECT_EQ(pool->findFreeRocketSlot(), -1);
}

} // namespace
