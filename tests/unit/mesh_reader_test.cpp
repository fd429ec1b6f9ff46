/*
 * Tests objl::MeshReader by feeding it OBJ and MTL text and checking what it builds. The text
 * comes either from embedded resources or from string literals. The checks cover the per-mesh
 * vertex and index lists, the reader-wide flattened lists, the materials, and the progress written
 * to std::cout. Reads are wrapped in a CoutCapture so that progress text is either dropped or
 * compared exactly. Several tests reuse one reader across reads to show what persists: geometry is
 * replaced on each read, while materials keep being appended.
 */
#include "cout_capture.h"
#include "mesh/mesh_reader.h"
#include "platform/resources.h"
#include "resource_ids.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using objl::Vector2;
using objl::Vector3;
using Indices = std::vector<std::uint32_t>;

// Collects the mesh names in the reader's order, so a test can compare the whole sequence of
// names, and their count, in one expectation.
std::vector<std::string> meshNames(const objl::MeshReader& reader) {
    std::vector<std::string> names;
    for (const objl::Mesh& mesh : reader.meshes) {
        names.push_back(mesh.name);
    }
    return names;
}

// Reads OBJ text with the progress output kept out of the test log.
bool readObj(objl::MeshReader& reader, const std::string& obj, const std::string& mtl = "") {
    // The capture is declared before the call so it covers the whole read, and it is discarded
    // with everything it took in when the function returns.
    CoutCapture quiet;
    return reader.readObjText(obj, mtl);
}

// Three positions, a texture coordinate and a normal, for faces to use.
const std::string kPools = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.25\nvn 0 0 1\n";

// --- The embedded quad -------------------------------------------------

class EmbeddedQuad : public ::testing::Test {
protected:
    // Reads the quad once for each test, with the capture scoped to that read only, so progress
    // holds exactly that read's console output.
    void SetUp() override {
        CoutCapture capture;
        // The result is stored rather than asserted here, so each test decides for itself whether
        // a failed read matters.
        readOk = reader.readObjResource(RES_QUAD_OBJ, RES_QUAD_MTL);
        progress = capture.text();
    }

    objl::MeshReader reader;
    bool readOk = false;
    std::string progress;
};

TEST_F(EmbeddedQuad, IsOneMeshNamedPlane001) {
    ASSERT_TRUE(readOk);
    ASSERT_EQ(reader.meshes.size(), 1u);
    const objl::Mesh& mesh = reader.meshes[0];
    EXPECT_EQ(mesh.name, "Plane001");
    // One four-corner face becomes two triangles over its own four vertices: corners (0,1,3) and
    // (1,2,3).
    EXPECT_EQ(mesh.indices, (Indices{0, 1, 3, 1, 2, 3}));
    const Vector3 positions[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    const Vector2 texcoords[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.vertices[i].position, positions[i]) << i;
        EXPECT_EQ(mesh.vertices[i].texcoord, texcoords[i]) << i;
        // The made normal comes from cross(p0 - p1, p2 - p1): with p0 = (-1,-1,0), p1 = (1,-1,0)
        // and p2 = (1,1,0), that is cross((-2,0,0), (0,2,0)) = (0,0,-4).
        EXPECT_EQ(mesh.vertices[i].normal, (Vector3{0, 0, -4})) << i; // made, not normalised
    }
    // With a single mesh, the reader-wide index and vertex lists must match that mesh's lists
    // exactly.
    EXPECT_EQ(reader.indices, mesh.indices);
    ASSERT_EQ(reader.vertices.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(reader.vertices[i].position, mesh.vertices[i].position);
        EXPECT_EQ(reader.vertices[i].texcoord, mesh.vertices[i].texcoord);
        EXPECT_EQ(reader.vertices[i].normal, mesh.vertices[i].normal);
    }
}

TEST_F(EmbeddedQuad, CarriesTheWireMaterial) {
    ASSERT_EQ(reader.materials.size(), 1u);
    // The same expectations run on the reader's material list and on the copy held by the mesh, so
    // both paths are checked.
    for (const objl::Material* m : {&reader.materials[0], &reader.meshes.at(0).material}) {
        EXPECT_EQ(m->name, "wire_006135058"); // the MTL line's carriage return trimmed
        EXPECT_EQ(m->ambient, (Vector3{1, 0, 1}));
        EXPECT_EQ(m->diffuse, (Vector3{0.64f, 0.04f, 0.64f}));
        EXPECT_EQ(m->specular, (Vector3{0.5f, 0, 0.5f}));
        EXPECT_EQ(m->specularExponent, 96.0784f);
        EXPECT_EQ(m->opticalDensity, 1.5f);
        EXPECT_EQ(m->dissolve, 1.0f);
        EXPECT_EQ(m->illumination, 2);
        EXPECT_EQ(m->ambientMap, "");
        EXPECT_EQ(m->diffuseMap, "");
        EXPECT_EQ(m->specularMap, "");
        EXPECT_EQ(m->specularHighlightMap, "");
        EXPECT_EQ(m->alphaMap, "");
        EXPECT_EQ(m->bumpMap, "");
    }
}

