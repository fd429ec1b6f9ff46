// The OBJ text read: pools of values, faces gathered into meshes that close
// at group and material changes, and a progress line on standard output.
#include "mesh/face_vertices.h"
#include "mesh/line_tokenizer.h"
#include "mesh/mesh_reader.h"
#include "mesh/triangulate.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace objl {

namespace {

// What one OBJ read keeps while it walks the lines; dropped at its end.
struct ObjReadState {
    VertexPools pools;
    std::vector<Vertex> pendingVertices;
    std::vector<std::uint32_t> pendingIndices;
    std::string pendingName;
    std::vector<std::string> materialNames;
    bool groupSeen = false;
    unsigned progressCounter = 1000;
};

// Drops each carriage return together with the character after it; for a
// line ending in one, that is just the carriage return.
std::string withoutCarriageReturns(std::string_view line) {
    std::string kept;
    kept.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\r') {
            ++i;
        } else {
            kept.push_back(line[i]);
        }
    }
    return kept;
}

// Starts with a carriage return so that reports overwrite one another on a
// console; group lines and the end of the read finish the line.
void writeProgress(const ObjReadState& s) {
    std::cout << "\r- " << s.pendingName << "\t| vertices > " << s.pools.positionPool.size()
              << "\t| texcoords > " << s.pools.texcoordPool.size() << "\t| normals > "
              << s.pools.normalPool.size() << "\t| triangles > " << s.pendingVertices.size() / 3;
    if (!s.materialNames.empty()) {
        std::cout << "\t| material: " << s.materialNames.back();
    }
}

void countLine(ObjReadState& s) {
    s.progressCounter = (s.progressCounter + 1) % 1000;
    if (s.progressCounter == 1 && !s.pendingName.empty()) {
        writeProgress(s);
    }
}

void closeMesh(MeshReader& reader, ObjReadState& s, std::string name) {
    Mesh mesh;
    mesh.name = std::move(name);
    mesh.vertices = std::move(s.pendingVertices);
    mesh.indices = std::move(s.pendingIndices);
    reader.meshes.push_back(std::move(mesh));
    s.pendingVertices.clear();
    s.pendingIndices.clear();
}

bool hasPendingMesh(const ObjReadState& s) {
    return !s.pendingVertices.empty() && !s.pendingIndices.empty();
}

// The group name with the first free "_2", "_3", ... suffix.
std::string splitPartName(const MeshReader& reader, const std::string& group) {
    for (int n = 2;; ++n) {
        std::string name = group + "_" + std::to_string(n);
        const bool taken = std::any_of(reader.meshes.begin(), reader.meshes.end(),
                                       [&](const Mesh& m) { return m.name == name; });
        if (!taken) {
            return name;
        }
    }
}

bool isGroupLine(const std::string& line, const std::string& keyword) {
    return keyword == "o" || keyword == "g" || (!line.empty() && line[0] == 'g');
}

void readGroupLine(MeshReader& reader, ObjReadState& s, const std::string& line,
                   const std::string& keyword) {
    const bool named = keyword == "o" || keyword == "g";
    if (!s.groupSeen) {
        s.groupSeen = true;
        s.pendingName = named ? argumentsOf(line) : "unnamed";
    } else if (hasPendingMesh(s)) {
        closeMesh(reader, s, s.pendingName);
        s.pendingName = argumentsOf(line);
    } else {
        s.pendingName = named ? argumentsOf(line) : "unnamed";
    }
    std::cout << '\n';
    s.progressCounter = 0;
}

// Malformed input: a "v", "vt" or "vn" line without enough numbers that
// read is skipped whole, so the pools only hold complete values and the
// indices of later faces count only those.
void readPoolLine(ObjReadState& s, const std::string& line, const std::string& keyword) {
    const std::vector<std::string> pieces = splitFields(argumentsOf(line));
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (keyword == "vt") {
        if (parseFloats(pieces, 2, v)) {
            s.pools.texcoordPool.push_back({v[0], v[1]});
        }
    } else if (parseFloats(pieces, 3, v)) {
        auto& pool = keyword == "v" ? s.pools.positionPool : s.pools.normalPool;
        pool.push_back({v[0], v[1], v[2]});
    }
}

