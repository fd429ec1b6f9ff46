// The values the mesh reader produces: vertices, materials and meshes.
// Plain values, copied when stored.
#pragma once

#include "mesh/vector_math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace objl {

struct Vertex {
    Vector3 position;
    Vector3 normal; // as read or made; not normalised
    Vector2 texcoord;
};

struct Material {
    std::string name;
    Vector3 ambient;
    Vector3 diffuse;
    Vector3 specular;
    float specularExponent = 0.0f;
    float opticalDensity = 0.0f;
    float dissolve = 0.0f;
    std::int32_t illumination = 0;
    std::string ambientMap;
    std::string diffuseMap;
    std::string specularMap;
    std::string specularHighlightMap;
    std::string alphaMap;
    std::string bumpMap;
};

struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices; // into `vertices`, three per triangle
    Material material;
};

} // namespace objl
