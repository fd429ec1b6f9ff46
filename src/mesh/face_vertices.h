// Turning one OBJ face line into its vertices.
#pragma once

#include "mesh/mesh_types.h"

#include <string_view>
#include <vector>

namespace objl {

// The "v", "vt" and "vn" values read so far, in file order.
struct VertexPools {
    std::vector<Vector3> positionPool;
    std::vector<Vector2> texcoordPool;
    std::vector<Vector3> normalPool;
};

// Fills `face` with one vertex per corner of the face line. A face in which
// any corner lacks a normal gets one made from its first three corners, on
// every vertex. False, with `face` left empty, when the line is malformed.
bool makeFaceVertices(std::string_view line, const VertexPools& pools, std::vector<Vertex>& face);

} // namespace objl
