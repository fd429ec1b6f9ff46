// One GL buffer object holding one of the particle pool's arrays.
#pragma once

#include "render/gl_functions.h"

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

    GLuint name = 0;
};
