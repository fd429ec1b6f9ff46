#include "mesh/face_vertices.h"

#include "mesh/line_tokenizer.h"

#include <string>

namespace objl {

namespace {

// Looks up one pool element into `out`; false when the index names none.
template <class T> bool lookUp(const std::vector<T>& pool, const std::string& indexText, T& out) {
    const T* element = elementAt(pool, indexText);
    if (!element) {
        return false;
    }
    out = *element;
    return true;
}

// Sets the working vertex from one corner ("p", "p/t", "p/t/n" or "p//n").
// The vertex carries over from the corner before, so a corner without a
// normal keeps the previous one until the made normal replaces it.
bool readCorner(const std::string& corner, const VertexPools& pools, Vertex& vertex,
                bool& lacksNormal) {
    const std::vector<std::string> pieces = splitBy(corner, "/");
    if (pieces.empty() || pieces.size() > 3) {
        return false;
    }
    if (!lookUp(pools.positionPool, pieces[0], vertex.position)) {
        return false;
    }
    vertex.texcoord = Vector2{};
    const bool namesTexcoord = pieces.size() == 2 || (pieces.size() == 3 && !pieces[1].empty());
    if (namesTexcoord && !lookUp(pools.texcoordPool, pieces[1], vertex.texcoord)) {
        return false;
    }
    if (pieces.size() < 3) {
        lacksNormal = true;
        return true;
    }
    return lookUp(pools.normalPool, pieces[2], vertex.normal);
}

} // namespace

bool makeFaceVertices(std::string_view line, const VertexPools& pools, std::vector<Vertex>& face) {
    face.clear();
    Vertex vertex;
    bool lacksNormal = false;
    for (const std::string& corner : splitFields(argumentsOf(line))) {
        // Malformed input: a corner naming nothing, with no or too many
        // pieces, or a face too short for its made normal, drops the whole
        // face line; nothing of it reaches the lists.
        if (!readCorner(corner, pools, vertex, lacksNormal)) {
            face.clear();
            return false;
        }
        face.push_back(vertex);
    }
    if (!lacksNormal) {
        return true;
    }
    if (face.size() < 3) {
        face.clear();
        return false;
    }
    const Vector3 normal =
        cross(face[0].position - face[1].position, face[2].position - face[1].position);
    for (Vertex& v : face) {
        v.normal = normal;
    }
    return true;
}

} // namespace objl
