#include "mesh/triangulate.h"
#include "mesh/vector_math.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

using objl::Vector3;
using Indices = std::vector<std::uint32_t>;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(VectorMath, OperationsInSinglePrecision) {
    const Vector3 a{1, 2, 3};
    const Vector3 b{4, 5, 6};
    EXPECT_EQ(a - b, (Vector3{-3, -3, -3}));
    EXPECT_EQ(objl::cross(a, b), (Vector3{-3, 6, -3}));
    EXPECT_EQ(objl::cross(Vector3{1, 0, 0}, Vector3{0, 1, 0}), (Vector3{0, 0, 1}));
    EXPECT_EQ(objl::dot(a, b), 32.0f);
    EXPECT_EQ(objl::magnitude(Vector3{2, 3, 6}), 7.0f);
}

TEST(VectorMath, AngleBetweenIsUnsignedAndNaNWithoutLength) {
    EXPECT_FLOAT_EQ(objl::angleBetween({1, 0, 0}, {0, 1, 0}),
                    static_cast<float>(std::numbers::pi / 2));
    EXPECT_FLOAT_EQ(objl::angleBetween({1, 0, 0}, {0, -3, 0}),
                    static_cast<float>(std::numbers::pi / 2));
    EXPECT_FLOAT_EQ(objl::angleBetween({1, 0, 0}, {-2, 0, 0}),
                    static_cast<float>(std::numbers::pi));
    EXPECT_EQ(objl::angleBetween({1, 0, 0}, {3, 0, 0}), 0.0f);
    EXPECT_TRUE(std::isnan(objl::angleBetween({0, 0, 0}, {1, 0, 0})));
    EXPECT_TRUE(std::isnan(objl::angleBetween({0, 0, 0}, {0, 0, 0})));
}

TEST(VectorMath, ANaNComponentMakesAVectorUnequalToItself) {
    const Vector3 v{kNaN, 0, 0};
    EXPECT_FALSE(v == v);
    EXPECT_TRUE(v != v);
    EXPECT_EQ((Vector3{1, 2, 3}), (Vector3{1, 2, 3}));
    EXPECT_NE((Vector3{1, 2, 3}), (Vector3{1, 2, 4}));
}

// A case's words as a test name: "on the long edge" -> "OnTheLongEdge".
std::string caseName(const std::string& words) {
    std::string name;
    bool wordStart = true;
    for (char c : words) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStart = true;
        } else {
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            wordStart = false;
        }
    }
    return name;
}

struct TriangleCase {
    std::string what;
    Vector3 p;
    bool inside;
};

void PrintTo(const TriangleCase& c, std::ostream* out) {
    *out << caseName(c.what);
}

class IsInTriangle : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(IsInTriangle, UsesTheProjectionOntoThePlane) {
    const TriangleCase& c = GetParam();
    EXPECT_EQ(objl::isInTriangle(c.p, {0, 0, 0}, {2, 0, 0}, {0, 2, 0}), c.inside) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsInTriangle,
    ::testing::Values(TriangleCase{"first corner", {0, 0, 0}, true},
                      TriangleCase{"second corner", {2, 0, 0}, true},
                      TriangleCase{"third corner", {0, 2, 0}, true},
                      TriangleCase{"edge midpoint", {1, 0, 0}, true},
                      TriangleCase{"on the long edge", {1, 1, 0}, true},
                      TriangleCase{"interior", {0.5f, 0.5f, 0}, true},
                      TriangleCase{"above the interior", {0.5f, 0.5f, 3}, true},
                      TriangleCase{"below an edge", {1, 0, -5}, true},
                      TriangleCase{"beyond the long edge", {2, 2, 0}, false},
                      TriangleCase{"left of it", {-0.25f, 0.5f, 0}, false},
                      TriangleCase{"above an outside point", {1.5f, 1.5f, -1}, false}));

TEST(IsInTriangle, ADegenerateTriangleContainsNothing) {
    const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{2, 0, 0};
    EXPECT_FALSE(objl::isInTriangle(a, a, b, c));
    EXPECT_FALSE(objl::isInTriangle(b, a, b, c));
    EXPECT_FALSE(objl::isInTriangle({0.5f, 0, 0}, a, b, c));
    EXPECT_FALSE(objl::isInTriangle(a, a, a, a));
}

struct FaceCase {
    std::string what;
    std::vector<Vector3> corners;
    Indices expected;
};

