/*
 * Wraps one GL buffer name, made with genBuffers on construction and deleted on destruction, so a
 * GL context must be current for both. Each upload binds the buffer first and replaces its whole
 * store with GL_STATIC_DRAW.
 */
#include "render/attribute_buffer.h"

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
