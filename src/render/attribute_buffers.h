// The GL buffers that mirror the particle pool's arrays: one buffer object
// per array, and the ten of them the draw reads.
#pragma once

#include "render/gl_functions.h"

// One GL buffer object holding one of the particle pool's arrays.
class AttributeBuffer {
public:
    AttributeBuffer();
    ~AttributeBuffer();
    AttributeBuffer(const AttributeBuffer&) = delete;
    AttributeBuffer& operator=(const AttributeBuffer&) = delete;

    // Replaces the buffer's contents with `bytes` bytes of tightly packed
    // floats, `components` per vertex, and feeds attribute `location` from
    // them. A location of -1 (an attribute the linker dropped) only fills
    // the buffer.
    void uploadAttribute(int byteCount, const void* values, int location, int components);
    // Replaces the buffer's contents with 32-bit indices and leaves it bound
    // as the element array the draw reads.
    void uploadIndices(int byteCount, const void* indices);
    // Replaces `byteCount` bytes from `offset` on, leaving the rest as it
    // was, and leaves the buffer bound to `target` as the whole uploads do.
    void uploadPart(GLenum target, int offset, int byteCount, const void* values);

    GLuint name = 0;
};

// Nine vertex attributes, then the indices.
inline constexpr int kAttributeBufferCount = 10;
extern AttributeBuffer* attributeBuffers[kAttributeBufferCount];

// Makes the ten buffers (nine attributes and the indices).
void createBuffers();
// Sends the pool's arrays whole and points each attribute at its buffer.
void uploadBuffers();
// Sends only slots [firstSlot, endSlot) of every array, into buffers that
// already hold the pool's other slots (that is, nothing outside the range
// has changed since the last whole upload). The attributes stay pointed as
// the whole upload left them.
void uploadSlots(int firstSlot, int endSlot);
// Deletes each buffer that exists.
void deleteBuffers();