void PrintTo(const FaceCase& c, std::ostream* out) {
    *out << caseName(c.what);
}

class Triangulate : public ::testing::TestWithParam<FaceCase> {};

TEST_P(Triangulate, CutsTheFace) {
    Indices indices = {99};
    EXPECT_TRUE(objl::triangulate(GetParam().corners, indices)) << GetParam().what;
    EXPECT_EQ(indices, GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Triangulate,
    ::testing::Values(
        FaceCase{"no corners", {}, {}}, FaceCase{"two corners", {{0, 0, 0}, {1, 0, 0}}, {}},
        // Three corners are taken as they are, even when they make no triangle.
        FaceCase{"three corners", {{0, 0, 0}, {0, 0, 0}, {5, 5, 5}}, {0, 1, 2}},
        FaceCase{
            "the square", {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 1, 3, 1, 2, 3}},
        FaceCase{
            "a dart, not convex", {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {0, 4, 0}}, {0, 1, 3, 1, 2, 3}},
        FaceCase{"a dart pointing the other way",
                 {{1, 1, 0}, {4, 0, 0}, {0, 0, 0}, {0, 4, 0}},
                 {0, 1, 3, 1, 2, 3}},
        FaceCase{"four corners off a plane",
                 {{0, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 1, 1}},
                 {0, 1, 3, 1, 2, 3}},
        FaceCase{"four collinear corners",
                 {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                 {0, 1, 3, 1, 2, 3}},
        FaceCase{"convex pentagon",
                 {{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {1, 3, 0}, {-1, 2, 0}},
                 {0, 1, 4, 1, 2, 4, 2, 3, 4}},
        // Corners 0 and 2 share a position: both indices are emitted where
        // it matches, so the first triangle lists four indices; the second
        // finds no fourth position and uses the origin, which no corner has.
        FaceCase{"duplicate positions",
                 {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {2, 2, 0}},
                 {0, 1, 2, 3, 1, 3}},
        FaceCase{"duplicate positions matching the origin",
                 {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 2, 0}},
                 {0, 1, 2, 3, 1, 1, 3}},
        FaceCase{"five collinear corners: no ear, nothing cut",
                 {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}},
                 {}},
        // After the one ear (at the corner off the line) the five left lie on
        // one line and none is an ear: the walk stops with what it cut.
        FaceCase{"no ear left after the first",
                 {{2, 4, 0}, {4, 4, 0}, {0, 4, 0}, {1, 4, 0}, {3, 4, 0}, {0, 1, 0}},
                 {0, 4, 5}},
        // Corner 5's first candidate ear at corner 1 holds no corner still in
        // the walk but does hold corner 0, which has already been cut away:
        // every corner of the face counts, so that ear waits its turn.
        FaceCase{"an ear is tested against every corner of the face",
                 {{1, 2, 0}, {2, 0, 0}, {0, 4, 0}, {3, 4, 0}, {1, 0, 0}, {2, 1, 0}},
                 {0, 1, 5, 3, 4, 5, 1, 2, 5, 2, 3, 5}},
        // A NaN position equals nothing, itself included: its ear emits only
        // the other two corners and the corner must still leave the walk.
        FaceCase{"a NaN corner",
                 {{kNaN, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
                 {1, 4, 1, 2, 4, 2, 3, 4}}));

// Corners piled on one position are cut together, each ear emitting every
// one of them: left alone, 4000 identical corners would give 48 million
// indices. The face is refused long before that.
TEST(TriangulateBound, ThousandsOfIdenticalCornersAreRefused) {
    const std::vector<Vector3> corners(4000, Vector3{1, 2, 3});
    Indices indices = {99};
    EXPECT_FALSE(objl::triangulate(corners, indices));
    EXPECT_TRUE(indices.empty());
}

// The bound counts per corner, so a large face of distinct corners is cut
// whole: a round cap of 1000 corners gives its 998 triangles.
TEST(TriangulateBound, ABigRoundFaceIsCutWhole) {
    std::vector<Vector3> corners;
    for (int k = 0; k < 1000; ++k) {
        const double a = 2 * std::numbers::pi * k / 1000;
        corners.push_back(
            {static_cast<float>(1000 * std::cos(a)), static_cast<float>(1000 * std::sin(a)), 0});
    }
    Indices indices;
    EXPECT_TRUE(objl::triangulate(corners, indices));
    EXPECT_EQ(indices.size(), 3u * 998);
}

} // namespace
