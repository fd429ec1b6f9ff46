// Cutting one OBJ face into triangles by clipping ears. Corners are known by
// their positions, so corners that share a position are cut together.
#pragma once

#include "mesh/vector_math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace objl {

// True when p's projection onto the triangle's plane lies inside the
// triangle or on its edges. A triangle with no area contains nothing.
bool isInTriangle(const Vector3& p, const Vector3& t1, const Vector3& t2, const Vector3& t3);

// Corners that share a position are cut together, so a face whose corners
// pile up on one position gives a number of indices that grows with the
// square of its corners: 4000 identical ones would give 48 million. Without
// shared positions a face gives fewer than three indices per corner, and
// still fewer than 24 were every position shared by eight of its corners,
// which no modelled surface has; more than this is refused.
inline constexpr std::size_t kMaxIndicesPerCorner = 24;

// Fills `indices` with indices into `corners` (a face's positions in face
// order), three per triangle; each triangle lists its indices in ascending
// order. Four corners are always cut along the diagonal from the last
// corner to the second. False, with `indices` empty, when the face would
// give more than kMaxIndicesPerCorner indices per corner.
bool triangulate(const std::vector<Vector3>& corners, std::vector<std::uint32_t>& indices);

} // namespace objl
