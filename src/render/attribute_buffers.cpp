/*
 * Mirrors the particle pool in ten GL buffers held in the global attributeBuffers: nine float
 * attributes in kAttributes order, then the indices. createBuffers fills empty entries,
 * uploadBuffers sends each array whole and points its attribute at it, uploadSlots rewrites a slot
 * range inside those stores, and deleteBuffers frees them. The pool and the shader program come
 * from the global scene; with no pool both uploads do nothing, and uploadBuffers also needs the
 * program.
 */
#include "render/attribute_buffers.h"

#include "fireworks/particle_pool.h"
#include "render/scene.h"
#include "render/shader_program.h"

#include <cstdint>
#include <iterator>

AttributeBuffer::AttributeBuffer() {
    gl.genBuffers(1, &name);
}

AttributeBuffer::~AttributeBuffer() {
    gl.deleteBuffers(1, &name);
}

void AttributeBuffer::uploadAttribute(int byteCount, const void* values, int location,
                                      int components) {
    gl.bindBuffer(GL_ARRAY_BUFFER, name);
    gl.bufferData(GL_ARRAY_BUFFER, byteCount, values, GL_STATIC_DRAW);
    // GL would reject -1 (as the index 0xFFFFFFFF) and only raise an error.
    if (location < 0)
        return;
    GLuint index = static_cast<GLuint>(location);
    gl.enableVertexAttribArray(index);
    gl.vertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void AttributeBuffer::uploadIndices(int byteCount, const void* indices) {
    gl.bindBuffer(GL_ELEMENT_ARRAY_BUFFER, name);
    gl.bufferData(GL_ELEMENT_ARRAY_BUFFER, byteCount, indices, GL_STATIC_DRAW);
}

// bufferSubData writes inside the store the last bufferData made and never grows it, so offset +
// byteCount must fit within that size.
void AttributeBuffer::uploadPart(GLenum target, int offset, int byteCount, const void* values) {
    gl.bindBuffer(target, name);
    gl.bufferSubData(target, offset, byteCount, values);
}

AttributeBuffer* attributeBuffers[kAttributeBufferCount] = {};

namespace {

// One vertex attribute: its shader name, its pool array and that array's size.
struct AttributeSource {
    const char* name;
    int components;
    // Pool member holding this attribute's floats, applied to whichever pool the scene holds.
    ZeroedVector<float> ParticlePool::*array;
    int (ParticlePool::*bytes)() const;
};

// In buffer order; the index array comes last.
const AttributeSource kAttributes[] = {
    {"position", 3, &ParticlePool::position, &ParticlePool::vec3Bytes},
    {"position_tex", 2, &ParticlePool::position_tex, &ParticlePool::vec2Bytes},
    {"position_normal", 3, &ParticlePool::position_normal, &ParticlePool::vec3Bytes},
    {"position_tangent", 3, &ParticlePool::position_tangent, &ParticlePool::vec3Bytes},
    {"position_bitangent", 3, &ParticlePool::position_bitangent, &ParticlePool::vec3Bytes},
    {"direction_initial", 3, &ParticlePool::direction_initial, &ParticlePool::vec3Bytes},
    {"direction_explode", 3, &ParticlePool::direction_explode, &ParticlePool::vec3Bytes},
    {"time_start_explode_destroy", 3, &ParticlePool::time_start_explode_destroy,
     &ParticlePool::vec3Bytes},
    {"mode_color", 4, &ParticlePool::mode_color, &ParticlePool::vec4Bytes},
};
// Keeps the table and the buffer count in step: nine attributes plus the index buffer.
static_assert(std::size(kAttributes) + 1 == kAttributeBufferCount);

constexpr int kIndexBuffer = kAttributeBufferCount - 1;

} // namespace

void createBuffers() {
    // Only null entries get a buffer, so a second call makes no duplicates.
    for (AttributeBuffer*& buffer : attributeBuffers) {
        if (!buffer)
            buffer = new AttributeBuffer();
    }
}

void uploadBuffers() {
    ParticlePool* pool = scene.particlePool;
    ShaderProgram* program = scene.shaderProgram;
    if (!pool || !program)
        return;
    for (int i = 0; i < kIndexBuffer; ++i) {
        const AttributeSource& a = kAttributes[i];
        if (!attributeBuffers[i])
            continue;
        // Looked up on each whole upload; a negative location only fills the buffer and points no
        // attribute at it.
        int location = program->attribLocation(a.name);
        attributeBuffers[i]->uploadAttribute((pool->*a.bytes)(), (pool->*a.array).data(), location,
                                             a.components);
    }
    if (attributeBuffers[kIndexBuffer]) {
        attributeBuffers[kIndexBuffer]->uploadIndices(pool->indexBytes(), pool->indices.data());
    }
}

namespace {

// Sends slots [first, end) of one pool array, `perSlot` values to a slot.
template <typename T>
void sendSlots(AttributeBuffer& buffer, GLenum target, const T* array, int perSlot, int first,
               int end) {
    // Example: 24 vertices of a vec3 give perSlot 72, so slotBytes is 288 and slots [2, 5) write
    // 864 bytes from offset 576.
    const int slotBytes = perSlot * static_cast<int>(sizeof(T));
    buffer.uploadPart(target, first * slotBytes, (end - first) * slotBytes,
                      array + first * perSlot);
}

} // namespace

void uploadSlots(int firstSlot, int endSlot) {
    ParticlePool* pool = scene.particlePool;
    if (!pool)
        return;
    for (int i = 0; i < kIndexBuffer; ++i) {
        const AttributeSource& a = kAttributes[i];
        // A slot is one mesh: its floats are the mesh's vertex count times the attribute's
        // components.
        if (attributeBuffers[i])
            sendSlots(*attributeBuffers[i], GL_ARRAY_BUFFER, (pool->*a.array).data(),
                      pool->meshVertices * a.components, firstSlot, endSlot);
    }
    // Index slots hold meshIndices each; no program is needed here because attribute pointers are
    // not touched.
    if (attributeBuffers[kIndexBuffer])
        sendSlots(*attributeBuffers[kIndexBuffer], GL_ELEMENT_ARRAY_BUFFER, pool->indices.data(),
                  pool->meshIndices, firstSlot, endSlot);
}

void deleteBuffers() {
    for (AttributeBuffer*& buffer : attributeBuffers) {
        // Each entry is reset to null, so createBuffers can later make a fresh set.
        delete buffer;
        buffer = nullptr;
    }
}
