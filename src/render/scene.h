// The rendering objects made once before the first frame, and the draw.
#pragma once

class ShaderProgram;
class FlatMesh;
class ParticlePool;
class MipChainTexture;

// The long-lived objects, each made once by prepareScene and released once.
struct Scene {
    ShaderProgram* shaderProgram = nullptr;
    FlatMesh* quadMesh = nullptr;
    ParticlePool* particlePool = nullptr;
    MipChainTexture* sparkTexture = nullptr;
};

extern Scene scene;

// Creates every rendering object and uploads the first particle data.
void prepareScene();

// Tells the particle program, once, the faintest light the current
// framebuffer can hold, from its real bit depth: the program skips
// particles that could only add less than that.
void setFaintLimit(ShaderProgram& program);

// Draws one frame at the given simulation time into the back buffer.
void drawFrame(float time);

// Releases, each only if it exists: GL objects while the context lives...
void releaseShaderProgram();
void releaseSparkTexture();
// ...and plain memory after the window library has gone.
void releaseParticlePool();
void releaseQuadMesh();
