// Bursts: the colour and type draws, each type's shells in order, and the
// spark range filling up.
#include "fireworks/palette.h"
#include "fireworks/particle_motion.h"
#include "fireworks/particle_pool.h"
#include "platform/resources.h"
#include "resource_ids.h"

#include "fireworks_support.h"

#include <charconv>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace fireworks_test;

constexpr ParticleMode kScatter = ParticleMode::Scatter;
constexpr ParticleMode kStreak = ParticleMode::Streak;
constexpr ParticleMode kComet = ParticleMode::Comet;
constexpr ParticleMode kCluster = ParticleMode::Cluster;
constexpr ParticleMode kSmallCluster = ParticleMode::SmallCluster;

// The ten colours a burst draws from, written out here rather than read
// from the program's table, so that a changed entry shows.
constexpr Vec3 kBurstColours[10] = {
    {1.0f, 0.1f, 0.1f}, {1.0f, 0.6f, 0.6f}, {0.6f, 1.0f, 0.6f}, {0.1f, 1.0f, 0.1f},
    {0.1f, 0.1f, 1.0f}, {1.0f, 1.0f, 1.0f}, {0.6f, 0.6f, 1.0f}, {1.0f, 1.0f, 0.1f},
    {0.1f, 1.0f, 1.0f}, {1.0f, 0.1f, 1.0f},
};

// A shell as a burst must emit it; `colour` is which of the five drawn
// colours it takes.
struct Shell {
    float timeOffset, offsetX, offsetY;
    ParticleMode mode;
    int colour;
    int count;
};

struct BurstCase {
    int type;
    std::vector<Shell> shells;
};

void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

// Draws one shell makes: unused draws count too.
long drawsOf(const Shell& s) {
    switch (s.mode) {
    case ParticleMode::Streak:
        return 5L * (s.count / 25);
    case ParticleMode::Comet:
        return (5L + 99 * 4) * (s.count / 100);
    default:
        return 5L * s.count;
    }
}

// The first seed whose burst draws the given type.
unsigned seedForType(int type) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        skipDraws(5);
        if (std::rand() % 12 + 1 == type)
            return seed;
    }
}

class BurstType : public ::testing::TestWithParam<BurstCase> {
protected:
    FlatMesh quad = makeQuad();
    std::unique_ptr<ParticlePool> pool = std::make_unique<ParticlePool>(quad);
};

