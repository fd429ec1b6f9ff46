// Copying the reader's last mesh into flat arrays and giving every vertex a
// tangent and bitangent from the texture directions of its triangle.
#include "mesh/flat_mesh.h"
#include "mesh/mesh_reader.h"

#include <cstddef>

namespace {

using objl::Vector2;
using objl::Vector3;

// Normalising tests nothing: a zero length gives non-finite components,
// which is what the arrays then hold.
Vector3 normalised(const Vector3& v) {
    const float length = objl::magnitude(v);
    return {v.x / length, v.y / length, v.z / length};
}

void put3(std::vector<float>& array, std::size_t vertex, const Vector3& v) {
    array[3 * vertex] = v.x;
    array[3 * vertex + 1] = v.y;
    array[3 * vertex + 2] = v.z;
}

Vector3 get3(const std::vector<float>& array, std::size_t vertex) {
    return {array[3 * vertex], array[3 * vertex + 1], array[3 * vertex + 2]};
}

Vector2 get2(const std::vector<float>& array, std::size_t vertex) {
    return {array[2 * vertex], array[2 * vertex + 1]};
}

// (a * sa - b * sb) * r, component by component.
Vector3 blend(const Vector3& a, float sa, const Vector3& b, float sb, float r) {
    return {(a.x * sa - b.x * sb) * r, (a.y * sa - b.y * sb) * r, (a.z * sa - b.z * sb) * r};
}

void copyMesh(const objl::Mesh& mesh, FlatMesh& flat) {
    const std::size_t count = mesh.vertices.size();
    flat.numVertices = static_cast<std::int32_t>(count);
    flat.numIndices = static_cast<std::int32_t>(mesh.indices.size());
    flat.positions.assign(3 * count, 0.0f);
    flat.texcoords.assign(2 * count, 0.0f);
    flat.normals.assign(3 * count, 0.0f);
    // A vertex no triangle uses keeps a zero frame.
    flat.tangents.assign(3 * count, 0.0f);
    flat.bitangents.assign(3 * count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const objl::Vertex& v = mesh.vertices[i];
        put3(flat.positions, i, v.position);
        put3(flat.normals, i, normalised(v.normal));
        flat.texcoords[2 * i] = v.texcoord.x;
        flat.texcoords[2 * i + 1] = v.texcoord.y;
    }
    flat.indices = mesh.indices;
}

// Frames are not averaged: a vertex shared by triangles ends with the frame
// of the last one in index order. Collinear texture coordinates give an
// infinite r and a non-finite frame, with no substitute.
void computeTangentFrames(FlatMesh& flat) {
    const auto vertexCount = static_cast<std::uint32_t>(flat.numVertices);
    for (std::int32_t k = 0; k + 2 < flat.numIndices; k += 3) {
        const std::uint32_t i[3] = {flat.indices[k], flat.indices[k + 1], flat.indices[k + 2]};
        // Only hand-filled arrays can name a vertex that is not there.
        if (i[0] >= vertexCount || i[1] >= vertexCount || i[2] >= vertexCount) {
            continue;
        }
        const Vector3 p0 = get3(flat.positions, i[0]);
        const Vector3 dP1 = get3(flat.positions, i[1]) - p0;
        const Vector3 dP2 = get3(flat.positions, i[2]) - p0;
        const Vector2 uv0 = get2(flat.texcoords, i[0]);
        const Vector2 uv1 = get2(flat.texcoords, i[1]);
        const Vector2 uv2 = get2(flat.texcoords, i[2]);
        const Vector2 dUV1{uv1.x - uv0.x, uv1.y - uv0.y};
        const Vector2 dUV2{uv2.x - uv0.x, uv2.y - uv0.y};
        const float r = 1.0f / (dUV1.x * dUV2.y - dUV2.x * dUV1.y);
        const Vector3 tangent = normalised(blend(dP1, dUV2.y, dP2, dUV1.y, r));
        const Vector3 bitangent = normalised(blend(dP2, dUV1.x, dP1, dUV2.x, r));
        for (std::uint32_t vertex : i) {
            put3(flat.tangents, vertex, tangent);
            put3(flat.bitangents, vertex, bitangent);
        }
    }
}

} // namespace

bool flattenMesh(const objl::MeshReader& reader, FlatMesh& flat) {
    if (reader.meshes.empty()) {
        return false;
    }
    // Only the last mesh survives flattening, so earlier ones are skipped.
    copyMesh(reader.meshes.back(), flat);
    computeTangentFrames(flat);
    return true;
}
