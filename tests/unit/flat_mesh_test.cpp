/*
 * Checks how a mesh is flattened into per-vertex arrays of positions, texture coordinates,
 * normals, tangents, bitangents and indices, whether built from the embedded quad resource, from
 * OBJ text, or from an `objl::MeshReader` filled by hand. Each triangle's tangent frame follows
 * its texture directions and is written onto its vertices, so a vertex shared by several triangles
 * keeps the last one written, and a vertex in no triangle stays zero. `flattenMesh` reports
 * failure by returning false and leaving its target untouched, whereas the constructors end the
 * process with status 0 after a message. `CoutCapture` keeps the loader's output out of the test
 * log.
 */
#include "cout_capture.h"
#include "mesh/flat_mesh.h"
#include "mesh/mesh_reader.h"
#include "resource_ids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Floats = std::vector<float>;

// The three floats of vertex `i` in a 3-per-vertex array.
Floats at3(const Floats& array, int i) {
    // No bounds check: vertex `i` reads floats 3i to 3i+2.
    return {array[3 * i], array[3 * i + 1], array[3 * i + 2]};
}

// The normal defaults to +z, so only tests that care about normals pass one.
objl::Vertex vertex(objl::Vector3 position, objl::Vector2 texcoord,
                    objl::Vector3 normal = {0, 0, 1}) {
    objl::Vertex v;
    v.position = position;
    v.texcoord = texcoord;
    v.normal = normal;
    return v;
}

