// Seeded random damage to valid OBJ and MTL text. The reader must neither
// crash nor read outside its lists (the sanitizer build catches that), and
// what it returns must hang together.
#include "cout_capture.h"
#include "mesh/flat_mesh.h"
#include "mesh/mesh_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

namespace {

// The sample mixes CRLF and LF line ends. It has negative face indices, faces of five and of two
// vertices, a vt with three values, a line with a leading space, an unknown keyword and an l line.
// Read undamaged, it gives four meshes.
const std::string kObj = "# sample\r\nmtllib s.mtl\r\n"
                         "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 1.5 0.25\n"
                         "vt 0 0\nvt 1 0 0\nvt 1 1\nvn 0 0 1\nvn 0 1 0\n"
                         "o first\r\ng first\nusemtl red\r\n"
                         "f 1/1/1 2/2/1 3/3/2\nf 1 2 3 4 5\ns off\n"
                         "g second\nf -1//1 -2//2 -3//1\nusemtl green\nf 1/1 2/2 3/3 4/1\n"
                         "f 4//1 5//2\nusemtl blue\ngx third\n f 5 4 3 2 1\nl 1 2\n";

// The sample ends with a newmtl that has no name and a Ks that has only two values.
const std::string kMtl = "newmtl red\r\nKa 1 0 0\r\nKd 0.5 0 0\r\nNs 10\r\nillum 2\r\n"
                         "map_Kd red.png\r\nnewmtl green\nKd 0 1 0\nd 0.5\nNi 1.2\n"
                         "bump b.png\nnewmtl\nKs 1 1\n";

// Pieces that make trouble in this format: separators, signs, exponents,
// huge and special numbers, line ends, keywords.
const char* const kInserts[] = {
    " ",        "/",       "//",          "-",           "-1",           "0",
    "9",        ".",       "e",           "e99",         "\r",           "\n",
    "\t",       "\r\n",    "nan",         "inf",         "1e40",         "f ",
    "v ",       "vt ",     "vn ",         "g ",          "o ",           "usemtl x\n",
    "mtllib\n", "newmtl ", "99999999999", "-2147483648", "f 1//1 2//1\n"};

// Applies one to four edits. Each edit picks a position from 0 to the text's length inclusive and
// a length from 1 to 8, then one of five kinds with equal odds.
std::string mutate(std::string text, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        // An empty text gives position 0, which only an insert or an erase can use.
        const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        const std::size_t length = 1 + random() % 8;
        switch (random() % 5) {
        case 0:
            text.insert(at, kInserts[random() % std::size(kInserts)]);
            break;
        case 1:
            // min keeps the erase start inside the text, so an erase at the very end removes
            // nothing.
            text.erase(std::min(at, text.size()), length);
            break;
        case 2:
            if (at < text.size()) {
                // These are printable ASCII characters: ' ' plus 0 to 94 gives codes 32 to 126.
                text[at] = static_cast<char>(' ' + random() % 95);
            }
            break;
        case 3: // copy a stretch elsewhere, often whole lines
            if (at < text.size()) {
                // Copies 4 to 32 characters starting at `at`, which is long enough to repeat whole
                // lines.
                text.insert(random() % (text.size() + 1), text.substr(at, length * 4));
            }
            break;
        default:
            if (at < text.size()) {
                // The literal holds 14 characters, so % 14 picks a digit, '-', '/', a space or a
                // newline.
                text[at] = "0123456789-/ \n"[random() % 14];
            }
            break;
        }
    }
    return text;
}

// readOk must be true exactly when something landed in meshes, vertices or indices. Every index
// must stay inside its own vertex list, and mesh indices must add up to the global list.
// Flattening must succeed exactly when there are meshes, with three position values per vertex and
// as many tangent values as position values.
void expectConsistent(const objl::MeshReader& reader, bool readOk) {
    EXPECT_EQ(readOk,
              !(reader.meshes.empty() && reader.vertices.empty() && reader.indices.empty()));
    for (std::uint32_t index : reader.indices) {
        ASSERT_LT(index, reader.vertices.size());
    }
    std::size_t meshIndices = 0;
    std::size_t meshVertices = 0;
    for (const objl::Mesh& mesh : reader.meshes) {
        EXPECT_FALSE(mesh.indices.empty());
        for (std::uint32_t index : mesh.indices) {
            ASSERT_LT(index, mesh.vertices.size()) << mesh.name;
        }
        meshIndices += mesh.indices.size();
        meshVertices += mesh.vertices.size();
    }
    EXPECT_EQ(meshIndices, reader.indices.size());
    EXPECT_LE(meshVertices, reader.vertices.size());

    FlatMesh flat;
    EXPECT_EQ(flattenMesh(reader, flat), !reader.meshes.empty());
    EXPECT_EQ(flat.positions.size(), 3u * static_cast<std::size_t>(flat.numVertices));
    EXPECT_EQ(flat.tangents.size(), flat.positions.size());
    EXPECT_EQ(flat.indices.size(), static_cast<std::size_t>(flat.numIndices));
}

TEST(MeshMutation, DamagedTextNeverBreaksTheReader) {
    // A fixed seed makes every round, and so any failure, come out the same on each run.
    std::mt19937 random(20240611);
    CoutCapture quiet;
    objl::MeshReader reused; // a reader read many times must stay sound too
    for (int round = 0; round < 4000; ++round) {
        // Two rounds in three damage the OBJ.
        const bool damageObj = round % 3 != 2;
        const std::string obj = damageObj ? mutate(kObj, random) : kObj;
        // This reads as (damageObj && odd round) ? kMtl : mutated MTL. Round 0 damages both, round
        // 1 only the OBJ and round 2 only the MTL, so no round leaves both intact.
        const std::string mtl = damageObj && round % 2 ? kMtl : mutate(kMtl, random);
        SCOPED_TRACE(::testing::Message() << "round " << round << "\nOBJ:\n"
                                          << obj << "\nMTL:\n"
                                          << mtl);
        objl::MeshReader reader;
        expectConsistent(reader, reader.readObjText(obj, mtl));
        // Also reads the MTL text on its own, after the OBJ read.
        reader.readMtlText(mtl);
        // Every tenth round reads again into the one long-lived reader, clearing only its
        // materials afterwards.
        if (round % 10 == 0) {
            expectConsistent(reused, reused.readObjText(obj, mtl));
            reused.materials.clear();
        }
        // An ASSERT in expectConsistent returns only from that helper, so the loop checks for
        // failures itself. It stops at the first bad round, so the log holds one traced input
        // rather than thousands.
        if (HasFatalFailure() || HasNonfatalFailure()) {
            break;
        }
    }
}

TEST(MeshMutation, TheSampleItselfReadsFully) {
    CoutCapture quiet;
    objl::MeshReader reader;
    ASSERT_TRUE(reader.readObjText(kObj, kMtl));
    ASSERT_EQ(reader.meshes.size(), 4u);
    EXPECT_EQ(reader.meshes[0].name, "first");
    EXPECT_EQ(reader.meshes[0].material.name, "red");
    EXPECT_EQ(reader.meshes[1].material.name, "green");
}

} // namespace
