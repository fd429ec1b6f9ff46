// Reads the subset of Wavefront OBJ and MTL text the program's quad uses.
// The resource reads only fetch the embedded bytes; the text reads do the
// parsing, so tests and fuzzers can hand in any text.
#pragma once

#include "mesh/mesh_types.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace objl {

class MeshReader {
public:
    // mesh_reader_resources.cpp: the embedded texts.
    // Reads OBJ text resource `objResourceId`; every "mtllib" line reads
    // MTL resource `mtlResourceId`. False when nothing at all was read, or
    // when a face had more indices than triangulate accepts (then nothing
    // of the text is kept).
    bool readObjResource(int objResourceId, int mtlResourceId);
    // Appends the materials of MTL text resource `mtlResourceId`.
    bool readMtlResource(int mtlResourceId);

    // obj_reader.cpp and mtl_reader.cpp: the same reads from text in hand;
    // `mtlText` serves every "mtllib".
    bool readObjText(std::string_view objText, std::string_view mtlText);
    bool readMtlText(std::string_view mtlText);

    std::vector<Mesh> meshes;           // in the order they were closed
    std::vector<Vertex> vertices;       // every face vertex of the text
    std::vector<std::uint32_t> indices; // into `vertices`
    std::vector<Material> materials;    // kept across OBJ reads
};

} // namespace objl
