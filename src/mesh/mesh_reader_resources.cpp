// The reader's resource entry points: fetch the embedded bytes, then parse.
#include "mesh/mesh_reader.h"
#include "platform/resources.h"

namespace objl {

namespace {

std::string_view textResource(int id) {
    return findResource(ResourceType::TextFile, id).text();
}

} // namespace

// The resources never change while the program runs, so reading the MTL
// text once serves every "mtllib" line as well as reading it each time.
bool MeshReader::readObjResource(int objResourceId, int mtlResourceId) {
    return readObjText(textResource(objResourceId), textResource(mtlResourceId));
}

bool MeshReader::readMtlResource(int mtlResourceId) {
    return readMtlText(textResource(mtlResourceId));
}

} // namespace objl
