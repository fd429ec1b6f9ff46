#include "render/scene.h"

#include "render/gl_functions.h"

void prepareScene() {}

void drawFrame(float) {
    gl.clear(GL_COLOR_BUFFER_BIT);
}

void releaseShaderProgram() {}
void releaseSparkTexture() {}
void deleteBuffers() {}
void releaseParticlePool() {}
void releaseQuadMesh() {}
