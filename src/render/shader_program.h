// The one GLSL program that draws every particle, built from the two shader
// texts embedded as resources, with a cache of its uniform and attribute
// locations.
#pragma once

#include "render/gl_functions.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Longest shader text accepted before the '~' end marker, and the buffer that
// holds it with room for the four zero bytes written after it.
inline constexpr int kShaderSourceLimit = 16384;
inline constexpr int kShaderSourceCapacity = kShaderSourceLimit + 4;

// Which query a cache miss runs; the cache itself is keyed by name alone.
enum class LocationKind { Uniform = 0, Attribute = 1 };

// Copies `text` up to its first '~' (not included) into `destination` and
// zeroes the four bytes after the copy. False, with nothing copied, when no
// '~' lies within the text's end or the first `limit` bytes; `destination`
// must hold `limit` + 4 bytes.
bool copyShaderText(std::string_view text, char* destination, int limit);

class ShaderProgram {
public:
    // Compiles and links the texts of the two TEXTFILE resources. Ends the
    // process after a message when a text is missing, unmarked or does not
    // compile or link.
    ShaderProgram(int vertexResourceId, int fragmentResourceId);
    // The same from texts in the resources' format (ending at a '~'), so
    // other texts can be tried without embedding them.
    ShaderProgram(std::string_view vertexText, std::string_view fragmentText);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Reads the shader text of resource `id` into `destination`.
    void loadShaderSource(int id, char* destination, int limit);

    int location(LocationKind kind, const char* name);
    int uniformLocation(const char* name) { return location(LocationKind::Uniform, name); }
    int attribLocation(const char* name) { return location(LocationKind::Attribute, name); }
    void use();
    // Points sampler `samplerName` at `unit` and binds `texture` there. The
    // program must be in use.
    void bindTexture(const char* samplerName, int unit, GLuint texture);

    std::vector<char> vertexSource;
    std::vector<char> fragmentSource;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    GLuint program = 0;
    std::map<std::string, int> locationCache;

private:
    void build();
};
