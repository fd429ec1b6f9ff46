// A recording stand-in for the GL function table: every call through `gl`
// is written down as text ("glBindBuffer(34962, 3)"), and the queries answer
// from fields a test sets. Lets the rendering code run without a display.
#pragma once

#include "render/gl_functions.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

// One argument as the record shows it: numbers plainly, strings quoted,
// pointers as addresses ("null" for none).
template <typename T> std::string formatGlArg(T value) {
    std::ostringstream out;
    if constexpr (std::is_same_v<T, const char*>) {
        out << '"' << (value ? value : "") << '"';
    } else if constexpr (std::is_null_pointer_v<T>) {
        out << "null";
    } else if constexpr (std::is_pointer_v<T>) {
        if (value)
            out << "0x" << std::hex << reinterpret_cast<std::uintptr_t>(value);
        else
            out << "null";
    } else if constexpr (std::is_floating_point_v<T>) {
        out.precision(9);
        out << value;
    } else {
        out << static_cast<long long>(value);
    }
    return out.str();
}

// A call as the record shows it, for building expectations.
template <typename... Args> std::string glCall(const char* name, Args... args) {
    std::vector<std::string> parts = {formatGlArg(args)...};
    std::string text = std::string(name) + "(";
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? ", " : "") + parts[i];
    return text + ")";
}

struct FakeGl {
    std::vector<std::string> calls;
    // Also print each call on standard error (for tests of paths that end
    // the process, where only the output survives).
    bool echo = false;

    // Answers.
    GLuint programName = 7;
    GLuint nextShaderName = 11;
    GLuint nextObjectName = 1; // buffers and textures
    std::map<std::string, GLint> uniforms;
    std::map<std::string, GLint> attributes;
    GLint vertexCompiles = 1, fragmentCompiles = 1, links = 1;
    std::string shaderLog = "0:3(1): error: syntax error";
    std::string programLog = "error: no main function";
    GLfloat maxAnisotropy = 16.0f;

    // What was handed over.
    std::map<GLuint, GLenum> shaderTypes;
    std::map<GLuint, std::string> shaderSources;
    std::map<GLint, std::vector<float>> textureLevels; // by mip level
    std::vector<float> lastMatrix;

    void record(const std::string& call) {
        calls.push_back(call);
        if (echo)
            std::fprintf(stderr, "%s\n", call.c_str());
    }
    // The calls recorded since the last `take`, then forgets them.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
};

extern FakeGl fakeGl;

// Fills every entry of `gl` with a recorder and resets `fakeGl`.
void installFakeGl();