TEST_F(EmbeddedQuad, WritesThreeProgressReports) {
    // After "o" (on the "g" line), after "g" (on "usemtl"), then on "f",
    // which already knows the material; group lines and the end of the
    // read end the console line.
    const std::string report =
        "\r- Plane001\t| vertices > 4\t| texcoords > 4\t| normals > 0\t| triangles > 0";
    // Every report starts with a carriage return, so on a console each one overwrites the last;
    // only the newlines leave a report standing.
    EXPECT_EQ(progress,
              "\n" + report + "\n" + report + report + "\t| material: wire_006135058" + "\n");
}

// Confirms that the embedded files really use CRLF line ends, so the carriage-return trimming that
// the other quad tests expect is actually exercised.
TEST(EmbeddedQuadText, UsesCarriageReturnLineFeedLineEnds) {
    for (int id : {RES_QUAD_OBJ, RES_QUAD_MTL}) {
        const std::string_view text = findResource(ResourceType::TextFile, id).text();
        ASSERT_FALSE(text.empty()) << id;
        // The last line must end in CRLF as well, so its value fields also carry a trailing
        // carriage return into the parser.
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << id;
        for (std::size_t at = text.find('\n'); at != std::string_view::npos;
             at = text.find('\n', at + 1)) {
            // Guards the text[at - 1] read below: a line feed at offset 0 would have no character
            // before it.
            ASSERT_GT(at, 0u);
            EXPECT_EQ(text[at - 1], '\r') << id << " at " << at;
        }
    }
}

// As the test name says, 9999 is used as an id with no resource. The OBJ read fails and leaves no
// meshes, yet the MTL read succeeds and still adds one material with an empty name.
TEST(MeshReaderResources, AMissingObjReadsAsNothingAndAMissingMtlAsOneDefault) {
    objl::MeshReader reader;
    CoutCapture quiet;
    EXPECT_FALSE(reader.readObjResource(9999, RES_QUAD_MTL));
    EXPECT_TRUE(reader.meshes.empty());
    EXPECT_TRUE(reader.readMtlResource(9999));
    ASSERT_EQ(reader.materials.size(), 1u);
    EXPECT_EQ(reader.materials[0].name, "");
}

// --- Faces ---------------------------------------------------------------

TEST(ObjFaces, CornerIndicesCountFromOneOrBackFromTheEnd) {
    objl::MeshReader reader;
    // With four positions, -1 selects the last one, (3,3,0), while 2 and 1 count from the front;
    // position 3, (2,0,0), goes unused.
    ASSERT_TRUE(readObj(reader, "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 3 3 0\nf -1 2 1\n"));
    ASSERT_EQ(reader.meshes.size(), 1u);
    const auto& v = reader.meshes[0].vertices;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].position, (Vector3{3, 3, 0}));
    EXPECT_EQ(v[1].position, (Vector3{1, 0, 0}));
    EXPECT_EQ(v[2].position, (Vector3{0, 0, 0}));
    EXPECT_EQ(reader.meshes[0].indices, (Indices{0, 1, 2}));
    EXPECT_EQ(reader.meshes[0].name, ""); // no group line
}

TEST(ObjFaces, EveryCornerFormFillsItsFields) {
    objl::MeshReader reader;
    // The corners take the forms position/texcoord/normal, position//normal and
    // position/texcoord/normal; the second "vn" line gives normal index 2 something to refer to.
    ASSERT_TRUE(readObj(reader, kPools + "vn 1 0 0\nf 1/1/1 2//2 3/1/2\n"));
    const auto& v = reader.vertices;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].texcoord, (Vector2{0.5f, 0.25f}));
    EXPECT_EQ(v[0].normal, (Vector3{0, 0, 1}));
    EXPECT_EQ(v[1].texcoord, (Vector2{0, 0})); // 2//2 names no texture coordinate
    EXPECT_EQ(v[1].normal, (Vector3{1, 0, 0}));
    EXPECT_EQ(v[2].position, (Vector3{0, 1, 0}));
    EXPECT_EQ(v[2].texcoord, (Vector2{0.5f, 0.25f}));
}

