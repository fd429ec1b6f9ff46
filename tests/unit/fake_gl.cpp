/*
 * Installs into the global `gl` function table entries that write each call as text into `fakeGl`
 * and answer queries from its fields. `installFakeGl` resets `fakeGl`, then gives every entry a
 * generic recorder that returns a value-initialised result, then `installAnswers` overwrites
 * chosen entries with lambdas that also hand out names, statuses, logs and locations, or keep what
 * was passed in. The order matters: run the other way round, the generic recorders would replace
 * the answering ones. Shader names come from `nextShaderName`, while buffers and textures share
 * `nextObjectName`, so each reset starts the numbering afresh.
 */
#include "fake_gl.h"

#include <algorithm>
#include <cstring>

// The one object every entry reads and writes; the lambdas capture nothing so that they convert to
// plain function pointers, which is why they reach it as a global.
FakeGl fakeGl;

namespace {

// A name that `glCreateShader` never gave out reports 0, a failed compile; any type other than
// `GL_VERTEX_SHADER` takes `fragmentCompiles`, so a test can fail one stage alone.
GLint statusOf(const FakeGl& f, GLuint shader) {
    auto type = f.shaderTypes.find(shader);
    if (type == f.shaderTypes.end())
        return 0;
    return type->second == GL_VERTEX_SHADER ? f.vertexCompiles : f.fragmentCompiles;
}

// Copies at most `room - 1` characters and always terminates, like GL: a 27-character log with
// room 10 writes 9 characters and '\0' and sets length 9. With room 0 or less neither the buffer
// nor `length` is touched.
void copyLog(const std::string& log, GLsizei room, GLsizei* length, GLchar* buffer) {
    if (room <= 0)
        return;
    GLsizei n = std::min<GLsizei>(room - 1, static_cast<GLsizei>(log.size()));
    std::memcpy(buffer, log.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    if (length)
        *length = n;
}

// Names missing from the table give -1, the value GL returns for a name it has no location for.
GLint lookUp(const std::map<std::string, GLint>& table, const GLchar* name) {
    auto found = table.find(name);
    return found == table.end() ? -1 : found->second;
}

// A recording entry point for each table slot. A template function rather
// than a lambda: it carries the GL calling convention (stdcall on 32-bit
// Windows), which a generic lambda's conversion cannot.
template <class Name, class Ret, class... Args> Ret APIENTRY recordedCall(Args... args) {
    // The record lists every argument, each formatted by `formatGlArg` according to its type.
    fakeGl.record(glCall(Name::value(), args...));
    // `Ret()` is 0 for numbers, null for pointers and nothing for `void`, which is the "answers
    // zero" of the generic entries.
    return Ret();
}

template <class Name, class Ret, class... Args>
void installRecorder(Ret(APIENTRY*& entry)(Args...)) {
    // `Ret` and `Args` are deduced from the slot's own pointer type, so one template fits every
    // entry; only `Name` is given explicitly.
    entry = &recordedCall<Name, Ret, Args...>;
}

// The entries that answer questions or take data through pointers. Each
// lambda names the GL calling convention, so it converts to a table entry.
void installAnswers() {
    // Every call returns the same `programName`, however many programs are created.
    gl.createProgram = []() APIENTRY -> GLuint {
        fakeGl.record(glCall("glCreateProgram"));
        return fakeGl.programName;
    };
    gl.createShader = [](GLenum type) APIENTRY -> GLuint {
        fakeGl.record(glCall("glCreateShader", type));
        // Successive shaders get 11, 12, ... by default; the type is kept so that `statusOf` can
        // choose the stage.
        GLuint name = fakeGl.nextShaderName++;
        fakeGl.shaderTypes[name] = type;
        return name;
    };
    gl.shaderSource = [](GLuint shader, GLsizei count, const GLchar* const* strings,
                         const GLint* lengths) APIENTRY {
        // Only the first string is kept; the record shows `lengths` as an address or "null".
        fakeGl.record(glCall("glShaderSource", shader, count, lengths));
        fakeGl.shaderSources[shader] = strings[0];
    };
    gl.getShaderiv = [](GLuint shader, GLenum pname, GLint* value) APIENTRY {
        fakeGl.record(glCall("glGetShaderiv", shader, pname));
        // Any other `pname` leaves `*value` as the caller had it.
        if (pname == GL_COMPILE_STATUS)
            *value = statusOf(fakeGl, shader);
        // The length counts the terminator: a 27-character log reports 28.
        if (pname == GL_INFO_LOG_LENGTH)
            *value = static_cast<GLint>(fakeGl.shaderLog.size()) + 1;
    };
    gl.getShaderInfoLog = [](GLuint shader, GLsizei room, GLsizei* length, GLchar* log) APIENTRY {
        fakeGl.record(glCall("glGetShaderInfoLog", shader, room));
        copyLog(fakeGl.shaderLog, room, length, log);
    };
    gl.getProgramiv = [](GLuint program, GLenum pname, GLint* value) APIENTRY {
        fakeGl.record(glCall("glGetProgramiv", program, pname));
        if (pname == GL_LINK_STATUS)
            *value = fakeGl.links;
        if (pname == GL_INFO_LOG_LENGTH)
            *value = static_cast<GLint>(fakeGl.programLog.size()) + 1;
    };
    gl.getProgramInfoLog = [](GLuint program, GLsizei room, GLsizei* length, GLchar* log) APIENTRY {
        fakeGl.record(glCall("glGetProgramInfoLog", program, room));
        copyLog(fakeGl.programLog, room, length, log);
    };
    gl.getUniformLocation = [](GLuint program, const GLchar* name) APIENTRY -> GLint {
        fakeGl.record(glCall("glGetUniformLocation", program, name));
        return lookUp(fakeGl.uniforms, name);
    };
    gl.getAttribLocation = [](GLuint program, const GLchar* name) APIENTRY -> GLint {
        fakeGl.record(glCall("glGetAttribLocation", program, name));
        return lookUp(fakeGl.attributes, name);
    };
    gl.genBuffers = [](GLsizei n, GLuint* names) APIENTRY {
        fakeGl.record(glCall("glGenBuffers", n));
        // Buffers and textures draw from one counter, so with the defaults a buffer and then a
        // texture get 1 and 2.
        for (GLsizei i = 0; i < n; ++i)
            names[i] = fakeGl.nextObjectName++;
    };
    gl.genTextures = [](GLsizei n, GLuint* names) APIENTRY {
        fakeGl.record(glCall("glGenTextures", n));
        for (GLsizei i = 0; i < n; ++i)
            names[i] = fakeGl.nextObjectName++;
    };
    // Only the count and the first name appear in the record.
    gl.deleteBuffers = [](GLsizei n, const GLuint* names)
                           APIENTRY { fakeGl.record(glCall("glDeleteBuffers", n, names[0])); };
    gl.deleteTextures = [](GLsizei n, const GLuint* names)
                            APIENTRY { fakeGl.record(glCall("glDeleteTextures", n, names[0])); };
    gl.getFloatv = [](GLenum pname, GLfloat* value) APIENTRY {
        fakeGl.record(glCall("glGetFloatv", pname));
        if (pname == GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT)
            *value = fakeGl.maxAnisotropy;
    };
    gl.texImage2D = [](GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height,
                       GLint border, GLenum format, GLenum type, const void* data) APIENTRY {
        fakeGl.record(
            glCall("glTexImage2D", target, level, internal, width, height, border, format, type));
        // Reads the pixels as 4 floats per texel: a 2 by 2 level copies 16 floats. A second upload
        // to the same level replaces the first.
        const float* texels = static_cast<const float*>(data);
        fakeGl.textureLevels[level].assign(texels, texels + width * height * 4);
    };
    gl.uniformMatrix4fv = [](GLint location, GLsizei count, GLboolean transpose,
                             const GLfloat* value) APIENTRY {
        fakeGl.record(glCall("glUniformMatrix4fv", location, count, transpose));
        // Keeps the first 16 floats, one matrix, whatever `count` says.
        fakeGl.lastMatrix.assign(value, value + 16);
    };
}

} // namespace

void installFakeGl() {
    // A fresh `FakeGl` empties the record and maps, turns `echo` off and restarts both name
    // counters.
    fakeGl = FakeGl{};
    // Everything else just records its arguments and answers zero.
#define PYRELUME_FAKE_RECORDER(ret, member, name, params)                                          \
    struct member##Name {                                                                          \
        static const char* value() { return name; }                                                \
    };                                                                                             \
    installRecorder<member##Name>(gl.member);
    // For each listed function the macro declares a local struct whose `value()` returns the GL
    // name, giving `recordedCall` a distinct type per entry.
    PYRELUME_GL_FUNCTIONS(PYRELUME_FAKE_RECORDER)
#undef PYRELUME_FAKE_RECORDER
    installAnswers();
}
