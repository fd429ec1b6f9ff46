// The fixed camera's small matrix arithmetic.
#pragma once

struct Vec4 {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    float operator[](int row) const { return row == 0 ? x : row == 1 ? y : row == 2 ? z : w; }
};

// Column-major: the sixteen floats lie column after column with no gaps, as
// glUniformMatrix4fv reads them untransposed.
struct Mat4 {
    Vec4 columns[4];

    float at(int column, int row) const { return columns[column][row]; }
    const float* data() const { return &columns[0].x; }
};
static_assert(sizeof(Mat4) == 16 * sizeof(float));

// A right-handed projection looking down -z; `fovy` in degrees.
Mat4 perspective(float fovy, float aspect, float nearPlane, float farPlane);
Mat4 translation(float x, float y, float z);
Mat4 scaling(float x, float y, float z);
// The product in which `right` acts on a vector first.
Mat4 operator*(const Mat4& left, const Mat4& right);

// What the whole scene is drawn through, projection times view: particle
// coordinates shrunk to a fortieth, pushed 10 units in front of the eye,
// projected with 50 degrees of vertical view.
Mat4 sceneProjectionView(float aspect);
