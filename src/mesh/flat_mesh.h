// The quad every particle is drawn as, flattened from the mesh reader's
// result into plain arrays with a tangent frame per vertex.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace objl {
class MeshReader;
}

class FlatMesh {
public:
    // An empty mesh, for code (and tests) that fill the arrays themselves.
    FlatMesh() = default;
    // flat_mesh_loading.cpp: reads the embedded OBJ text `objResourceId` (with its MTL text) and
    // flattens its last mesh. Shows "Failed to load mesh" and ends the
    // process when nothing can be read.
    explicit FlatMesh(int objResourceId);
    // The same from OBJ and MTL text in hand, with the same failure path.
    FlatMesh(std::string_view objText, std::string_view mtlText);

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

// flat_mesh.cpp: fills `flat` from the last of the reader's meshes, replacing what it held,
// and gives each vertex the tangent frame of the last triangle using it.
// False, leaving `flat` untouched, when the reader holds no mesh.
bool flattenMesh(const objl::MeshReader& reader, FlatMesh& flat);
