/*
 * Checks the column-major 4 by 4 matrix helpers. It covers perspective, translation and scaling,
 * the order of a product, the scene's fixed projection-view for any aspect, the raw float layout
 * handed to GL, and where points land after projection.
 */
#include "render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// at() takes the column first and the row second, so each call here checks one whole column.
void expectColumn(const Mat4& m, int column, float x, float y, float z, float w) {
    EXPECT_FLOAT_EQ(m.at(column, 0), x) << "column " << column;
    EXPECT_FLOAT_EQ(m.at(column, 1), y) << "column " << column;
    EXPECT_FLOAT_EQ(m.at(column, 2), z) << "column " << column;
    EXPECT_FLOAT_EQ(m.at(column, 3), w) << "column " << column;
}

TEST(Camera, PerspectiveOfTheScene) {
    Mat4 p = perspective(50.0f, 2.0f, 0.1f, 1000.0f);
    // 1 / tan(25 degrees) for the 50 degree field of view. The z terms follow from near 0.1 and
    // far 1000: 1000.1 / -999.9 = -1.0002 and 200 / -999.9 = -0.20002.
    float f = 2.1445069f;
    expectColumn(p, 0, f / 2.0f, 0, 0, 0);
    expectColumn(p, 1, 0, f, 0, 0);
    expectColumn(p, 2, 0, 0, -1.0002f, -1);
    expectColumn(p, 3, 0, 0, -0.20002f, 0);
}

TEST(Camera, TranslationAndScalingPutTheirValuesInPlace) {
    Mat4 t = translation(1, 2, 3);
    expectColumn(t, 0, 1, 0, 0, 0);
    expectColumn(t, 1, 0, 1, 0, 0);
    expectColumn(t, 2, 0, 0, 1, 0);
    expectColumn(t, 3, 1, 2, 3, 1);
    Mat4 s = scaling(4, 5, 6);
    expectColumn(s, 0, 4, 0, 0, 0);
    expectColumn(s, 1, 0, 5, 0, 0);
    expectColumn(s, 2, 0, 0, 6, 0);
    expectColumn(s, 3, 0, 0, 0, 1);
}

// The right factor acts first: scaling then moving is not moving then
// scaling.
TEST(Camera, ProductAppliesTheRightFactorFirst) {
    Mat4 ts = translation(1, 2, 3) * scaling(10, 10, 10);
    expectColumn(ts, 0, 10, 0, 0, 0);
    expectColumn(ts, 3, 1, 2, 3, 1);
    // With the scaling on the left, it acts after the move and stretches the offset to (10, 20,
    // 30).
    Mat4 st = scaling(10, 10, 10) * translation(1, 2, 3);
    expectColumn(st, 3, 10, 20, 30, 1);
}

TEST(Camera, ProjectionViewColumnsForAnyAspect) {
    for (float aspect : {1.0f, 4.0f / 3.0f, 1920.0f / 1080.0f}) {
        Mat4 m = sceneProjectionView(aspect);
        // The values match the perspective above times a scaling by 0.025 and a move 10 units
        // back. For example, 2.1445069 * 0.025 = 0.053612676, and column 3's z is -1.0002 * -10 -
        // 0.20002 = 9.80198 with w = 10.
        expectColumn(m, 0, 0.053612676f / aspect, 0, 0, 0);
        expectColumn(m, 1, 0, 0.053612676f, 0, 0);
        expectColumn(m, 2, 0, 0, -0.025004998f, -0.025f);
        expectColumn(m, 3, 0, 0, 9.801979f, 10);
    }
    // At 16:9 the first entry is 0.053612676 / 1.7777778 = 0.030157128.
    EXPECT_FLOAT_EQ(sceneProjectionView(1920.0f / 1080.0f).at(0, 0), 0.030157128f);
}

// The matrix goes to GL as sixteen floats in column order.
TEST(Camera, DataIsColumnMajorWithoutGaps) {
    Mat4 m = translation(7, 8, 9);
    const float* d = m.data();
    // Translation sits in the last column, which is floats 12 to 14 when stored column by column.
    EXPECT_EQ(d[12], 7);
    EXPECT_EQ(d[13], 8);
    EXPECT_EQ(d[14], 9);
    EXPECT_EQ(d[15], 1);
    EXPECT_EQ(d[3], 0);
}

// The scene's origin lands in the middle of the view, 10 units away; the
// visible half-height at depth 0 is about 186.5 particle units.
TEST(Camera, OriginProjectsToTheCentreAndTheEdgeToOne) {
    Mat4 m = sceneProjectionView(1.0f);
    auto project = [&](float x, float y, float z, int row) {
        // Row `row` of the matrix times the point (x, y, z, 1), divided by the w row, gives
        // normalised device coordinates.
        float clip = m.at(0, row) * x + m.at(1, row) * y + m.at(2, row) * z + m.at(3, row);
        float w = m.at(0, 3) * x + m.at(1, 3) * y + m.at(2, 3) * z + m.at(3, 3);
        return clip / w;
    };
    EXPECT_FLOAT_EQ(project(0, 0, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(project(0, 0, 0, 1), 0.0f);
    // 0.017453292 turns degrees into radians. At distance 10, half the 50 degree view spans 10 *
    // tan(25 degrees), about 4.663 units, and dividing by the 0.025 scale gives about 186.5.
    float halfHeight = 10.0f * std::tan(25.0f * 0.017453292f) / 0.025f;
    EXPECT_NEAR(halfHeight, 186.5f, 0.1f);
    EXPECT_NEAR(project(0, halfHeight, 0, 1), 1.0f, 1e-5f);
}

} // namespace
