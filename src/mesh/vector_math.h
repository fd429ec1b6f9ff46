// The small value types of the mesh reader and the few operations that the
// triangulation, the made face normals and the tangent frames need. All of
// the arithmetic stays in single precision, like the data it works on.
#pragma once

namespace objl {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const Vector2&) const = default;
};

// Equality compares the components exactly, so a NaN component makes a
// vector unequal even to itself. The triangulation relies on that rule.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const Vector3&) const = default;
};

Vector3 operator-(const Vector3& a, const Vector3& b);

Vector3 cross(const Vector3& a, const Vector3& b);
float dot(const Vector3& a, const Vector3& b);
float magnitude(const Vector3& a);

// Angle between two directions in radians, 0 to pi. NaN when either has no
// length or rounding pushes the cosine outside -1 to 1.
float angleBetween(const Vector3& a, const Vector3& b);

} // namespace objl