TEST(ObjFaces, OneCornerWithoutNormalGivesTheWholeFaceTheMadeNormal) {
    objl::MeshReader reader;
    // The middle corner "2/1" names no normal, so the reader makes one from the positions for all
    // three corners and ignores the "vn" the other corners name.
    ASSERT_TRUE(readObj(reader, kPools + "f 1//1 2/1 3//1\n"));
    // cross((0,0,0) - (1,0,0), (0,1,0) - (1,0,0)) = (0, 0, -1)
    for (const objl::Vertex& v : reader.vertices) {
        EXPECT_EQ(v.normal, (Vector3{0, 0, -1}));
    }
}

TEST(ObjFaces, VerticesAreNeverSharedBetweenFaces) {
    objl::MeshReader reader;
    // The triangle makes vertices 0 to 2. The quad "2 4 3 1" makes vertices 3 to 6, cut as (3,4,6)
    // and (4,5,6). That gives seven vertices from only four positions.
    ASSERT_TRUE(readObj(reader, kPools + "v 1 1 0\ng a\nf 1 2 3\nf 2 4 3 1\n"));
    EXPECT_EQ(reader.vertices.size(), 7u);
    EXPECT_EQ(reader.indices, (Indices{0, 1, 2, 3, 4, 6, 4, 5, 6}));
    EXPECT_EQ(reader.meshes.at(0).indices, reader.indices);
}

TEST(ObjFaces, ATwoCornerFaceWithNormalsAddsVerticesButNoMesh) {
    objl::MeshReader reader;
    // Both corners name a normal, so no made normal is needed and the face is not rejected. Two
    // corners form no triangle, though, so no mesh is produced, yet the read still reports
    // success.
    EXPECT_TRUE(readObj(reader, kPools + "g edge\nf 1//1 2//1\n"));
    EXPECT_EQ(reader.vertices.size(), 2u);
    EXPECT_TRUE(reader.indices.empty());
    EXPECT_TRUE(reader.meshes.empty());
    EXPECT_EQ(reader.vertices[1].normal, (Vector3{0, 0, 1}));
}

TEST(ObjFaces, CarriageReturnsTakeTheNextCharacterWithThem) {
    objl::MeshReader reader;
    // The inner "\rX" disappears as a pair, and the final "\r" goes with the line end, leaving
    // "name".
    ASSERT_TRUE(readObj(reader, kPools + "g na\rXme\r\nf 1 2 3\r\n"));
    EXPECT_EQ(meshNames(reader), std::vector<std::string>{"name"});
}

TEST(ObjFaces, TextWithoutFacesReadsAsNothing) {
    objl::MeshReader reader;
    // Group lines without any face, and empty text, both make the read return false.
    EXPECT_FALSE(readObj(reader, kPools + "o empty\ng empty\n"));
    EXPECT_FALSE(readObj(reader, ""));
}

// --- Malformed input: the offending line is skipped ----------------------

class MalformedFace : public ::testing::TestWithParam<std::string> {};

// First the bad face is the only face, so the read fails and leaves nothing. Then a good face "f 3
// 2 1" follows it; position 3, (0,1,0), landing in vertex 0 shows the bad line added nothing.
TEST_P(MalformedFace, IsSkippedWhole) {
    objl::MeshReader reader;
    EXPECT_FALSE(readObj(reader, kPools + "g a\n" + GetParam() + "\n")) << GetParam();
    EXPECT_TRUE(reader.vertices.empty()) << GetParam();
    EXPECT_TRUE(reader.indices.empty()) << GetParam();
    // The same face beside a good one leaves the good one alone.
    ASSERT_TRUE(readObj(reader, kPools + "g a\n" + GetParam() + "\nf 3 2 1\n")) << GetParam();
    ASSERT_EQ(reader.vertices.size(), 3u) << GetParam();
    EXPECT_EQ(reader.vertices[0].position, (Vector3{0, 1, 0})) << GetParam();
}

// kPools holds three positions, one texcoord and one normal, so position 4, texcoord 2, normal 2
// and position -4 all fall outside it.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedFace,
                         ::testing::Values("f 0 1 2",           // indices start at 1
                                           "f 1 2 4",           // past the last position
                                           "f -4 1 2",          // before the first
                                           "f 1/2 2/1 3/1",     // past the last texture coordinate
                                           "f 1//2 2//1 3//1",  // past the last normal
                                           "f 1 x 3",           // not a number
                                           "f 99999999999 1 2", // out of range
                                           "f /1 2 3",          // empty position
                                           "f 1/1/1/1 2 3",     // four pieces
                                           "f 1 2",             // too short for its made normal
                                           "f 1//1 2"));        // likewise

