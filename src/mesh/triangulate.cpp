#include "mesh/triangulate.h"

#include <cstddef>

namespace objl {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265359;

// Appends every corner index whose position equals a, b or c, walking the
// corners in ascending order and testing each of the three separately, so
// a corner equal to two of them is appended twice. This keeps every
// emitted triangle in ascending (hence face) order.
void emitMatch(const std::vector<Vector3>& corners, const Vector3& a, const Vector3& b,
               const Vector3& c, std::vector<std::uint32_t>& out) {
    for (std::size_t j = 0; j < corners.size(); ++j) {
        const auto index = static_cast<std::uint32_t>(j);
        if (corners[j] == a) {
            out.push_back(index);
        }
        if (corners[j] == b) {
            out.push_back(index);
        }
        if (corners[j] == c) {
            out.push_back(index);
        }
    }
}

// The last four corners: one ear at `cur`, then the triangle the other
// three positions make.
void cutLastFour(const std::vector<Vector3>& corners, std::vector<Vector3>& remaining,
                 const Vector3& prev, const Vector3& cur, const Vector3& next,
                 std::vector<std::uint32_t>& out) {
    emitMatch(corners, cur, prev, next, out);
    Vector3 other;
    for (const Vector3& v : remaining) {
        if (v != cur && v != prev && v != next) {
            other = v;
            break;
        }
    }
    emitMatch(corners, prev, next, other, out);
    remaining.clear();
}

// An ear has an angle strictly between 0 and 180 degrees (a zero-length
// edge gives NaN, which passes) and no other corner of the whole face in it.
bool isEar(const std::vector<Vector3>& corners, const Vector3& prev, const Vector3& cur,
           const Vector3& next) {
    const double angle =
        static_cast<double>(angleBetween(prev - cur, next - cur)) * kDegreesPerRadian;
    if (angle <= 0.0 || angle >= 180.0) {
        return false;
    }
    for (const Vector3& corner : corners) {
        if (corner != prev && corner != cur && corner != next &&
            isInTriangle(corner, prev, cur, next)) {
            return false;
        }
    }
    return true;
}

// Drops the clipped corner: the first remaining one at its position. A NaN
// position equals nothing, not even itself; without removing the corner
// at `i` the walk would clip the same ear forever.
void removeCorner(std::vector<Vector3>& remaining, std::size_t i) {
    for (std::size_t k = 0; k < remaining.size(); ++k) {
        if (remaining[k] == remaining[i]) {
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(k));
            return;
        }
    }
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
}

// One walk over the remaining corners, starting over after every ear.
// Returns whether it cut anything. Stops early once `out` holds more than
// `limit` indices, so a face of piled-up corners never grows it further.
bool runPass(const std::vector<Vector3>& corners, std::vector<Vector3>& remaining,
             std::vector<std::uint32_t>& out, std::size_t limit) {
    bool cut = false;
    std::size_t i = 0;
    while (i < remaining.size()) {
        const Vector3 prev = remaining[i == 0 ? remaining.size() - 1 : i - 1];
        const Vector3 cur = remaining[i];
        const Vector3 next = remaining[i + 1 == remaining.size() ? 0 : i + 1];
        if (remaining.size() == 4) {
            cutLastFour(corners, remaining, prev, cur, next, out);
            return true;
        }
        if (!isEar(corners, prev, cur, next)) {
            ++i;
            continue;
        }
        emitMatch(corners, cur, prev, next, out);
        removeCorner(remaining, i);
        cut = true;
        if (out.size() > limit) {
            return true;
        }
        i = 0;
    }
    return cut;
}

} // namespace

bool isInTriangle(const Vector3& p, const Vector3& t1, const Vector3& t2, const Vector3& t3) {
    const Vector3 u = t2 - t1;
    const Vector3 v = t3 - t1;
    const Vector3 w = p - t1;
    const Vector3 n = cross(u, v);
    const float gamma = dot(cross(u, w), n) / dot(n, n);
    const float beta = dot(cross(w, v), n) / dot(n, n);
    const float alpha = 1.0f - gamma - beta;
    // Written so that a NaN weight (no area: 0/0) fails every comparison.
    return alpha >= 0.0f && alpha <= 1.0f && beta >= 0.0f && beta <= 1.0f && gamma >= 0.0f &&
           gamma <= 1.0f;
}

bool triangulate(const std::vector<Vector3>& corners, std::vector<std::uint32_t>& indices) {
    indices.clear();
    if (corners.size() < 3) {
        return true;
    }
    if (corners.size() == 3) {
        indices = {0, 1, 2};
        return true;
    }
    const std::size_t limit = kMaxIndicesPerCorner * corners.size();
    std::vector<Vector3> remaining = corners;
    // A pass that ends without an ear would end the same way again, so a
    // face with no ear left keeps the triangles cut so far.
    while (runPass(corners, remaining, indices, limit) && !indices.empty() && !remaining.empty() &&
           indices.size() <= limit) {
    }
    if (indices.size() > limit) {
        indices.clear();
        return false;
    }
    return true;
}

} // namespace objl
