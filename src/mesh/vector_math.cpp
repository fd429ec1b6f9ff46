#include "mesh/vector_math.h"

#include <cmath>

namespace objl {

Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float magnitude(const Vector3& a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

float angleBetween(const Vector3& a, const Vector3& b) {
    // A zero length gives 0/0 or x/0; acos of either is NaN, which the
    // triangulation deliberately lets through its angle test.
    return std::acos(dot(a, b) / (magnitude(a) * magnitude(b)));
}

} // namespace objl