// "1/" splits into the single piece "1", so that face is in fact good;
// keep it out of the table's expectations.
TEST(MalformedFaceNote, ATrailingSlashIsNoPiece) {
    objl::MeshReader reader;
    // The table's "f 1/1/1/1" case fails on four pieces, whereas here each corner holds only the
    // position piece.
    EXPECT_TRUE(readObj(reader, kPools + "f 1/ 2/ 3/\n"));
}

class MalformedPoolLine : public ::testing::TestWithParam<std::string> {};

// The bad line sits between the first and second positions. If it were kept as a value, index 2
// would land on it and vertex 1 would be wrong. A bad "vt" or "vn" line would likewise be picked
// by index 1 in place of the good value, which "-1" reaches from the end.
TEST_P(MalformedPoolLine, IsSkippedSoLaterIndicesCountOnlyGoodValues) {
    objl::MeshReader reader;
    const std::string text = "v 0 0 0\n" + GetParam() + "\nv 1 0 0\nv 0 1 0\nvt 0.5 0.5\n" +
                             "vn 0 0 1\nf 1/1/1 2/1/1 3/-1/-1\n";
    ASSERT_TRUE(readObj(reader, text)) << GetParam();
    ASSERT_EQ(reader.vertices.size(), 3u) << GetParam();
    EXPECT_EQ(reader.vertices[0].texcoord, (Vector2{0.5f, 0.5f})) << GetParam();
    EXPECT_EQ(reader.vertices[0].normal, (Vector3{0, 0, 1})) << GetParam();
    EXPECT_EQ(reader.vertices[1].position, (Vector3{1, 0, 0})) << GetParam();
    EXPECT_EQ(reader.vertices[2].position, (Vector3{0, 1, 0})) << GetParam();
    EXPECT_EQ(reader.vertices[2].texcoord, (Vector2{0.5f, 0.5f})) << GetParam();
    EXPECT_EQ(reader.vertices[2].normal, (Vector3{0, 0, 1})) << GetParam();
}

// "v 1e99 0 0" fails because 1e99 lies beyond float range, not because of its format.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedPoolLine,
                         ::testing::Values("v 1 2", "v", "v 1 x 3", "v 1e99 0 0", "vt 1", "vt",
                                           "vt a b", "vn 1 2", "vn 0 0 nope"));

// Columns of numbers are common in exported files. Each spaced text must
// read exactly as its single-spaced twin; a value line lost to the spacing
// would shift every later index onto the wrong value.
struct SpacingCase {
    // Printed by PrintTo so that a failing case is named in the test output.
    const char* name;
    std::string spaced;
    std::string single;
};

// Found by googletest through argument-dependent lookup, so the printed parameter is the case name
// rather than a dump of the struct's bytes.
void PrintTo(const SpacingCase& c, std::ostream* out) {
    *out << c.name;
}

class BlankRuns : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(BlankRuns, SeparateLikeOneSpace) {
    const SpacingCase& c = GetParam();
    // The faces skip position 1, (9,9,9), and "f -1 -2 -3" counts back from the end. If the
    // spacing lost a "v" line, both kinds of index would land on different positions than in the
    // single-spaced twin.
    const std::string rest = "v 0 1 0\nvt 0.5 0.25\nvn 0 0 1\nf 2/1/1 3/1/1 4/1/1\nf -1 -2 -3\n";
    // Two readers let both results be compared side by side after their separate reads.
    objl::MeshReader spaced, single;
    ASSERT_TRUE(readObj(single, c.single + rest));
    ASSERT_TRUE(readObj(spaced, c.spaced + rest));
    ASSERT_EQ(spaced.vertices.size(), single.vertices.size());
    for (std::size_t i = 0; i < single.vertices.size(); ++i) {
        EXPECT_EQ(spaced.vertices[i].position, single.vertices[i].position) << i;
        EXPECT_EQ(spaced.vertices[i].texcoord, single.vertices[i].texcoord) << i;
        EXPECT_EQ(spaced.vertices[i].normal, single.vertices[i].normal) << i;
    }
    EXPECT_EQ(spaced.indices, single.indices);
    // Position 1 is never used by the faces, so vertex 0 must hold position 2, which the spacing
    // must not have shifted.
    EXPECT_EQ(spaced.vertices[0].position, (Vector3{1, 0, 0})); // the second "v" line
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlankRuns,
    ::testing::Values(
        SpacingCase{"DoubleSpaces", "v 9 9 9\nv 1  0  0\nv 0 0 1\n", "v 9 9 9\nv 1 0 0\nv 0 0 1\n"},
        SpacingCase{"Columns",
                    "v    9.0   9.0   9.0\nv    1.0   0.0   0.0\n"
                    "v    0.0   0.0   1.0\n",
                    "v 9.0 9.0 9.0\nv 1.0 0.0 0.0\nv 0.0 0.0 1.0\n"},
        SpacingCase{"Tabs", "v\t9\t9\t9\nv\t1\t0\t0\nv 0 \t0\t 1\n", "v 9 9 9\nv 1 0 0\nv 0 0 1\n"},
        SpacingCase{"CarriageReturnLineEnds", "v 9 9 9 \r\nv 1  0  0\r\nv 0 0 1\r\n",
                    "v 9 9 9\nv 1 0 0\nv 0 0 1\n"},
        SpacingCase{"TexcoordAndNormalLines",
                    "v 9 9 9\nv 1 0 0\nv 0 0 1\nvt  0.75\t0.125\nvn 1  0   0\n",
                    "v 9 9 9\nv 1 0 0\nv 0 0 1\nvt 0.75 0.125\nvn 1 0 0\n"},
        SpacingCase{"FaceCorners", "v 9 9 9\nv 1 0 0\nv 0 0 1\nv 0 1 0\nf 2  3\t\t4\n",
                    "v 9 9 9\nv 1 0 0\nv 0 0 1\nv 0 1 0\nf 2 3 4\n"}));