TEST_P(BurstType, EmitsItsShellsInOrderIntoTheLowestSlots) {
    const BurstCase& c = GetParam();
    const float t = 10.0f, x = 5.0f, y = 60.0f, z = 2.0f;
    unsigned seed = seedForType(c.type);
    std::srand(seed);
    pool->burst(t, x, y, z);
    int after = std::rand();

    std::srand(seed);
    int colours[5];
    for (int& i : colours)
        i = std::rand() % 10;
    long draws = 6;
    int slot = 0;
    for (std::size_t n = 0; n < c.shells.size(); ++n) {
        const Shell& s = c.shells[n];
        SCOPED_TRACE(::testing::Message() << "shell " << n);
        Vec3 colour = kBurstColours[colours[s.colour]];
        for (int j = slot; j < slot + s.count; ++j) {
            StoredParticle p = readParticle(*pool, j);
            ASSERT_EQ(pool->slotInUse[j], 1) << j;
            ASSERT_EQ(p.mode, static_cast<float>(s.mode)) << j;
            ASSERT_EQ(p.colour.x, colour.x) << j;
            ASSERT_EQ(p.colour.y, colour.y) << j;
            ASSERT_EQ(p.colour.z, colour.z) << j;
            ASSERT_FLOAT_EQ(p.position.x, x + s.offsetX - 1) << j;
            ASSERT_FLOAT_EQ(p.position.y, y + s.offsetY - 1) << j;
            ASSERT_FLOAT_EQ(p.position.z, z) << j;
        }
        // Every shell starts its first spark at its own time.
        EXPECT_FLOAT_EQ(readParticle(*pool, slot).start, t + s.timeOffset);
        slot += s.count;
        draws += drawsOf(s);
    }
    EXPECT_EQ(pool->slotInUse[slot], 0) << "more sparks than the shells hold";
    EXPECT_EQ(sparksInUse(*pool), slot);
    expectDrawsMade(seed, draws, after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(AllTwelve, BurstType, ::testing::Values(
    BurstCase{1, {{0, 0, 0, kScatter, 0, 500}}},
    BurstCase{2, {{0, 0, 0, kScatter, 0, 700}, {0.5f, 0, 0, kScatter, 1, 300}}},
    BurstCase{3, {{0, -30, 0, kScatter, 0, 1000}, {0, 0, -30, kScatter, 1, 1000},
                  {0, 30, 0, kScatter, 2, 1000}}},
    BurstCase{4, {{0, 0, 0, kScatter, 0, 500}, {0.5f, 0, 0, kStreak, 1, 5000},
                  {1.0f, 0, 0, kScatter, 2, 500}}},
    BurstCase{5, {{0, 0, 0, kScatter, 0, 5000}}},
    BurstCase{6, {{0, 0, 0, kScatter, 0, 500}, {0.2f, 0, 0, kScatter, 1, 500},
                  {0.4f, 0, 0, kScatter, 2, 500}, {0.6f, 0, 0, kScatter, 3, 500},
                  {0.8f, 0, 0, kScatter, 4, 500}}},
    BurstCase{7, {{0, 0, 0, kScatter, 0, 500}, {0, 0, 0, kScatter, 1, 500},
                  {0, 0, 0, kScatter, 2, 500}, {0, 0, 0, kScatter, 3, 500},
                  {0, 0, 0, kScatter, 4, 500}}},
    BurstCase{8, {{0, 0, 0, kScatter, 0, 500}, {1.0f, -30, -30, kScatter, 1, 1500},
                  {1.0f, 30, -30, kScatter, 2, 1500}, {1.0f, 0, 30, kScatter, 3, 1500}}},
    BurstCase{9, {{0, 0, 0, kScatter, 1, 1000}, {0.5f, 0, 0, kComet, 0, 5000}}},
    BurstCase{10, {{0, 0, 0, kCluster, 0, 5000}}},
    BurstCase{11, {{0, 0, 0, kSmallCluster, 0, 5000}, {1.2f, 0, 0, kScatter, 0, 500}}},
    BurstCase{12, {{0, -30, 0, kScatter, 0, 1000}, {0, 0, 30, kScatter, 1, 1000},
                   {0, 30, 0, kScatter, 2, 1000}, {0, -50, 30, kScatter, 3, 1000},
                   {0, 50, 30, kScatter, 4, 1000}}}));
// clang-format on

// The first seed whose burst draws colour index `c0` first and type 1,
// whose one shell takes that colour.
unsigned seedForFirstColour(int c0) {
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        const int colour = std::rand() % 10;
        skipDraws(4);
        if (colour == c0 && std::rand() % 12 + 1 == 1)
            return seed;
    }
}

TEST(BurstColours, EachOfTheTenIndicesGivesItsOwnColour) {
    FlatMesh quad = makeQuad();
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE(::testing::Message() << "colour index " << index);
        auto pool = std::make_unique<ParticlePool>(quad);
        std::srand(seedForFirstColour(index));
        pool->burst(1.0f, 0, 0, 0);
        const Vec3 expected = kBurstColours[index];
        for (int slot : {0, 499}) {
            StoredParticle p = readParticle(*pool, slot);
            EXPECT_EQ(p.colour.x, expected.x) << slot;
            EXPECT_EQ(p.colour.y, expected.y) << slot;
            EXPECT_EQ(p.colour.z, expected.z) << slot;
        }
    }
}

// A spark that lives from 1 s to 10 s at the centre.
constexpr Particle kLongScatter{
    .start = 1.0f, .destroy = 10.0f, .mode = ParticleMode::Scatter, .colour = kPalette[0]};

class FullSparkRange : public ::testing::Test {
protected:
    void SetUp() override {
        for (int s = 0; s < kSparkCapacity; ++s) {
            pool->writeParticle(kLongScatter, s);
        }
    }

    FlatMesh quad = makeQuad();
    std::unique_ptr<ParticlePool> pool = std::make_unique<ParticlePool>(quad);
};

TEST_F(FullSparkRange, ABurstWhileEverySparkLivesWritesNothing) {
    ParticlePool before = *pool;
    std::srand(11);
    pool->burst(9.99f, 0, 0, 0);
    int after = std::rand();
    EXPECT_EQ(pool->slotInUse, before.slotInUse);
    EXPECT_EQ(pool->position, before.position);
    EXPECT_EQ(pool->time_start_explode_destroy, before.time_start_explode_destroy);
    EXPECT_EQ(pool->mode_color, before.mode_color);
    // Only the colour and type draws: no spark found a slot.
    expectDrawsMade(11, 6, after);
}

