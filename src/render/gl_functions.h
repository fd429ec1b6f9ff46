// Every GL entry point the program calls, resolved by name once the context
// is current. Rendering code calls GL only through `gl`, so unit tests can
// put recording fakes in its place.
#pragma once

// gl.h brings the calling convention of GL entry points as APIENTRY: empty
// with Mesa, __stdcall on 32-bit Windows (through windows.h, which mingw's
// gl.h includes itself). Every pointer in the table carries it; one without
// it would unbalance the stack on each call.
#include <GL/gl.h>
#include <GL/glext.h>

// X(return type, member, GL name, parameter list)
#define PYRELUME_GL_FUNCTIONS(X)                                                                   \
    X(void, activeTexture, "glActiveTexture", (GLenum))                                            \
    X(void, attachShader, "glAttachShader", (GLuint, GLuint))                                      \
    X(void, bindBuffer, "glBindBuffer", (GLenum, GLuint))                                          \
    X(void, bindTexture, "glBindTexture", (GLenum, GLuint))                                        \
    X(void, blendFunc, "glBlendFunc", (GLenum, GLenum))                                            \
    X(void, bufferData, "glBufferData", (GLenum, GLsizeiptr, const void*, GLenum))                 \
    X(void, bufferSubData, "glBufferSubData", (GLenum, GLintptr, GLsizeiptr, const void*))         \
    X(void, clear, "glClear", (GLbitfield))                                                        \
    X(void, clearColor, "glClearColor", (GLfloat, GLfloat, GLfloat, GLfloat))                      \
    X(void, compileShader, "glCompileShader", (GLuint))                                            \
    X(GLuint, createProgram, "glCreateProgram", ())                                                \
    X(GLuint, createShader, "glCreateShader", (GLenum))                                            \
    X(void, cullFace, "glCullFace", (GLenum))                                                      \
    X(void, deleteBuffers, "glDeleteBuffers", (GLsizei, const GLuint*))                            \
    X(void, deleteProgram, "glDeleteProgram", (GLuint))                                            \
    X(void, deleteShader, "glDeleteShader", (GLuint))                                              \
    X(void, deleteTextures, "glDeleteTextures", (GLsizei, const GLuint*))                          \
    X(void, disable, "glDisable", (GLenum))                                                        \
    X(void, drawElements, "glDrawElements", (GLenum, GLsizei, GLenum, const void*))                \
    X(void, enable, "glEnable", (GLenum))                                                          \
    X(void, enableVertexAttribArray, "glEnableVertexAttribArray", (GLuint))                        \
    X(void, finish, "glFinish", ())                                                                \
    X(void, genBuffers, "glGenBuffers", (GLsizei, GLuint*))                                        \
    X(void, genTextures, "glGenTextures", (GLsizei, GLuint*))                                      \
    X(GLint, getAttribLocation, "glGetAttribLocation", (GLuint, const GLchar*))                    \
    X(GLenum, getError, "glGetError", ())                                                          \
    X(void, getFloatv, "glGetFloatv", (GLenum, GLfloat*))                                          \
    X(void, getIntegerv, "glGetIntegerv", (GLenum, GLint*))                                        \
    X(void, getProgramInfoLog, "glGetProgramInfoLog", (GLuint, GLsizei, GLsizei*, GLchar*))        \
    X(void, getProgramiv, "glGetProgramiv", (GLuint, GLenum, GLint*))                              \
    X(void, getShaderInfoLog, "glGetShaderInfoLog", (GLuint, GLsizei, GLsizei*, GLchar*))          \
    X(void, getShaderiv, "glGetShaderiv", (GLuint, GLenum, GLint*))                                \
    X(GLint, getUniformLocation, "glGetUniformLocation", (GLuint, const GLchar*))                  \
    X(GLboolean, isEnabled, "glIsEnabled", (GLenum))                                               \
    X(void, linkProgram, "glLinkProgram", (GLuint))                                                \
    X(void, polygonMode, "glPolygonMode", (GLenum, GLenum))                                        \
    X(void, readPixels, "glReadPixels", (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))   \
    X(void, scissor, "glScissor", (GLint, GLint, GLsizei, GLsizei))                                \
    X(void, shaderSource, "glShaderSource", (GLuint, GLsizei, const GLchar* const*, const GLint*)) \
    X(void, texImage2D, "glTexImage2D",                                                            \
      (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))                \
    X(void, texParameterf, "glTexParameterf", (GLenum, GLenum, GLfloat))                           \
    X(void, texParameteri, "glTexParameteri", (GLenum, GLenum, GLint))                             \
    X(void, uniform1f, "glUniform1f", (GLint, GLfloat))                                            \
    X(void, uniform1i, "glUniform1i", (GLint, GLint))                                              \
    X(void, uniformMatrix4fv, "glUniformMatrix4fv", (GLint, GLsizei, GLboolean, const GLfloat*))   \
    X(void, useProgram, "glUseProgram", (GLuint))                                                  \
    X(void, vertexAttribPointer, "glVertexAttribPointer",                                          \
      (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))                                    \
    X(void, viewport, "glViewport", (GLint, GLint, GLsizei, GLsizei))

struct GlFunctions {
#define PYRELUME_GL_MEMBER(ret, member, name, params) ret(APIENTRY* member) params = nullptr;
    PYRELUME_GL_FUNCTIONS(PYRELUME_GL_MEMBER)
#undef PYRELUME_GL_MEMBER
};

extern GlFunctions gl;

// Looks up one entry point by its GL name; null when it does not resolve.
using GlProcLookup = void* (*)(const char* name);

// Fills every entry of `gl` through `lookup`, leaving null what does not
// resolve.
void resolveGlFunctions(GlProcLookup lookup);
