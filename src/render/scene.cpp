#include "render/scene.h"

#include "fireworks/particle_pool.h"
#include "mesh/flat_mesh.h"
#include "render/attribute_buffers.h"
#include "render/camera.h"
#include "render/gl_functions.h"
#include "render/mip_chain_texture.h"
#include "render/shader_program.h"
#include "render/window_size.h"
#include "resource_ids.h"

#include <algorithm>
#include <cmath>

Scene scene;

void setFaintLimit(ShaderProgram& program) {
    GLfloat bits[3] = {8, 8, 8};
    gl.getFloatv(GL_RED_BITS, &bits[0]);
    gl.getFloatv(GL_GREEN_BITS, &bits[1]);
    gl.getFloatv(GL_BLUE_BITS, &bits[2]);
    // The deepest channel has the finest step, so the lowest limit. A
    // framebuffer that reports no depth gets none: nothing is then skipped
    // for faintness.
    float deepest = *std::max_element(bits, bits + 3);
    float limit = deepest >= 1 ? 0.5f / (std::exp2(deepest) - 1.0f) : 0.0f;
    program.use();
    gl.uniform1f(program.uniformLocation("faint_limit"), limit);
}

void prepareScene() {
    scene.shaderProgram = new ShaderProgram(RES_PARTICLE_VERT, RES_PARTICLE_FRAG);
    setFaintLimit(*scene.shaderProgram);
    scene.quadMesh = new FlatMesh(RES_QUAD_OBJ);
    scene.particlePool = new ParticlePool(*scene.quadMesh);
    scene.sparkTexture = new MipChainTexture(kSparkLevelIds, kSparkLevelCount);
    createBuffers();
    uploadBuffers();
}

void drawFrame(float time) {
    ShaderProgram& program = *scene.shaderProgram;
    program.use();
    program.bindTexture("s", 0, scene.sparkTexture->name());
    gl.viewport(0, 0, windowWidth, windowHeight);
    Mat4 projectionView = sceneProjectionView(windowAspect);
    gl.uniform1f(program.uniformLocation("iTime"), time);
    // The program's name for the same matrix, kept so its text stays as it is.
    gl.uniformMatrix4fv(program.uniformLocation("model_view"), 1, GL_FALSE, projectionView.data());
    gl.clear(GL_COLOR_BUFFER_BIT); // never-set clear colour: a black sky
    // Every slot, free ones too: the shaders hide what is not alive.
    gl.drawElements(GL_TRIANGLES, scene.particlePool->indexCount(), GL_UNSIGNED_INT, nullptr);
}

namespace {

// Deleting a null pointer does nothing, so a second release is harmless.
template <typename T> void release(T*& object) {
    delete object;
    object = nullptr;
}

} // namespace

void releaseShaderProgram() {
    release(scene.shaderProgram);
}

void releaseSparkTexture() {
    release(scene.sparkTexture);
}

void releaseParticlePool() {
    release(scene.particlePool);
}

void releaseQuadMesh() {
    release(scene.quadMesh);
}
