/*
 * Defines the shared table `gl` and fills each entry through one expansion of the entry-point
 * list.
 */
#include "render/gl_functions.h"

GlFunctions gl;

void resolveGlFunctions(GlProcLookup lookup) {
#define PYRELUME_GL_RESOLVE(ret, member, name, params)                                             \
    gl.member = reinterpret_cast<decltype(gl.member)>(lookup(name));
    PYRELUME_GL_FUNCTIONS(PYRELUME_GL_RESOLVE)
#undef PYRELUME_GL_RESOLVE
}
