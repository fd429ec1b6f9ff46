/*
 * Checks the fireworks random draws against the C library generator. It confirms each draw
 * consumes numbers from std::rand in a fixed order, and that rand01 stays within [0, 0.9999] in
 * steps of 1/10000. It also checks that directionFromDraws turns three draws into a unit vector,
 * even at the cube centre, where the point has no length of its own.
 */
#include "fireworks/random_draws.h"

#include "fireworks_support.h"

#include <cmath>
#include <cstdlib>
#include <ostream>

namespace {

using namespace fireworks_test;

float length(Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

TEST(RandomDraws, EachDrawTakesOneNumberFromTheGenerator) {
    // Reseeding with the same value replays the sequence, so the support helpers must reproduce
    // each draw in the same order.
    std::srand(321);
    float a = rand01();
    int i = randomIndex(12);
    Vec3 d = unitDirection();
    float b = rand01();

    std::srand(321);
    EXPECT_EQ(a, draw01());
    // randomIndex consumes one number and reduces it modulo its argument.
    EXPECT_EQ(i, std::rand() % 12);
    expectVec3Near(d, drawDirection(), "three draws in the order x, y, z");
    EXPECT_EQ(b, draw01());
}

TEST(RandomDraws, Rand01StaysInTenThousandSteps) {
    std::srand(5);
    for (int n = 0; n < 20000; ++n) {
        float r = rand01();
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 0.9999f);
        // Rounding r × 10000 and dividing back must give r exactly, so r lies on the 1/10000 grid.
        float step = std::round(r * 10000.0f);
        ASSERT_EQ(r, step / 10000.0f);
    }
}

struct DirectionCase {
    const char* name;
    float a, b, c;
    Vec3 expected;
};

// Names each case in gtest's output instead of a byte dump of the struct.
void PrintTo(const DirectionCase& c, std::ostream* out) {
    *out << c.name;
}

class DirectionFromDraws : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(DirectionFromDraws, IsTheCubePointWithHalvedDepthScaledToOne) {
    const DirectionCase& p = GetParam();
    Vec3 d = directionFromDraws(p.a, p.b, p.c);
    expectVec3Near(d, p.expected, "direction");
    EXPECT_NEAR(length(d), 1.0f, 1e-6f);
}

// The expected component of a direction split evenly between two axes, as in DepthCountsHalf.
const float kDiagonal = 1.0f / std::sqrt(2.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionFromDraws,
    ::testing::Values(DirectionCase{"AlongX", 0.9f, 0.5f, 0.5f, {1, 0, 0}},
                      DirectionCase{"DownY", 0.5f, 0.1f, 0.5f, {0, -1, 0}},
                      DirectionCase{"BackZ", 0.5f, 0.5f, 0.0f, {0, 0, -1}},
                      // Depth counts half: (0, 0.25, 0.25) before scaling.
                      DirectionCase{
                          "DepthCountsHalf", 0.5f, 0.75f, 1.0f, {0, kDiagonal, kDiagonal}},
                      // The centre of the cube has no direction of its own.
                      DirectionCase{"CubeCentre", 0.5f, 0.5f, 0.5f, {0, 1, 0}}));

TEST(RandomDraws, TheCubeCentreGivesAFiniteUnitVector) {
    Vec3 d = directionFromDraws(0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z));
    EXPECT_FLOAT_EQ(length(d), 1.0f);
}

} // namespace
