// HACK: stand-in until the OBJ reader lands. It gives the arrays the
// embedded quad flattens to, so the scene can be built and drawn; the real
// constructor replaces this file whole.
#include "mesh/flat_mesh.h"

FlatMesh::FlatMesh(int) {
    positions = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    texcoords = {0, 0, 1, 0, 1, 1, 0, 1};
    normals = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
    tangents = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    bitangents = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    indices = {0, 1, 3, 1, 2, 3};
    numVertices = 4;
    numIndices = 6;
}