// False when the face's corners pile up past what triangulate accepts;
// the whole read then fails rather than hold a fraction of the text.
bool readFaceLine(MeshReader& reader, ObjReadState& s, const std::string& line) {
    std::vector<Vertex> face;
    if (!makeFaceVertices(line, s.pools, face)) {
        return true; // malformed: the face is skipped, see makeFaceVertices
    }
    std::vector<Vector3> positions;
    for (const Vertex& v : face) {
        positions.push_back(v.position);
    }
    std::vector<std::uint32_t> triangles;
    if (!triangulate(positions, triangles)) {
        return false;
    }
    s.pendingVertices.insert(s.pendingVertices.end(), face.begin(), face.end());
    reader.vertices.insert(reader.vertices.end(), face.begin(), face.end());
    const auto pendingBase = static_cast<std::uint32_t>(s.pendingVertices.size() - face.size());
    const auto base = static_cast<std::uint32_t>(reader.vertices.size() - face.size());
    for (std::uint32_t t : triangles) {
        s.pendingIndices.push_back(pendingBase + t);
        reader.indices.push_back(base + t);
    }
    return true;
}

// A material change inside a group closes the part read so far under a
// numbered name; the group keeps its own name for what follows.
void readUseMaterialLine(MeshReader& reader, ObjReadState& s, const std::string& line) {
    s.materialNames.push_back(argumentsOf(line));
    if (hasPendingMesh(s)) {
        closeMesh(reader, s, splitPartName(reader, s.pendingName));
    }
    s.progressCounter = 0;
}

// False when the line makes the whole read fail (see readFaceLine).
bool readObjLine(MeshReader& reader, ObjReadState& s, std::string_view rawLine,
                 std::string_view mtlText) {
    const std::string line = withoutCarriageReturns(rawLine);
    countLine(s);
    const std::string keyword = keywordOf(line);
    if (isGroupLine(line, keyword)) {
        readGroupLine(reader, s, line, keyword);
    } else if (keyword == "v" || keyword == "vt" || keyword == "vn") {
        readPoolLine(s, line, keyword);
    } else if (keyword == "f") {
        return readFaceLine(reader, s, line);
    } else if (keyword == "usemtl") {
        readUseMaterialLine(reader, s, line);
    } else if (keyword == "mtllib") {
        reader.readMtlText(mtlText);
    }
    return true;
}

// The k-th "usemtl" name dresses the k-th mesh, whichever mesh it was
// written in. Names beyond the last mesh have no mesh to dress and are
// dropped; a name no material bears leaves the default material.
void pairMaterials(MeshReader& reader, const std::vector<std::string>& names) {
    const std::size_t count = std::min(names.size(), reader.meshes.size());
    for (std::size_t k = 0; k < count; ++k) {
        for (const Material& material : reader.materials) {
            if (material.name == names[k]) {
                reader.meshes[k].material = material;
                break;
            }
        }
    }
}

} // namespace

bool MeshReader::readObjText(std::string_view objText, std::string_view mtlText) {
    meshes.clear();
    vertices.clear();
    indices.clear();
    ObjReadState state;
    bool readAll = true;
    for (std::string_view line : splitLines(objText)) {
        readAll = readObjLine(*this, state, line, mtlText);
        if (!readAll) {
            break;
        }
    }
    std::cout << '\n';
    if (!readAll) {
        // Nothing of a failed read is kept, so it reads as no mesh at all.
        meshes.clear();
        vertices.clear();
        indices.clear();
        return false;
    }
    if (hasPendingMesh(state)) {
        closeMesh(*this, state, state.pendingName);
    }
    pairMaterials(*this, state.materialNames);
    return !(meshes.empty() && vertices.empty() && indices.empty());
}

} // namespace objl
