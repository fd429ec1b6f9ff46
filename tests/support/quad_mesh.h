// The quad as the program flattens it, built by hand so tests need no mesh
// reader.
#pragma once

#include "mesh/flat_mesh.h"

inline FlatMesh makeQuad(float half = 1.0f) {
    FlatMesh m;
    m.positions = {-half, -half, 0, half, -half, 0, half, half, 0, -half, half, 0};
    m.texcoords = {0, 0, 1, 0, 1, 1, 0, 1};
    m.normals = {0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, -1};
    m.tangents = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    m.bitangents = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    m.indices = {0, 1, 3, 1, 2, 3};
    m.numVertices = 4;
    m.numIndices = 6;
    return m;
}
