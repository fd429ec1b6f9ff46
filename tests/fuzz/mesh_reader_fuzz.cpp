// Feeds arbitrary bytes to the mesh reader: OBJ text, then after the first
// NUL byte the MTL text that its "mtllib" lines read. Aborts on any result
// that does not hang together; the sanitizers catch the rest.
#include "mesh/flat_mesh.h"
#include "mesh/mesh_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void checkReader(const objl::MeshReader& reader, bool readOk) {
    check(readOk == !(reader.meshes.empty() && reader.vertices.empty() && reader.indices.empty()));
    for (std::uint32_t index : reader.indices) {
        check(index < reader.vertices.size());
    }
    for (const objl::Mesh& mesh : reader.meshes) {
        for (std::uint32_t index : mesh.indices) {
            check(index < mesh.vertices.size());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The progress reports would flood the fuzzer's output.
    static std::ostringstream sink;
    static std::streambuf* const previous = std::cout.rdbuf(sink.rdbuf());
    (void)previous;
    sink.str("");

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view obj = input.substr(0, split);
    const std::string_view mtl =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    objl::MeshReader reader;
    checkReader(reader, reader.readObjText(obj, mtl));
    FlatMesh flat;
    check(flattenMesh(reader, flat) == !reader.meshes.empty());
    return 0;
}
