// wglGetProcAddress knows only what the driver adds beyond GL 1.1; the 1.1
// functions themselves are exports of opengl32.dll.
#include "render/gl_functions.h"
#include "window/gl_context.h"

#include <windows.h>

#include <cstdint>

namespace {

HMODULE openglModule = nullptr;

void* wglEntryPoint(const char* name) {
    PROC entry = wglGetProcAddress(name);
    // Some drivers answer an unknown name with a small number instead of
    // null; none of those is a function.
    auto value = reinterpret_cast<std::intptr_t>(entry);
    if (value >= -1 && value <= 3)
        entry = GetProcAddress(openglModule, name);
    return reinterpret_cast<void*>(entry);
}

} // namespace

void loadGlEntryPoints() {
    openglModule = LoadLibraryA("opengl32.dll");
    resolveGlFunctions(wglEntryPoint);
    // The window library's WGL context keeps its own reference, so the
    // resolved addresses stay valid.
    FreeLibrary(openglModule);
    openglModule = nullptr;
}
