// The rendering objects made once before the first frame, and the draw.
#pragma once

// Creates every rendering object and uploads the first particle data.
void prepareScene();

// Draws one frame at the given simulation time into the back buffer.
void drawFrame(float time);

// Releases, each only if it exists: GL objects while the context lives...
void releaseShaderProgram();
void releaseSparkTexture();
void deleteBuffers();
// ...and plain memory after the window library has gone.
void releaseParticlePool();
void releaseQuadMesh();