// The quad is two triangles, 0-1-3 and 1-2-3; its normals face -z while the frame is +x and +y.
TEST(FlatQuad, HoldsTheEmbeddedQuadWithItsFrames) {
    CoutCapture quiet;
    const FlatMesh quad(RES_QUAD_OBJ);
    EXPECT_EQ(quad.getVertexCount(), 4);
    EXPECT_EQ(quad.getIndexCount(), 6);
    EXPECT_EQ(quad.positions, (Floats{-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0}));
    EXPECT_EQ(quad.texcoords, (Floats{0, 0, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(quad.normals, (Floats{0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1}));
    EXPECT_EQ(quad.tangents, (Floats{1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(quad.bitangents, (Floats{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(quad.indices, (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}));
}

TEST(FlatMeshFrames, FollowTheTextureDirections) {
    // Texture turned a quarter: u runs down -y, v along +x.
    objl::MeshReader reader;
    // Vertex 1 lies at x = 1 with v = 1, and vertex 2 at y = 1 with u = -1, so u grows toward -y
    // (tangent (0, -1, 0)) and v toward +x (bitangent (1, 0, 0)).
    reader.meshes.push_back(
        {"turned",
         {vertex({0, 0, 0}, {0, 0}), vertex({1, 0, 0}, {0, 1}), vertex({0, 1, 0}, {-1, 0})},
         {0, 1, 2},
         {}});
    FlatMesh flat;
    ASSERT_TRUE(flattenMesh(reader, flat));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(at3(flat.tangents, i), (Floats{0, -1, 0})) << i;
        EXPECT_EQ(at3(flat.bitangents, i), (Floats{1, 0, 0})) << i;
    }
}

TEST(FlatMeshFrames, ASharedVertexKeepsTheLastTrianglesFrameAndAnUnusedOneZero) {
    objl::MeshReader reader;
    reader.meshes.push_back(
        {"pair",
         {vertex({0, 0, 0}, {0, 0}), vertex({1, 0, 0}, {1, 0}), vertex({0, 1, 0}, {0, 1}),
          vertex({1, 1, 0}, {1, 2}), vertex({5, 5, 5}, {3, 3})},
         {0, 1, 2, 1, 3, 2},
         {}});
    FlatMesh flat;
    ASSERT_TRUE(flattenMesh(reader, flat));
    // First triangle: the plain frame; the second one's texture is
    // stretched, giving T = (2, -1, 0) / sqrt 5 and B = (0, 1, 0).
    const float s = 1.0f / std::sqrt(5.0f);
    EXPECT_EQ(at3(flat.tangents, 0), (Floats{1, 0, 0}));
    EXPECT_EQ(at3(flat.bitangents, 0), (Floats{0, 1, 0}));
    // Vertices 1, 2 and 3 all belong to the second triangle (1, 3, 2), which is written after the
    // first. From vertex 1 its edges are (0, 1, 0) with uv step (0, 2) and (-1, 1, 0) with (-1,
    // 1), which solve to B along (0, 1, 0) and T along (1, -0.5, 0).
    for (int i = 1; i <= 3; ++i) {
        const Floats t = at3(flat.tangents, i);
        EXPECT_FLOAT_EQ(t[0], 2 * s) << i;
        EXPECT_FLOAT_EQ(t[1], -s) << i;
        EXPECT_EQ(t[2], 0.0f) << i;
        EXPECT_EQ(at3(flat.bitangents, i), (Floats{0, 1, 0})) << i;
    }
    // Vertex 4 is named by no index, so its frame keeps its initial zeros.
    EXPECT_EQ(at3(flat.tangents, 4), (Floats{0, 0, 0}));
    EXPECT_EQ(at3(flat.bitangents, 4), (Floats{0, 0, 0}));
}

TEST(FlatMeshFrames, DegenerateInputGivesNonFiniteValuesWithoutSubstitutes) {
    objl::MeshReader reader;
    // Vertex 0 has a zero normal, which the test expects to come out non-finite rather than
    // replaced. The texture coordinates (0,0), (1,1) and (2,2) lie on one line, leaving no tangent
    // direction.
    reader.meshes.push_back({"flat uv",
                             {vertex({0, 0, 0}, {0, 0}, {0, 0, 0}), vertex({1, 0, 0}, {1, 1}),
                              vertex({0, 1, 0}, {2, 2})},
                             {0, 1, 2},
                             {}});
    FlatMesh flat;
    ASSERT_TRUE(flattenMesh(reader, flat));
    EXPECT_FALSE(std::isfinite(flat.normals[0])); // zero normal
    EXPECT_EQ(at3(flat.normals, 1), (Floats{0, 0, 1}));
    for (float value : flat.tangents) {
        EXPECT_FALSE(std::isfinite(value)); // collinear texture coordinates
    }
}

TEST(FlatMeshFrames, OnlyTheLastMeshIsKept) {
    CoutCapture quiet;
    // Only group "second" survives: its face 2 4 3 1 is flattened into four vertices in face order
    // and split into triangles 0-1-3 and 1-2-3.
    const FlatMesh flat("v 0 0 0\nv 2 0 0\nv 0 2 0\nv 2 2 0\n"
                        "g first\nf 1 2 3\ng second\nf 2 4 3 1\n",
                        "");
    EXPECT_EQ(flat.numVertices, 4);
    EXPECT_EQ(flat.positions, (Floats{2, 0, 0, 2, 2, 0, 0, 2, 0, 0, 0, 0}));
    EXPECT_EQ(flat.indices, (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}));
    // cross((2,0,0) - (2,2,0), (0,2,0) - (2,2,0)) points down z.
    EXPECT_EQ(at3(flat.normals, 2), (Floats{0, 0, -1}));
}

TEST(FlatMeshFrames, IndicesPastTheVerticesGetNoFrame) {
    objl::MeshReader reader;
    // The triangle 0, 0, 7 reaches past the single vertex and writes no frame, and the fourth
    // index makes no triangle, yet all four indices are still counted.
    reader.meshes.push_back({"broken", {vertex({0, 0, 0}, {0, 0})}, {0, 0, 7, 0}, {}});
    FlatMesh flat;
    ASSERT_TRUE(flattenMesh(reader, flat));
    EXPECT_EQ(flat.numIndices, 4);
    EXPECT_EQ(flat.tangents, (Floats{0, 0, 0}));
}

TEST(FlatMeshFrames, AReaderWithoutMeshesLeavesTheMeshAlone) {
    objl::MeshReader reader;
    {
        CoutCapture quiet;
        // Succeeds (it made vertices) yet closes no mesh.
        ASSERT_TRUE(reader.readObjText("v 0 0 0\nv 1 0 0\nvn 0 0 1\nf 1//1 2//1\n", ""));
    }
    FlatMesh flat;
    // Preset so that the test can show a failed flatten does not touch the target.
    flat.numVertices = 7;
    EXPECT_FALSE(flattenMesh(reader, flat));
    EXPECT_EQ(flat.numVertices, 7);
    EXPECT_EQ(flat.numIndices, 0);
    EXPECT_TRUE(flat.positions.empty());
}

// The failure path ends the process with status 0 after the message (on
// standard error here, since the unit tests run without a display).
using FlatMeshDeathTest = ::testing::Test;

TEST_F(FlatMeshDeathTest, AMissingResourceIsAFatalLoadFailure) {
    // An id with no resource behind it; `EXPECT_EXIT` matches the message on standard error.
    EXPECT_EXIT(FlatMesh{9999}, ::testing::ExitedWithCode(0), "Debug: Failed to load mesh");
}

TEST_F(FlatMeshDeathTest, TextWithoutFacesIsAFatalLoadFailure) {
    // The object line names an object that gets no faces.
    EXPECT_EXIT((FlatMesh{"v 0 0 0\no nothing\n", ""}), ::testing::ExitedWithCode(0),
                "Debug: Failed to load mesh");
}

TEST_F(FlatMeshDeathTest, AReadWithoutAnyMeshIsAFatalLoadFailure) {
    // The same text as the reader test above: through the constructor the failure exits instead of
    // returning false.
    EXPECT_EXIT((FlatMesh{"v 0 0 0\nv 1 0 0\nvn 0 0 1\nf 1//1 2//1\n", ""}),
                ::testing::ExitedWithCode(0), "Debug: Failed to load mesh");
}

} // namespace
