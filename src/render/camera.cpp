/*
 * Builds column-major matrices for the fixed camera and multiplies them into the scene's
 * projection-view.
 */
#include "render/camera.h"

#include <cmath>

namespace {
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kFieldOfView = 50.0f;
constexpr float kNear = 0.1f;
constexpr float kFar = 1000.0f;
constexpr float kEyeDistance = 10.0f;
constexpr float kSceneScale = 0.025f;
} // namespace

Mat4 perspective(float fovy, float aspect, float nearPlane, float farPlane) {
    // f is the cotangent of half the vertical field: for 50 degrees, tan 25° ≈ 0.466, so f ≈ 2.14.
    float f = 1.0f / std::tan(0.5f * fovy * kRadiansPerDegree);
    Mat4 m;
    m.columns[0] = {f / aspect, 0.0f, 0.0f, 0.0f};
    m.columns[1] = {0.0f, f, 0.0f, 0.0f};
    // Maps z = -near to depth -1 and z = -far to +1; the -1 makes clip w the distance in front of
    // the eye.
    m.columns[2] = {0.0f, 0.0f, (nearPlane + farPlane) / (nearPlane - farPlane), -1.0f};
    m.columns[3] = {0.0f, 0.0f, 2.0f * nearPlane * farPlane / (nearPlane - farPlane), 0.0f};
    return m;
}

Mat4 translation(float x, float y, float z) {
    Mat4 m;
    m.columns[0] = {1.0f, 0.0f, 0.0f, 0.0f};
    m.columns[1] = {0.0f, 1.0f, 0.0f, 0.0f};
    m.columns[2] = {0.0f, 0.0f, 1.0f, 0.0f};
    m.columns[3] = {x, y, z, 1.0f};
    return m;
}

Mat4 scaling(float x, float y, float z) {
    Mat4 m;
    m.columns[0] = {x, 0.0f, 0.0f, 0.0f};
    m.columns[1] = {0.0f, y, 0.0f, 0.0f};
    m.columns[2] = {0.0f, 0.0f, z, 0.0f};
    m.columns[3] = {0.0f, 0.0f, 0.0f, 1.0f};
    return m;
}

Mat4 operator*(const Mat4& left, const Mat4& right) {
    Mat4 product;
    for (int column = 0; column < 4; ++column) {
        float sums[4];
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += left.at(k, row) * right.at(column, k);
            }
            sums[row] = sum;
        }
        product.columns[column] = {sums[0], sums[1], sums[2], sums[3]};
    }
    return product;
}

Mat4 sceneProjectionView(float aspect) {
    Mat4 s = scaling(kSceneScale, kSceneScale, kSceneScale);
    Mat4 t = translation(0.0f, 0.0f, -kEyeDistance);
    Mat4 p = perspective(kFieldOfView, aspect, kNear, kFar);
    // Read right to left: a point is scaled by 0.025, moved 10 units down -z, then projected, so x
    // = 40 becomes 1 unit across at 10 units away.
    return (p * t) * s;
}
