#include "render/shader_program.h"

#include "dialogs/startup_failure.h"
#include "platform/resources.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The window stays up: nothing of the full-screen mode needs undoing here.
[[noreturn]] void fail(const std::string& message) {
    exitOnStartupFailure(message.c_str(), StartupCleanup::None);
}

// The driver's log for a failed compile or link, as text (empty when the
// driver gives none).
template <typename GetLength, typename GetLog>
std::string infoLog(GLuint object, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    if (length < 0)
        length = 0;
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    getLog(object, length, &length, log.data());
    return std::string(log.data());
}

// Compiles one shader; a failure shows the driver's log and `failure`, then
// ends the process before anything else is created.
GLuint compileShader(GLenum type, const char* source, const char* failure) {
    GLuint shader = gl.createShader(type);
    gl.shaderSource(shader, 1, &source, nullptr); // read up to the zero terminator
    gl.compileShader(shader);
    GLint status = 0;
    gl.getShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status == 0) {
        reportStartupFailure(infoLog(shader, gl.getShaderiv, gl.getShaderInfoLog).c_str());
        reportStartupFailure(failure);
        gl.deleteShader(shader);
        endAfterStartupFailure(StartupCleanup::None);
    }
    return shader;
}

// Without its end marker a text could run on into whatever follows it.
void copyOrFail(std::string_view text, char* destination, int limit, const std::string& what) {
    if (!copyShaderText(text, destination, limit)) {
        fail(what + " has no '~' end marker within its first " + std::to_string(limit) + " bytes");
    }
}

} // namespace

bool copyShaderText(std::string_view text, char* destination, int limit) {
    // The marker may follow a text of the full limit, so look one byte further.
    std::size_t searched = std::min(text.size(), static_cast<std::size_t>(limit) + 1);
    std::size_t end = text.substr(0, searched).find('~');
    if (end == std::string_view::npos)
        return false;
    std::memcpy(destination, text.data(), end); // zero bytes inside are kept
    std::memset(destination + end, 0, 4);
    return true;
}

ShaderProgram::ShaderProgram(int vertexResourceId, int fragmentResourceId)
    : vertexSource(kShaderSourceCapacity), fragmentSource(kShaderSourceCapacity) {
    loadShaderSource(vertexResourceId, vertexSource.data(), kShaderSourceLimit);
    loadShaderSource(fragmentResourceId, fragmentSource.data(), kShaderSourceLimit);
    build();
}

ShaderProgram::ShaderProgram(std::string_view vertexText, std::string_view fragmentText)
    : vertexSource(kShaderSourceCapacity), fragmentSource(kShaderSourceCapacity) {
    copyOrFail(vertexText, vertexSource.data(), kShaderSourceLimit, "The vertex shader text");
    copyOrFail(fragmentText, fragmentSource.data(), kShaderSourceLimit, "The fragment shader text");
    build();
}

ShaderProgram::~ShaderProgram() {
    gl.deleteShader(vertexShader);
    gl.deleteShader(fragmentShader);
    gl.deleteProgram(program);
}

void ShaderProgram::loadShaderSource(int id, char* destination, int limit) {
    ResourceBytes bytes = findResource(ResourceType::TextFile, id);
    std::string what = "Shader resource " + std::to_string(id);
    if (!bytes.data)
        fail(what + " is missing");
    copyOrFail(bytes.text(), destination, limit, what);
}

void ShaderProgram::build() {
    program = gl.createProgram();
    vertexShader =
        compileShader(GL_VERTEX_SHADER, vertexSource.data(), "Vertex shader compilation error");
    fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentSource.data(),
                                   "Fragment shader compilation error");
    gl.attachShader(program, vertexShader);
    gl.attachShader(program, fragmentShader);
    gl.linkProgram(program);
    // A program that failed to link would draw nothing and say nothing, so
    // it is reported like a compile failure.
    GLint linked = 0;
    gl.getProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) {
        reportStartupFailure(infoLog(program, gl.getProgramiv, gl.getProgramInfoLog).c_str());
        fail("Shader program link error");
    }
}

int ShaderProgram::location(LocationKind kind, const char* name) {
    std::string key(name);
    auto found = locationCache.find(key);
    if (found != locationCache.end())
        return found->second;
    int result = kind == LocationKind::Uniform ? gl.getUniformLocation(program, name)
                                               : gl.getAttribLocation(program, name);
    locationCache.emplace(std::move(key), result); // -1 too: never asked again
    return result;
}

void ShaderProgram::use() {
    gl.useProgram(program);
}

void ShaderProgram::bindTexture(const char* samplerName, int unit, GLuint texture) {
    gl.uniform1i(uniformLocation(samplerName), unit);
    gl.activeTexture(GL_TEXTURE0 + unit);
    gl.bindTexture(GL_TEXTURE_2D, texture);
}
