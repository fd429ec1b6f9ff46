// The MTL text read: one material per "newmtl", set field by field.
#include "mesh/line_tokenizer.h"
#include "mesh/mesh_reader.h"

#include <string>

namespace objl {

namespace {

template <class Field> struct KeywordField {
    const char* keyword;
    Field Material::*field;
};

const KeywordField<Vector3> kColourFields[] = {
    {"Ka", &Material::ambient}, {"Kd", &Material::diffuse}, {"Ks", &Material::specular}};

const KeywordField<float> kScalarFields[] = {{"Ns", &Material::specularExponent},
                                             {"Ni", &Material::opticalDensity},
                                             {"d", &Material::dissolve}};

const KeywordField<std::string> kMapFields[] = {
    {"map_Ka", &Material::ambientMap},  {"map_Kd", &Material::diffuseMap},
    {"map_Ks", &Material::specularMap}, {"map_Ns", &Material::specularHighlightMap},
    {"map_d", &Material::alphaMap},     {"map_Bump", &Material::bumpMap},
    {"map_bump", &Material::bumpMap},   {"bump", &Material::bumpMap}};

// Carriage returns stay in MTL lines; the name is trimmed so that it can
// match the OBJ's "usemtl" text, which has them removed.
void startMaterial(MeshReader& reader, Material& current, bool& named, std::string_view line) {
    if (named) {
        reader.materials.push_back(current);
        current = Material{};
    }
    named = true;
    current.name = line.size() > 7 ? trimLineEnd(argumentsOf(line)) : "none";
}

// Malformed input: a colour needs exactly three numbers and a scalar one;
// a line whose numbers do not all read is skipped and the field keeps its
// value.
bool setNumberField(Material& current, const std::string& keyword, const std::string& arguments) {
    for (const auto& f : kColourFields) {
        if (keyword == f.keyword) {
            const std::vector<std::string> pieces = splitFields(arguments);
            float v[3];
            if (pieces.size() == 3 && parseFloats(pieces, 3, v)) {
                current.*f.field = {v[0], v[1], v[2]};
            }
            return true;
        }
    }
    for (const auto& f : kScalarFields) {
        if (keyword == f.keyword) {
            float value = 0.0f;
            if (parseFloat(arguments, value)) {
                current.*f.field = value;
            }
            return true;
        }
    }
    if (keyword == "illum") {
        std::int32_t value = 0;
        if (parseInt(arguments, value)) {
            current.illumination = value;
        }
        return true;
    }
    return false;
}

void setMapField(Material& current, const std::string& keyword, const std::string& arguments) {
    for (const auto& f : kMapFields) {
        if (keyword == f.keyword) {
            current.*f.field = arguments;
            return;
        }
    }
}

} // namespace

bool MeshReader::readMtlText(std::string_view mtlText) {
    Material current;
    bool named = false;
    for (std::string_view line : splitLines(mtlText)) {
        const std::string keyword = keywordOf(line);
        if (keyword == "newmtl") {
            startMaterial(*this, current, named, line);
        } else if (!setNumberField(current, keyword, argumentsOf(line))) {
            setMapField(current, keyword, argumentsOf(line));
        }
    }
    // The material being read is kept even without any "newmtl" line.
    materials.push_back(current);
    return !materials.empty();
}

} // namespace objl
