// Building the quad from its embedded text, or ending the process.
#include "dialogs/startup_failure.h"
#include "mesh/flat_mesh.h"
#include "mesh/mesh_reader.h"
#include "resource_ids.h"

namespace {

// A read that fails and one that succeeds without closing any mesh (only
// two-corner faces) both leave nothing to draw: the same fatal failure.
void flattenOrExit(bool readOk, const objl::MeshReader& reader, FlatMesh& flat) {
    if (readOk && flattenMesh(reader, flat))
        return;
    exitOnStartupFailure("Failed to load mesh", StartupCleanup::WindowLibrary);
}

} // namespace

FlatMesh::FlatMesh(int objResourceId) {
    objl::MeshReader reader;
    const bool readOk = reader.readObjResource(objResourceId, RES_QUAD_MTL);
    flattenOrExit(readOk, reader, *this);
}

FlatMesh::FlatMesh(std::string_view objText, std::string_view mtlText) {
    objl::MeshReader reader;
    const bool readOk = reader.readObjText(objText, mtlText);
    flattenOrExit(readOk, reader, *this);
}