TEST_F(FullSparkRange, SparksWhoseLifeIsOverAreFreedByTheNextBurst) {
    std::srand(11);
    pool->burst(10.0f, 0, 0, 0); // the sparks' destroy time itself
    EXPECT_EQ(readParticle(*pool, 0).start, 10.0f);
    EXPECT_LT(sparksInUse(*pool), kSparkCapacity);
}

TEST(Shell, TakesTheLowestFreeSlotsAndStopsWhenTheRangeIsFull) {
    FlatMesh quad = makeQuad();
    auto pool = std::make_unique<ParticlePool>(quad);
    for (int s = 0; s < kSparkCapacity; ++s) {
        if (s != 5 && s != 7 && s != kSparkCapacity - 1)
            pool->writeParticle(kLongScatter, s);
    }
    std::srand(2);
    pool->emitShell(3.0f, 0, 0, 0, ParticleMode::Scatter, kPalette[3], 500);
    int after = std::rand();
    for (int s : {5, 7, kSparkCapacity - 1}) {
        EXPECT_EQ(pool->slotInUse[s], 1);
        EXPECT_EQ(readParticle(*pool, s).start, 3.0f) << s;
    }
    EXPECT_EQ(readParticle(*pool, 6).start, 1.0f);
    expectDrawsMade(2, 3 * 5, after);
}

TEST(BurstAtRocket, CentresOnTheHeadsFirstVertexAtTheBurstTime) {
    FlatMesh quad = makeQuad();
    auto pool = std::make_unique<ParticlePool>(quad);
    auto reference = std::make_unique<ParticlePool>(quad);
    int slot = kFirstRocketSlot + 3;
    pool->writeParticle({.start = 2.0f,
                         .explode = 4.8f,
                         .destroy = 4.8f,
                         .offset = {40.0f, -300.0f, 0.0f},
                         .directionInitial = {-20.0f, 140.0f, 0.0f},
                         .mode = ParticleMode::Rocket,
                         .colour = kPalette[5]},
                        slot);
    const float t = 4.9f;
    std::srand(77);
    pool->burstAtRocket(t, slot);

    // The head's lower-left corner: (39, -301, 0) moved along its path
    // for 2.9 s, a little past the apex.
    float f = t - 2.0f;
    std::srand(77);
    reference->burst(t, 39.0f - 20.0f * f, -301.0f + 140.0f * f - 25.0f * f * f, 0.0f);
    for (int s = 0; s < kSparkCapacity; ++s)
        ASSERT_EQ(pool->slotInUse[s], reference->slotInUse[s]) << s;
    EXPECT_FLOAT_EQ(pool->position[0], reference->position[0]);
    EXPECT_FLOAT_EQ(pool->position[1], reference->position[1]);
    EXPECT_FLOAT_EQ(pool->position[2], reference->position[2]);
}

// A float as the vertex program writes its constants: 25.0, not 25.
std::string glslNumber(float value) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string number(text, end);
    if (number.find_first_of(".e") == std::string::npos)
        number += ".0";
    return number;
}

struct GravityCase {
    const char* kind;
    const char* move; // the line before: which branch of the program it is
    float halfGravity;
};

// The bursts and launches work out where the GPU has drawn a rocket, so the
// program built into the executable must pull each kind down by exactly
// the numbers the CPU uses.
TEST(VertexProgramGravity, PullsEachKindDownByTheSharedValue) {
    std::string_view text = findResource(ResourceType::TextFile, RES_PARTICLE_VERT).text();
    ASSERT_FALSE(text.empty());
    const GravityCase cases[] = {
        {"rocket", "place.xyz = position.xyz + direction_initial * flight;", kRocketHalfGravity},
        {"spark", "place.xyz = position.xyz + direction_initial * boost * flight;",
         kSparkHalfGravity},
    };
    for (const GravityCase& c : cases) {
        std::string lines = std::string(c.move) +
                            "\r\n        place.y -= " + glslNumber(c.halfGravity) +
                            " * flight * flight;\r\n";
        EXPECT_NE(text.find(lines), std::string_view::npos) << c.kind << ": " << lines;
    }
}

} // namespace
