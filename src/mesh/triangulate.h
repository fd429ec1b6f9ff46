// Cutting one OBJ face into triangles by clipping ears. Corners are known by
// their positions, so corners that share a position are cut together.
#pragma once

#include "mesh/vector_math.h"

#include <cstdint>
#include <vector>

namespace objl {

// True when p's projection onto the triangle's plane lies inside the
// triangle or on its edges. A triangle with no area contains nothing.
bool isInTriangle(const Vector3& p, const Vector3& t1, const Vector3& t2, const Vector3& t3);

// Indices into `corners` (a face's positions in face order), three per
// triangle; each triangle lists its indices in ascending order. Four corners
// are always cut along the diagonal from the last corner to the second.
std::vector<std::uint32_t> triangulate(const std::vector<Vector3>& corners);

} // namespace objl
