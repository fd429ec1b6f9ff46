#include "render/scene.h"

#include "render/attribute_buffers.h"
#include "render/gl_functions.h"

Scene scene;

void prepareScene() {}

void drawFrame(float) {
    gl.clear(GL_COLOR_BUFFER_BIT);
}

void releaseShaderProgram() {}
void releaseSparkTexture() {}
void releaseParticlePool() {}
void releaseQuadMesh() {}

void createBuffers() {}
void uploadBuffers() {}
void deleteBuffers() {}