// A face whose corners all sit on one position would be cut into a number
// of indices growing with the square of its corners (48 million for these
// 4000). The read fails instead, keeping nothing, as a text without faces
// does.
TEST(ObjFaces, AFaceOfThousandsOfIdenticalCornersFailsTheRead) {
    std::string face = "f";
    for (int i = 0; i < 4000; ++i) {
        face += " 1";
    }
    objl::MeshReader reader;
    // The good faces before and after the huge face are lost as well: the whole read fails, not
    // just the offending line.
    EXPECT_FALSE(readObj(reader, kPools + "g a\nf 1 2 3\n" + face + "\nf 1 2 3\n"));
    EXPECT_TRUE(reader.meshes.empty());
    EXPECT_TRUE(reader.vertices.empty());
    EXPECT_TRUE(reader.indices.empty());
    // The same reader reads the next text as usual.
    EXPECT_TRUE(readObj(reader, kPools + "f 1 2 3\n"));
    EXPECT_EQ(reader.indices, (Indices{0, 1, 2}));
}

TEST(ObjMaterials, MoreUseMaterialNamesThanMeshesAreDropped) {
    objl::MeshReader reader;
    const std::string mtl = "newmtl a\nKd 1 0 0\nnewmtl b\nKd 0 1 0\n";
    // Only one mesh is closed, so only the first "usemtl" name, "a", is used; "b" and "c" have no
    // mesh to dress.
    ASSERT_TRUE(readObj(
        reader, "mtllib x\nusemtl a\nusemtl b\nusemtl c\n" + kPools + "g one\nf 1 2 3\n", mtl));
    ASSERT_EQ(reader.meshes.size(), 1u);
    EXPECT_EQ(reader.meshes[0].material.name, "a");
}

// --- Meshes, names and materials ----------------------------------------

