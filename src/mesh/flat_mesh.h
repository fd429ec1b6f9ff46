// The quad every particle is drawn as, flattened from the mesh reader's
// result into plain arrays with a tangent frame per vertex.
#pragma once

#include <cstdint>
#include <vector>

class FlatMesh {
  public:
    // An empty mesh, for code (and tests) that fill the arrays themselves.
    FlatMesh() = default;
    // Reads the embedded OBJ text `objResourceId` (with its MTL text) and
    // flattens its last mesh. Shows "Failed to load mesh" and ends the
    // process when nothing can be read.
    explicit FlatMesh(int objResourceId);

    int getVertexCount() const { return numVertices; }
    int getIndexCount() const { return numIndices; }

    std::vector<float> positions;       // 3 per vertex
    std::vector<float> texcoords;       // 2 per vertex
    std::vector<float> normals;         // 3 per vertex, unit length
    std::vector<float> tangents;        // 3 per vertex, unit length
    std::vector<float> bitangents;      // 3 per vertex, unit length
    std::vector<std::uint32_t> indices; // 3 per triangle
    std::int32_t numVertices = 0;
    std::int32_t numIndices = 0;
};