TEST(ObjMeshes, MaterialChangesSplitAGroupIntoNumberedParts) {
    objl::MeshReader reader;
    const std::string mtl = "newmtl a\nKd 1 0 0\nnewmtl b\nKd 0 1 0\nnewmtl c\nKd 0 0 1\n";
    // Each "usemtl" after faces closes the faces so far into a mesh. Those meshes take numbered
    // names, and the last mesh keeps the plain group name.
    ASSERT_TRUE(readObj(reader,
                        "mtllib m.mtl\n" + kPools +
                            "g box\nusemtl a\nf 1 2 3\nusemtl b\nf 1 2 3\nusemtl c\nf 1 2 3\n",
                        mtl));
    EXPECT_EQ(meshNames(reader), (std::vector<std::string>{"box_2", "box_3", "box"}));
    ASSERT_EQ(reader.meshes.size(), 3u);
    EXPECT_EQ(reader.meshes[0].material.diffuse, (Vector3{1, 0, 0}));
    EXPECT_EQ(reader.meshes[1].material.diffuse, (Vector3{0, 1, 0}));
    EXPECT_EQ(reader.meshes[2].material.diffuse, (Vector3{0, 0, 1}));
    for (const objl::Mesh& mesh : reader.meshes) {
        // Mesh indices restart at 0 for every mesh, while the reader-wide list runs on across
        // meshes, from 0 through 8.
        EXPECT_EQ(mesh.indices, (Indices{0, 1, 2})) << mesh.name; // into its own vertices
    }
    EXPECT_EQ(reader.indices, (Indices{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ObjMeshes, TheSuffixSkipsNamesAlreadyTaken) {
    objl::MeshReader reader;
    // "g box" closes "box_2". "usemtl m" then closes a part of "box"; its suffix 2 is taken, so it
    // becomes "box_3". The final mesh is plain "box".
    ASSERT_TRUE(readObj(reader, kPools + "g box_2\nf 1 2 3\ng box\nf 1 2 3\nusemtl m\nf 1 2 3\n"));
    EXPECT_EQ(meshNames(reader), (std::vector<std::string>{"box_2", "box_3", "box"}));
}

TEST(ObjMeshes, TheKthUseMaterialDressesTheKthMeshWhereverItWasWritten) {
    objl::MeshReader reader;
    // The one "usemtl" appears under "second", but as the first "usemtl" it pairs with the first
    // mesh, and the second mesh keeps the default material.
    ASSERT_TRUE(readObj(reader,
                        "mtllib m\n" + kPools + "g first\nf 1 2 3\ng second\nusemtl red\nf 1 2 3\n",
                        "newmtl red\nKd 1 0 0\n"));
    EXPECT_EQ(meshNames(reader), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(reader.meshes[0].material.name, "red");
    EXPECT_EQ(reader.meshes[1].material.name, "");
}

TEST(ObjMeshes, AnUnknownMaterialNameLeavesTheDefault) {
    objl::MeshReader reader;
    // Material names are compared exactly, so "Red" does not find "red", and the mesh keeps an
    // unnamed default.
    ASSERT_TRUE(readObj(reader, "mtllib m\n" + kPools + "usemtl Red\nf 1 2 3\n", "newmtl red\n"));
    EXPECT_EQ(reader.meshes.at(0).material.name, "");
}

TEST(ObjMeshes, GroupLinesNameTheNextMesh) {
    objl::MeshReader reader;
    // A first group line that is neither "o" nor "g" names the mesh
    // "unnamed"; a later one that closes a mesh takes its arguments.
    ASSERT_TRUE(readObj(reader, kPools + "gx one\nf 1 2 3\ngx two\nf 1 2 3\n"));
    EXPECT_EQ(meshNames(reader), (std::vector<std::string>{"unnamed", "two"}));
    // "o" then "g" without faces between: the later name wins.
    ASSERT_TRUE(readObj(reader, kPools + "o obj\ng grp\nf 1 2 3\ngroup\n"));
    EXPECT_EQ(meshNames(reader), (std::vector<std::string>{"grp"}));
}

TEST(ObjMeshes, FacesBeforeTheFirstGroupJoinItsMesh) {
    objl::MeshReader reader;
    // The first triangle's three vertices join "first", which ends up with six.
    ASSERT_TRUE(readObj(reader, kPools + "f 1 2 3\ng first\nf 1 2 3\n"));
    ASSERT_EQ(meshNames(reader), (std::vector<std::string>{"first"}));
    EXPECT_EQ(reader.meshes[0].vertices.size(), 6u);
}

TEST(ObjMeshes, ALaterUnnamedGroupLineWithNothingPendingGivesUnnamed) {
    objl::MeshReader reader;
    // Nothing is pending when "gx second" arrives, so the name set by "g first" is replaced with
    // "unnamed".
    ASSERT_TRUE(readObj(reader, kPools + "g first\ngx second\nf 1 2 3\n"));
    EXPECT_EQ(meshNames(reader), (std::vector<std::string>{"unnamed"}));
}

TEST(ObjMeshes, TwoCornerFacesStayPendingAcrossGroups) {
    objl::MeshReader reader;
    // The edge's vertices are still pending when the triangle arrives, so
    // the triangle's indices count past them.
    ASSERT_TRUE(readObj(reader, kPools + "g a\nf 1//1 2//1\ng b\nf 1 2 3\n"));
    ASSERT_EQ(reader.meshes.size(), 1u);
    EXPECT_EQ(reader.meshes[0].name, "b");
    EXPECT_EQ(reader.meshes[0].vertices.size(), 5u);
    EXPECT_EQ(reader.meshes[0].indices, (Indices{2, 3, 4}));
}

TEST(ObjMeshes, EveryMtllibAppendsTheMaterialsAgainAndTheFirstMatchWins) {
    objl::MeshReader reader;
    // Adds one blue "red" before the OBJ read. Each of the two "mtllib" lines then appends the red
    // "red", giving three materials. The lookup takes the first match, which is the blue one.
    reader.readMtlText("newmtl red\nKd 0 0 1\n");
    ASSERT_TRUE(readObj(reader, "mtllib a\nmtllib b\n" + kPools + "usemtl red\nf 1 2 3\n",
                        "newmtl red\nKd 1 0 0\n"));
    ASSERT_EQ(reader.materials.size(), 3u);
    EXPECT_EQ(reader.materials[1].diffuse, (Vector3{1, 0, 0}));
    EXPECT_EQ(reader.meshes.at(0).material.diffuse, (Vector3{0, 0, 1}));
}

TEST(ObjMeshes, ASecondReadReplacesTheGeometryButKeepsTheMaterials) {
    objl::MeshReader reader;
    // A second read replaces meshes, vertices and indices, while the single "mtllib" in each read
    // adds one more "m", giving two in all.
    ASSERT_TRUE(readObj(reader, "mtllib a\n" + kPools + "g one\nf 1 2 3\nf 1 2 3\n", "newmtl m\n"));
    ASSERT_TRUE(readObj(reader, "mtllib a\n" + kPools + "g two\nf 3 2 1\n", "newmtl m\n"));
    EXPECT_EQ(meshNames(reader), std::vector<std::string>{"two"});
    EXPECT_EQ(reader.vertices.size(), 3u);
    EXPECT_EQ(reader.indices, (Indices{0, 1, 2}));
    EXPECT_EQ(reader.materials.size(), 2u);
}

// --- Progress ------------------------------------------------------------

std::size_t countReports(const std::string& output) {
    // Counts each "\r- " that starts a report, resuming the search one character past each hit.
    std::size_t count = 0;
    for (std::size_t at = output.find("\r- "); at != std::string::npos;
         at = output.find("\r- ", at + 1)) {
        ++count;
    }
    return count;
}

TEST(ObjProgress, ReportsEveryThousandLinesOnceNamed) {
    std::string text = kPools;
    // The 1001 comment lines push the line count past one thousand.
    for (int i = 0; i < 1001; ++i) {
        text += "# filler\n";
    }
    objl::MeshReader reader;
    {
        CoutCapture capture;
        reader.readObjText(text, "");
        // With no group line, nothing is named, and only the newline written at the end of the
        // read appears.
        EXPECT_EQ(capture.text(), "\n"); // nothing named yet: no reports
    }
    CoutCapture capture;
    reader.readObjText("g named\n" + text + "f 1 2 3\n", "");
    // Lines 1 and 1001 after the group line report.
    EXPECT_EQ(countReports(capture.text()), 2u);
    // The group line writes its newline first, and the first report follows it.
    EXPECT_EQ(capture.text().substr(0, 2), "\n\r");
}

TEST(ObjProgress, ReportsPendingTrianglesAndTheLastMaterial) {
    CoutCapture capture;
    objl::MeshReader reader;
    // Two-corner faces add vertices without indices, so no material change
    // closes them and the third report counts them: 6 / 3 "triangles".
    reader.readObjText(kPools + "g a\nusemtl x\nf 1//1 2//1\nf 1//1 2//1\nf 1//1 2//1\n"
                                "usemtl y\n# one\n",
                       "");
    const std::string counts = "\r- a\t| vertices > 3\t| texcoords > 1\t| normals > 1";
    EXPECT_EQ(capture.text(), "\n" + counts + "\t| triangles > 0" + counts +
                                  "\t| triangles > 0\t| material: x" + counts +
                                  "\t| triangles > 2\t| material: y\n");
}

// --- MTL ------------------------------------------------------------------

TEST(MtlText, SetsEveryField) {
    objl::MeshReader reader;
    // "newmtl one\r" loses its carriage return in the name, while "map_Ka a.png\r" keeps it.
    // "map_Ns" feeds specularHighlightMap and "map_d" feeds alphaMap.
    EXPECT_TRUE(reader.readMtlText("newmtl one\r\nKa 0.1 0.2 0.3\nKd 1 2 3\nKs 4 5 6\nNs 7\n"
                                   "Ni 8\nd 0.5\nillum 9\nmap_Ka a.png\r\nmap_Kd b\nmap_Ks c\n"
                                   "map_Ns e\nmap_d f\nmap_Bump g\n"));
    ASSERT_EQ(reader.materials.size(), 1u);
    const objl::Material& m = reader.materials[0];
    EXPECT_EQ(m.name, "one");
    EXPECT_EQ(m.ambient, (Vector3{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(m.diffuse, (Vector3{1, 2, 3}));
    EXPECT_EQ(m.specular, (Vector3{4, 5, 6}));
    EXPECT_EQ(m.specularExponent, 7.0f);
    EXPECT_EQ(m.opticalDensity, 8.0f);
    EXPECT_EQ(m.dissolve, 0.5f);
    EXPECT_EQ(m.illumination, 9);
    EXPECT_EQ(m.ambientMap, "a.png\r"); // map names keep the carriage return
    EXPECT_EQ(m.diffuseMap, "b");
    EXPECT_EQ(m.specularMap, "c");
    EXPECT_EQ(m.specularHighlightMap, "e");
    EXPECT_EQ(m.alphaMap, "f");
    EXPECT_EQ(m.bumpMap, "g");
}

TEST(MtlText, RunsOfBlanksSeparateTheColourNumbers) {
    objl::MeshReader reader;
    // The carriage return ends up inside the last Kd field, and it still parses because parseFloat
    // stops at the first character that is not part of a number.
    reader.readMtlText("newmtl a\nKa  0.25 0.5  1\nKd\t0.5\t0.25\t1\r\nKs 1 \t 0   0.5\n");
    ASSERT_EQ(reader.materials.size(), 1u);
    EXPECT_EQ(reader.materials[0].ambient, (Vector3{0.25f, 0.5f, 1}));
    EXPECT_EQ(reader.materials[0].diffuse, (Vector3{0.5f, 0.25f, 1}));
    EXPECT_EQ(reader.materials[0].specular, (Vector3{1, 0, 0.5f}));
}

TEST(MtlText, AllThreeBumpKeywordsSetTheBumpMap) {
    objl::MeshReader reader;
    reader.readMtlText("newmtl a\nmap_bump x\nnewmtl b\nbump y\n");
    ASSERT_EQ(reader.materials.size(), 2u);
    EXPECT_EQ(reader.materials[0].bumpMap, "x");
    EXPECT_EQ(reader.materials[1].bumpMap, "y");
}

TEST(MtlText, NamesDefaultsAndSkippedLines) {
    objl::MeshReader reader;
    // Bare "newmtl" names its material "none" and receives the earlier "Kd 1 1 1". "newmtl\t"
    // starts the second material. Bad "Kd", "Ns", "illum", "Ka" and "Ks" lines leave its fields
    // untouched, and "Tr" and "Ke" are not read at all.
    reader.readMtlText("Kd 1 1 1\nnewmtl\nnewmtl\t\nKd 0.5 0.5\nNs 3\nNs abc\nillum x\n"
                       "Ka 1 2 3 4\nKs 1 bad 3\nTr 1\nKe 1 1 1\n");
    ASSERT_EQ(reader.materials.size(), 2u);
    // What comes before the first "newmtl" belongs to the material it names.
    EXPECT_EQ(reader.materials[0].name, "none");
    EXPECT_EQ(reader.materials[0].diffuse, (Vector3{1, 1, 1}));
    const objl::Material& last = reader.materials[1];
    EXPECT_EQ(last.name, "none");                // "newmtl\t" is only 7 characters
    EXPECT_EQ(last.diffuse, (Vector3{0, 0, 0})); // two numbers: skipped
    EXPECT_EQ(last.specularExponent, 3.0f);      // "abc" does not overwrite it
    EXPECT_EQ(last.illumination, 0);
    EXPECT_EQ(last.ambient, (Vector3{0, 0, 0}));  // four numbers: skipped
    EXPECT_EQ(last.specular, (Vector3{0, 0, 0})); // one bad number: skipped whole
    EXPECT_EQ(last.dissolve, 0.0f);
}

TEST(MtlText, ANameWithTrailingBlanksAndCarriageReturn) {
    objl::MeshReader reader;
    // "newmtl\r" is no "newmtl" line at all: its keyword holds the CR.
    reader.readMtlText("newmtl a b \t\r\nnewmtl\r\nnewmtl \r\n");
    // "newmtl a b \t\r" and "newmtl \r" each add a material. "newmtl\r" adds none, because its
    // keyword is not "newmtl".
    ASSERT_EQ(reader.materials.size(), 2u);
    EXPECT_EQ(reader.materials[0].name, "a b \t"); // blanks before the CR stay
    EXPECT_EQ(reader.materials[1].name, "\r");     // nothing but a CR is left as it is
}

TEST(MtlText, EmptyTextAddsOneDefaultMaterial) {
    objl::MeshReader reader;
    // Unlike a bare "newmtl", which names its material "none", empty text gives one material whose
    // name is empty and whose dissolve is 0.
    EXPECT_TRUE(reader.readMtlText(""));
    ASSERT_EQ(reader.materials.size(), 1u);
    EXPECT_EQ(reader.materials[0].name, "");
    EXPECT_EQ(reader.materials[0].dissolve, 0.0f);
}

} // namespace
